#include "combat/BuffWord.h"

#include <string>
#include <unordered_map>

BuffWord BuffWordOf(std::string_view type) {
    static const std::unordered_map<std::string_view, BuffWord> table = {
        {"juedou1", BuffWord::juedou1},       {"juedou2", BuffWord::juedou2},
        {"momian", BuffWord::momian},         {"shanbi", BuffWord::shanbi},
        {"fengyin", BuffWord::fengyin},       {"bianyang", BuffWord::bianyang},
        {"jingxiang", BuffWord::jingxiang},   {"jingxiang2", BuffWord::jingxiang2},
        {"jingxiang3", BuffWord::jingxiang3}, {"stun", BuffWord::stun},
        {"silent", BuffWord::silent},         {"doom", BuffWord::doom},
        {"jiaoxie", BuffWord::jiaoxie},       {"wudi", BuffWord::wudi},
        {"destory", BuffWord::destory},       {"lifechain", BuffWord::lifechain},
        {"fanbei", BuffWord::fanbei},         {"xuwu", BuffWord::xuwu},
        {"bibao", BuffWord::bibao},           {"chaofeng", BuffWord::chaofeng},
        {"fireshield", BuffWord::fireshield}, {"iceshield", BuffWord::iceshield},
        {"bianshen", BuffWord::bianshen},     {"shuxing1", BuffWord::shuxing1},
        {"shuxing2", BuffWord::shuxing2},     {"ice1", BuffWord::ice1},
        {"ice2", BuffWord::ice2},             {"speedup1", BuffWord::speedup1},
        {"speedup2", BuffWord::speedup2},     {"speeddown1", BuffWord::speeddown1},
        {"speeddown2", BuffWord::speeddown2}, {"longjuan", BuffWord::longjuan},
        {"hujia", BuffWord::hujia},           {"shuimian", BuffWord::shuimian},
        {"yaozhu1", BuffWord::yaozhu1},       {"yaozhu2", BuffWord::yaozhu2},
        {"attup1", BuffWord::attup1},         {"attup2", BuffWord::attup2},
        {"attdown1", BuffWord::attdown1},     {"attdown2", BuffWord::attdown2},
        {"xianji", BuffWord::xianji},         {"fuchou", BuffWord::fuchou},
        {"shouhu", BuffWord::shouhu},         {"fushi", BuffWord::fushi},
        {"hpup1", BuffWord::hpup1},           {"hpup2", BuffWord::hpup2},
        {"hpdown1", BuffWord::hpdown1},       {"hpdown2", BuffWord::hpdown2},
    };
    auto it = table.find(type);
    return it == table.end() ? BuffWord::other : it->second;
}
