#pragma once
struct Battle;
namespace engine {
class GameObject;
}

// The hero card of a stored hero, one layout that the hall-of-fame rows, the
// sharing screen and the scanning screen share: a root "touxiang" with the
// portrait "mask/Image", "Level/Text", the stat rows "quality/<stat>/Text",
// the card strip "skill" and the tally "cup/Text".
class BattleCard {
public:
    BattleCard() = delete;

    // The most cards the strip shows (from the front of the hero's list).
    static constexpr int kShownCards = 7;

    static void Fill(engine::GameObject* touxiang, const Battle& battle);
};
