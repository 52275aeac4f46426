#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The buff type words that the store's queries name, interned once per buff
// type so that a query compares small numbers instead of texts.  Words that no
// query names are `other` (they still file under their own type text).
enum class BuffWord : uint8_t {
    other,
    juedou1, juedou2, momian, shanbi, fengyin, bianyang, jingxiang, jingxiang2, jingxiang3,
    stun, silent, doom, jiaoxie, wudi, destory, lifechain, fanbei, xuwu, bibao, chaofeng,
    fireshield, iceshield, bianshen, shuxing1, shuxing2,
    ice1, ice2, speedup1, speedup2, speeddown1, speeddown2, longjuan, hujia, shuimian, yaozhu1, yaozhu2,
    attup1, attup2, attdown1, attdown2, xianji, fuchou, shouhu, fushi,
    hpup1, hpup2, hpdown1, hpdown2,
    count_
};

BuffWord BuffWordOf(std::string_view type);

// Each word with the Float keys that the store's queries read of a buff of it.
struct BuffWordEntry {
    std::string_view text;
    BuffWord word;
    std::vector<const char*> floatKeys = {};
};
const std::vector<BuffWordEntry>& BuffWords();

// A set of words as a bit mask.
using BuffWordSet = uint64_t;
constexpr BuffWordSet WordBit(BuffWord w) { return BuffWordSet(1) << static_cast<unsigned>(w); }
template <class... W>
constexpr BuffWordSet Words(W... w) {
    return (WordBit(w) | ... | 0);
}
static_assert(static_cast<unsigned>(BuffWord::count_) <= 64);
