/*
 * Holds the fixed table of effect words with the parameter keys each one reads, and looks words up
 * in it. The table is built on the first call and never changed, so every lookup hands out a
 * pointer into the same list.
 */
#include "combat/EffectWords.h"

// Fields in an entry go by position: word, float keys, string keys, then the two flags. So
// {"juedou", {}, {"1", "2"}} reads no floats and strings 1 and 2; the empty braces must stay, or
// the strings would be taken for float keys. The word none is a real entry without keys, so
// looking it up succeeds.
const std::vector<EffectWordEntry>& EffectWords() {
    static const std::vector<EffectWordEntry> words = {
        // Stored one-shot effects, drained by the next hits.
        {"zheshe", {"1"}},
        {"gangyi", {"1"}},
        {"shanbi"},
        {"baoji1", {"1"}},
        {"baoji2", {"1"}},
        {"baoji3", {"1"}},
        {"pojia1", {"1"}},
        {"pojia2", {"1"}},
        {"wushangup"},
        {"fanji"},
        // Buffs between recipient and caster.
        {"xuli", {}, {"1"}},
        {"juedou", {}, {"1", "2"}},
        {"yaozhu", {}, {"1", "2"}},
        {"xianji", {}, {"1"}},
        {"jinghua"},
        {"jinghua2"},
        {"buff1", {"1"}},
        {"buff2", {"1"}},
        {"debuff1", {"1"}},
        {"debuff2", {"1"}},
        // Attributes.
        {"shuxing1", {"1", "2", "3", "4"}},
        {"shuxing2", {"1", "2", "3", "4"}},
        {"shuxing3", {"1", "2", "3", "4"}},
        {"shuxing4", {"1", "2", "3", "4"}},
        {"qiequ", {"1", "2", "3"}},
        {"maxhpdown", {"1"}},
        {"jianren", {"1"}},
        // Shields, mana, revival.
        {"hudun", {"1"}},
        {"hudun2", {"1"}},
        {"mana", {"1"}},
        {"mana2", {"1"}},
        {"fuhuo", {"1", "2"}},
        // Hits and drains.
        {"shaomo", {"1"}, {"1"}},
        {"chouxue", {}, {"1"}},
        {"choumo", {"1", "2", "3", "4"}},
        {"xixue", {}, {"1"}},
        {"kill"},
        {"dianjin", {"1"}},
        {"none"},
        {"dianjin2", {}, {"1"}},
        // Cooldowns, repeats, extra attacks.
        {"lengque"},
        {"lengque1", {"1"}},
        {"duochongshifa", {"1"}},
        {"pugong", {"1"}},
        {"chaofeng"},
        {"touzhi", {}, {"1"}},
        {"zhaohuan2", {}, {}, false, true},
        // New combatants, capture, transformation, the random hand.
        {"zhaohuan", {"4"}, {}, true},
        {"fenlie", {}, {}, true},
        {"jiebei", {"1"}},
        {"shifang", {"1"}},
        {"jingxiang", {"1"}, {"1"}},
        {"jingxiang2", {"1"}, {"1"}},
        {"jingxiang3", {"1"}, {"1"}},
        {"buzhuo"},
        {"bianshen", {}, {"2", "3"}},
        {"bianshen2", {}, {"1", "2"}},
        {"bianyang", {}, {"3"}},
        {"randomskil1", {"1"}, {"1"}},
    };
    return words;
}

// A plain scan from the top, where the first match wins, so a second entry for the same word would
// never be reached. The pointer stays valid because the table is static; callers must handle null
// for an unknown word.
const EffectWordEntry* FindEffectWord(std::string_view word) {
    for (const auto& w : EffectWords())
        if (w.word == word) return &w;
    return nullptr;
}
