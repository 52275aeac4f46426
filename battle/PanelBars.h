#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The "bloodbar" group of an information panel of the fight screen, the bars
// of the combatant the panel shows: health "blood" with its trailing bar
// "blood 2", shield "bloodarmor" with "bloodarmor 2", mana "mana", and the
// numbers "blood_num/hp", "maxhp", "shield" (with its marker "Text (1)"),
// "mana_num/mp", "maxmpp".  The bars are scales: a share f shows as
// (f x 0.1, 0.1, 0.1), mana as (f x 0.07, 0.07, 0.07).
class PanelBars {
public:
    explicit PanelBars(engine::GameObject* bloodbar = nullptr);
    void SetHp(float share, float cur, float max);
    void SetSheild(float share, float cur);
    void SetMp(float share, float cur, float max);
    void SetTrails(float hp, float sheild);
    bool Empty() const { return !root_; }

    static constexpr float kBarScale = 0.1f, kManaScale = 0.07f;

private:
    engine::Handle<engine::GameObject> root_, blood_, blood2_, armor_, armor2_, mana_, marker_;
    engine::Handle<engine::Text> hp_, maxHp_, sheild_, mp_, maxMp_;
};
