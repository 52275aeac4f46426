/*
 * Keeps the rule words as fixed lists, each built on the first call of its function and then
 * shared by reference for the rest of the program. The entries are views of string literals, so
 * they stay valid and cost no copies. Contains tests a word against whichever list the caller
 * passes.
 */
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
// Numbers rather than words, so Contains does not take this list; callers have to search it
// themselves.
const std::vector<int>& SkillTypes() {
    static const std::vector<int> t = {0, 1, 2, 3};
    return t;
}

// The numbered families differ in length: "round" stops at 2, "kill" and "gongji"-style words at 3
// and 4, so "kill4" is not a member although "gongji4" is.
const std::vector<std::string_view>& TriggerWords() {
    static const std::vector<std::string_view> w = {
        "none",    "start",     "end",       "round1",    "round2",    "gongji1", "gongji2", "gongji3",
        "gongji4", "damage1",   "damage2",   "damage3",   "damage4",   "physical1", "physical2", "physical3",
        "physical4", "magic1",  "magic2",    "magic3",    "magic4",    "kill1",   "kill2",   "kill3",
        "dead",    "rebirth",   "hp1",       "hp2",       "jineng1",   "jineng2", "jineng3", "jineng4"};
    return w;
}

// A linear search for the exact spelling, case included: "maxhp" is not found where the list has
// "Maxhp". An unknown word gives false.
bool Contains(const std::vector<std::string_view>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace targetwords
