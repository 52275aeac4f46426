/*
 * Builds the row table and the text lookup once, on first use, both from the macro rows, so they
 * cannot disagree.
 */
#include "combat/BuffWord.h"

#include <unordered_map>

const std::vector<BuffWordEntry>& BuffWords() {
    static const std::vector<BuffWordEntry> words = {
#define QUORBANT_BUFF_WORD_ROW(word, cls, floats, damages, buffs, flags) \
    {#word, BuffWord::word, floats, damages, buffs, flags},
        QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_ROW)
#undef QUORBANT_BUFF_WORD_ROW
    };
    return words;
}

BuffWord BuffWordOf(std::string_view type) {
    static const auto table = [] {
        std::unordered_map<std::string_view, BuffWord> m;
        for (const BuffWordEntry& e : BuffWords()) m.emplace(e.text, e.word);
        return m;
    }();
    auto it = table.find(type);
    return it == table.end() ? BuffWord::other : it->second;
}

// `other` is 0 and has no row, so each word sits one place lower: juedou1 is 1 and gives row 0,
// while count_ gives nullptr.
const BuffWordEntry* FindBuffWord(BuffWord word) {
    const auto i = static_cast<size_t>(word);
    return i == 0 || i > BuffWords().size() ? nullptr : &BuffWords()[i - 1];
}
