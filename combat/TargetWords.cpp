#include "combat/TargetWords.h"

#include <algorithm>

namespace targetwords {

const std::vector<std::string_view>& TargetTypes() {
    static const std::vector<std::string_view> w = {"all", "enemy", "friend", "self", "friend1"};
    return w;
}
const std::vector<std::string_view>& SelectionWords() {
    static const std::vector<std::string_view> w = {"weak",  "strong", "weak1", "strong1", "mana3",  "mana2",
                                                    "mana1", "mana",   "random", "close",  "far",    "trigger"};
    return w;
}
const std::vector<std::string_view>& Scopes() {
    static const std::vector<std::string_view> w = {"single", "all", "chain", "random", "chain1", "area"};
    return w;
}
const std::vector<std::string_view>& SpecialTargets() {
    static const std::vector<std::string_view> w = {"none", "friend", "enemy", "boss"};
    return w;
}
const std::vector<std::string_view>& Conditions() {
    static const std::vector<std::string_view> w = {"none", "MaxLv", "MaxHpPer"};
    return w;
}
const std::vector<std::string_view>& DamageTypes() {
    static const std::vector<std::string_view> w = {"physical", "magic", "pure", "cure"};
    return w;
}
const std::vector<std::string_view>& ExtraQualities() {
    static const std::vector<std::string_view> w = {"none", "Maxhp", "Armor", "Hplose", "Hplose2", "Gold"};
    return w;
}
const std::vector<int>& SkillTypes() {
    static const std::vector<int> t = {0, 1, 2, 3};
    return t;
}

bool Contains(const std::vector<std::string_view>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace targetwords
