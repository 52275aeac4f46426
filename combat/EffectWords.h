#pragma once
#include <string_view>
#include <vector>

// The type words of the effect table that the effect rules act on, each with
// the parameters its action reads.  The dispatch and the content checker both
// use this list, so a word is known to both or to neither.
struct EffectWordEntry {
    std::string_view word;
    std::vector<const char*> floatKeys = {};
    std::vector<const char*> stringKeys = {};
    // The summon words walk every key that both maps hold.
    bool pairedMaps = false;
    // Every String entry names another effect row.
    bool effectStrings = false;
};

const std::vector<EffectWordEntry>& EffectWords();
// The entry of a word (exact, case-sensitive), or nothing.
const EffectWordEntry* FindEffectWord(std::string_view word);
