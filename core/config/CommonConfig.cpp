/*
 * Builds rich-text strings for titles and level tags by wrapping the text in size and colour tags.
 */
#include "core/config/CommonConfig.h"

std::string CommonConfig::CardTittleFont(std::string_view name, int rare) {
    const char* colour = rare == 2 ? "#00C5FF" : rare >= 3 ? "#FFAF00" : "#FFFFFF";
    return std::string("<size=40><color=") + colour + ">" + std::string(name) + "</color></size>";
}

std::string CommonConfig::CardTittleRareFont(int rare) {
    // Only exactly 3 reads "Max"; a level of 4 falls through and gives "lv4".
    if (rare == 3) return "<size=40><color=#A2FF00>Max</color></size>";
    return WeaponTittleRareFont(rare);
}

std::string CommonConfig::WeaponTittleRareFont(int rare) {
    return "<size=40><color=#A2FF00>lv" + std::to_string(rare) + "</color></size>";
}
