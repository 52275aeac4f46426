#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

class BaseSkill;
namespace engine {
class Image;
}

// A hand card on the fight screen: its cooldown fill, its ready glow, and
// while the pointer rests on it the markers of the combatants it would hit.
class FightSkillUI : public engine::Component {
public:
    std::shared_ptr<BaseSkill> skill;
    engine::Handle<engine::Image> cd;               // "Button/cd", the cooldown fill
    engine::Handle<engine::GameObject> texiao;      // "light": a switch card that is on
    engine::Handle<engine::GameObject> texiao2;     // "Texiao2": ready to cast (not for passive cards)

    // Keeps the card and becomes its `CardUi` until the widget goes.
    void Init(const std::shared_ptr<BaseSkill>& data);
    void Update() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

    // The cooldown fill shown for a timer of a card whose cooldown lasts
    // `max` seconds: hundredths rounded down; nothing sensible gives 0.
    static float CooldownFill(float timer, float max);

private:
    std::shared_ptr<class ICardWidget> widget_;
};
