#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class BaseRole;

// A card's event word (`SkillData.Chufa_type`) as a number, read once per
// card, so that a trigger walk compares numbers instead of words.  `other`
// stands for every word that no event fires ("none" among them).
enum class TriggerWord : uint8_t {
    other,
    start, end, round1, round2,
    gongji1, gongji2, gongji3, gongji4,
    kill1, kill2, kill3, dead, rebirth, hp1, hp2,
    jineng1, jineng2, jineng3, jineng4,
    damage1, damage2, damage3, damage4,
    physical1, physical2, physical3, physical4,
    magic1, magic2, magic3, magic4,
};

TriggerWord TriggerWordOf(std::string_view word);

// A set of event words: the words one event fires, or the words a list of
// cards carries.
using TriggerWords = uint64_t;
constexpr TriggerWords Words(TriggerWord w) { return TriggerWords{1} << static_cast<unsigned>(w); }
template <class... W>
constexpr TriggerWords Words(TriggerWord w, W... more) {
    return Words(w) | Words(more...);
}

// The step-N damage words ("damageN", "physicalN", "magicN"), N in 1..4.
constexpr TriggerWords DamageWords(int step) {
    const unsigned k = static_cast<unsigned>(step - 1);
    return Words(static_cast<TriggerWord>(static_cast<unsigned>(TriggerWord::damage1) + k),
                 static_cast<TriggerWord>(static_cast<unsigned>(TriggerWord::physical1) + k),
                 static_cast<TriggerWord>(static_cast<unsigned>(TriggerWord::magic1) + k));
}

// What a damage word or "kill3" asks of the event besides the word: the hit's
// damage type, the kind of the dead (`role`).
bool FiresOnEvent(TriggerWord code, const std::string& word, const std::string& damageType, const BaseRole* role);

// Whether a card whose word `code` (spelt `word`) is among the event's `words`
// fires on it.
inline bool FiresOn(TriggerWords words, TriggerWord code, const std::string& word, const std::string& damageType,
                    const BaseRole* role) {
    if (!(words & Words(code))) return false;
    if (code == TriggerWord::kill3 || code >= TriggerWord::damage1) return FiresOnEvent(code, word, damageType, role);
    return true;
}
