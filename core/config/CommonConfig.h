#pragma once
// Tuning values built into the program, and the rich-text title formatters of
// cards and equipment.
#include <string>
#include <string_view>

class CommonConfig {
public:
    static constexpr int version = 81;               // save format version
    static constexpr int longPressTime = 30;         // frames before a long press opens a detail popup
    static inline const std::string secretHero = "h_5";
    static inline const std::string nandu0 = "b_3000_1";  // skill every enemy gets at difficulty 0
    static inline const std::string nandu1 = "b_3000_2";
    static inline const std::string nandu2 = "b_3000_3";
    static inline const std::string nandu3 = "b_3000_4";
    static inline const std::string nandu4 = "b_3000_5";
    static inline const std::string nandu5 = "b_3000_6";
    static inline const std::string nandu6 = "b_3000_7";
    static constexpr int common_exp = 10;            // account experience per common monster killed
    static constexpr int elite_exp = 20;
    static constexpr int boss_exp = 30;
    static constexpr int player_exp = 10;            // account experience per hero level at the run end
    static constexpr float cost_price = 0.3f;        // selling price factor
    static constexpr float pray_recoverPer = 1.0f;
    static constexpr float levelUp_recoverPer = 0.3f;
    static constexpr int cardLevel2Need = 2;
    static constexpr int cardLevel3Need = 3;
    static constexpr float bloodLowChange = 0.05f;
    static constexpr float roleAnimaAttSpeed = 15.0f;
    static constexpr float roleAnimaDodgeSpeed = 10.0f;
    static constexpr float roleAnimaHitSpeed = 10.0f;
    static constexpr float roleAnimaMoveSpeed = 15.0f;
    static constexpr float lineWaveSpeed = 5.0f;

    // The card or skill title; rare is the card level: 2 blue, 3 and above
    // orange, anything else white.
    static std::string CardTittleFont(std::string_view name, int rare);
    // The card's level tag: "Max" for level 3, else "lv" + level.
    static std::string CardTittleRareFont(int rare);
    // Always the "lv" form (equipment skills).
    static std::string WeaponTittleRareFont(int rare);
};
