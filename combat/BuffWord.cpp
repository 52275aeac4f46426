/*
 * Links the type texts of buff rows to the small enum values that the store's queries compare.
 * BuffWords holds the one table, and BuffWordOf builds its lookup map from that table on first
 * use, so a new row needs no second entry.
 */
#include "combat/BuffWord.h"

#include <string>
#include <unordered_map>

// An enum value without a row here is never returned by BuffWordOf, so queries for it would find
// nothing.
const std::vector<BuffWordEntry>& BuffWords() {
    using W = BuffWord;
    // The keys mirror what the getters read: for bianshen, "2" is speed, "3" to "5" the attributes
    // and "6" HP. Keep them in step when a getter reads another Float key.
    static const std::vector<BuffWordEntry> words = {
        {"juedou1", W::juedou1, {"1"}},
        {"juedou2", W::juedou2, {"1"}},
        {"momian", W::momian},
        {"shanbi", W::shanbi},
        {"fengyin", W::fengyin},
        {"bianyang", W::bianyang},
        {"jingxiang", W::jingxiang},
        {"jingxiang2", W::jingxiang2},
        {"jingxiang3", W::jingxiang3},
        {"stun", W::stun},
        {"silent", W::silent},
        {"doom", W::doom},
        {"jiaoxie", W::jiaoxie},
        {"wudi", W::wudi},
        {"destory", W::destory},
        {"lifechain", W::lifechain},
        {"fanbei", W::fanbei},
        {"xuwu", W::xuwu},
        {"bibao", W::bibao},
        {"chaofeng", W::chaofeng},
        {"fireshield", W::fireshield},
        {"iceshield", W::iceshield},
        {"bianshen", W::bianshen, {"2", "3", "4", "5", "6"}},
        {"shuxing1", W::shuxing1, {"1", "2", "3", "4"}},
        {"shuxing2", W::shuxing2, {"1", "2", "3", "4"}},
        {"ice1", W::ice1, {"1"}},
        {"ice2", W::ice2, {"1"}},
        {"speedup1", W::speedup1, {"1"}},
        {"speedup2", W::speedup2, {"1"}},
        {"speeddown1", W::speeddown1, {"1"}},
        {"speeddown2", W::speeddown2, {"1"}},
        {"longjuan", W::longjuan, {"1", "2"}},
        {"hujia", W::hujia, {"1", "2"}},
        {"shuimian", W::shuimian},
        {"yaozhu1", W::yaozhu1},
        {"yaozhu2", W::yaozhu2},
        {"attup1", W::attup1, {"1"}},
        {"attup2", W::attup2, {"1"}},
        {"attdown1", W::attdown1, {"1"}},
        {"attdown2", W::attdown2, {"1"}},
        {"xianji", W::xianji},
        {"fuchou", W::fuchou, {"1", "2"}},
        {"shouhu", W::shouhu, {"1", "2", "3", "4"}},
        {"fushi", W::fushi, {"1"}},
        {"hpup1", W::hpup1, {"1"}},
        {"hpup2", W::hpup2, {"1"}},
        {"hpdown1", W::hpdown1, {"1"}},
        {"hpdown2", W::hpdown2, {"1"}},
    };
    return words;
}

// The match is exact, and a text without a row gives `other` instead of an error.
BuffWord BuffWordOf(std::string_view type) {
    // The map's keys are views of string literals, which live as long as the program, so nothing
    // is copied and a lookup needs no temporary string.
    static const auto table = [] {
        std::unordered_map<std::string_view, BuffWord> m;
        for (const BuffWordEntry& e : BuffWords()) m.emplace(e.text, e.word);
        return m;
    }();
    auto it = table.find(type);
    return it == table.end() ? BuffWord::other : it->second;
}
