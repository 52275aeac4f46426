#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Every buff type word a rule reads, one row each:
//   X(word, the class it makes, Float keys the store's queries read,
//     String keys naming the damage rows it deals, String keys naming buff rows, flags)
// Keys are written as one text of single-digit keys ("12" is the keys "1" and "2").
// The enum below, the class dispatch (BaseBuff.cpp), `BuffWords()` and the
// content checker are all built from these rows.  A word not listed makes a
// plain buff that no query names.
#define QUORBANT_BUFF_WORDS(X)                                  \
    X(juedou1,    JuedouBuff,    "1",     "",   "",  0)        \
    X(juedou2,    JuedouBuff,    "1",     "",   "",  0)        \
    X(momian,     MomianBuff,    "",      "",   "",  0)        \
    X(shanbi,     BaseBuff,      "",      "",   "",  0)        \
    X(fengyin,    BaseBuff,      "",      "",   "",  0)        \
    X(bianyang,   BianYangBuff,  "",      "",   "",  0)        \
    X(jingxiang,  JingxiangBuff, "",      "",   "",  0)        \
    X(jingxiang2, BaseBuff,      "",      "",   "",  0)        \
    X(jingxiang3, BaseBuff,      "",      "",   "",  0)        \
    X(stun,       DaduanBuff,    "",      "",   "",  0)        \
    X(silent,     DaduanBuff,    "",      "",   "",  0)        \
    X(doom,       DoomBuff,      "",      "1",  "",  kTicking) \
    X(jiaoxie,    BaseBuff,      "",      "",   "",  0)        \
    X(wudi,       BaseBuff,      "",      "",   "",  0)        \
    X(destory,    BaseBuff,      "",      "",   "",  0)        \
    X(lifechain,  BaseBuff,      "",      "12", "",  0)        \
    X(fanbei,     XuliBuff,      "",      "",   "",  0)        \
    X(xuwu,       XuwuBuff,      "",      "",   "",  0)        \
    X(bibao,      BaseBuff,      "",      "",   "",  0)        \
    X(chaofeng,   BaseBuff,      "",      "",   "",  0)        \
    X(fireshield, BaseBuff,      "",      "",   "1", 0)        \
    X(iceshield,  BaseBuff,      "",      "",   "1", 0)        \
    X(bianshen,   BianshenBuff,  "23456", "",   "",  0)        \
    X(shuxing1,   BaseBuff,      "1234",  "",   "",  0)        \
    X(shuxing2,   BaseBuff,      "1234",  "",   "",  0)        \
    X(ice1,       BaseBuff,      "1",     "",   "",  0)        \
    X(ice2,       BaseBuff,      "1",     "",   "",  0)        \
    X(speedup1,   BaseBuff,      "1",     "",   "",  0)        \
    X(speedup2,   BaseBuff,      "1",     "",   "",  0)        \
    X(speeddown1, BaseBuff,      "1",     "",   "",  0)        \
    X(speeddown2, BaseBuff,      "1",     "",   "",  0)        \
    X(longjuan,   BaseBuff,      "12",    "",   "",  0)        \
    X(hujia,      BaseBuff,      "12",    "",   "",  0)        \
    X(shuimian,   ShuimianBuff,  "",      "1",  "",  kTicking) \
    X(yaozhu1,    YaozhuBuff,    "",      "1",  "",  kTicking) \
    X(yaozhu2,    YaozhuBuff,    "",      "1",  "",  kTicking) \
    X(attup1,     BaseBuff,      "1",     "",   "",  0)        \
    X(attup2,     BaseBuff,      "1",     "",   "",  0)        \
    X(attdown1,   BaseBuff,      "1",     "",   "",  0)        \
    X(attdown2,   BaseBuff,      "1",     "",   "",  0)        \
    X(xianji,     XianjiBuff,    "",      "",   "",  0)        \
    X(fuchou,     BaseBuff,      "12",    "",   "",  0)        \
    X(shouhu,     BaseBuff,      "1234",  "",   "",  0)        \
    X(fushi,      BaseBuff,      "1",     "",   "",  0)        \
    X(hpup1,      BaseBuff,      "1",     "",   "",  0)        \
    X(hpup2,      BaseBuff,      "1",     "",   "",  0)        \
    X(hpdown1,    BaseBuff,      "1",     "",   "",  0)        \
    X(hpdown2,    BaseBuff,      "1",     "",   "",  0)        \
    X(fire,       DamageBuff,    "",      "1",  "",  kTicking) \
    X(blood,      DamageBuff,    "",      "1",  "",  kTicking) \
    X(posion,     PosionBuff,    "",      "1",  "",  kTicking) \
    X(cure,       ShuimianBuff,  "",      "1",  "",  kTicking) \
    X(mana,       ManaBuff,      "",      "",   "",  0)

// The interned type words, so that a query compares small numbers instead of
// texts.  Words without a row are `other` (they still file under their own
// type text).
enum class BuffWord : uint8_t {
    other,
#define QUORBANT_BUFF_WORD_ENUM(word, ...) word,
    QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_ENUM)
#undef QUORBANT_BUFF_WORD_ENUM
    count_
};

// Flags of a row.
enum BuffWordFlag : unsigned {
    // Acts every Float "1" seconds while it lasts.
    kTicking = 1u << 0,
};

struct BuffWordEntry {
    std::string_view text;
    BuffWord word;
    std::string_view floatKeys;   // read by the store's queries
    std::string_view damageKeys;  // String keys naming the damage rows it deals
    std::string_view buffKeys;    // String keys naming the buff rows it hands out
    unsigned flags;
    bool ticking() const { return flags & kTicking; }
};

// Every row, in table order (`BuffWords()[i].word` is `BuffWord(i + 1)`).
const std::vector<BuffWordEntry>& BuffWords();
BuffWord BuffWordOf(std::string_view type);
// The row of a word, or nullptr for `other`.
const BuffWordEntry* FindBuffWord(BuffWord word);

// A set of words as a bit mask.
using BuffWordSet = uint64_t;
constexpr BuffWordSet WordBit(BuffWord w) { return BuffWordSet(1) << static_cast<unsigned>(w); }
template <class... W>
constexpr BuffWordSet Words(W... w) {
    return (WordBit(w) | ... | 0);
}
static_assert(static_cast<unsigned>(BuffWord::count_) <= 64);
