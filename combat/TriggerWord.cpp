#include "combat/TriggerWord.h"

#include <array>

#include "combat/BaseRole.h"

using namespace std::string_view_literals;

namespace {

// In the order of TriggerWord, from `start` on.
constexpr std::array<std::string_view, 31> kWords = {
    "start",     "end",       "round1",    "round2",    "gongji1", "gongji2", "gongji3", "gongji4",
    "kill1",     "kill2",     "kill3",     "dead",      "rebirth", "hp1",     "hp2",     "jineng1",
    "jineng2",   "jineng3",   "jineng4",   "damage1",   "damage2", "damage3", "damage4", "physical1",
    "physical2", "physical3", "physical4", "magic1",    "magic2",  "magic3",  "magic4"};
static_assert(static_cast<size_t>(TriggerWord::magic4) == kWords.size());

}  // namespace

TriggerWord TriggerWordOf(std::string_view word) {
    for (size_t i = 0; i < kWords.size(); ++i)
        if (kWords[i] == word) return static_cast<TriggerWord>(i + 1);
    return TriggerWord::other;
}

bool FiresOnEvent(TriggerWord code, const std::string& word, const std::string& damageType, const BaseRole* role) {
    if (code == TriggerWord::kill3) {
        // Not for the three summoned kinds.
        const std::string name = role && role->Config ? role->Config->name : "";
        return name != "z51"sv && name != "z52"sv && name != "z53"sv;
    }
    const std::string_view t(damageType);
    // "damageN" for every hit but a heal.
    if (code <= TriggerWord::damage4) return t == "physical"sv || t == "magic"sv || t == "pure"sv;
    // "physicalN" and "magicN" when the word holds the hit's type.
    return !damageType.empty() && word.find(damageType) != std::string::npos;
}
