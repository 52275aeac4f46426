#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

// The click router of listed cards and pieces.  Screens that pick one of
// their widgets (the choosers, the shop, the sell screens) register their
// open instance here; a click on a widget with a SelectUI hands the widget
// to every registered screen that is still alive, in the fixed order of
// Chooser.  The router does not test to which screen the widget belongs.
class SelectUI : public engine::Component {
public:
    enum class Chooser {
        GiftCard,
        ChooseCard,
        ChooseWeapon,
        ChooseCardUnlock,
        SkillDrop,
        Shop1,
        CardSell,
        EquipSell,
        Count
    };
    using ChooseFn = std::function<void(engine::GameObject*)>;

    // The screen's ChooseCard; replaces an earlier registration of the same
    // kind.  It is dropped when screen is destroyed.
    static void Listen(Chooser kind, engine::Component* screen, ChooseFn choose);
    // Hands obj to every live registered screen, in order.
    static void Route(engine::GameObject* obj);

    // Hides the child "Texiao" of its object.
    void Awake() override;
    void OnPointerClick(engine::PointerEventData&) override;
};
