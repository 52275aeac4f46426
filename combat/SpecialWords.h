#pragma once
// The type words of passive specials and what each one reads from its row.
#include <string_view>
#include <utility>
#include <vector>

class BaseSpecial;

struct SpecialWord {
    std::string_view type;
    // Amounts taken from Float at creation, in this order (a key may fill several).
    std::vector<std::pair<const char*, float BaseSpecial::*>> amounts = {};
    // The flag the word sets at creation, if any.
    bool BaseSpecial::*flag = nullptr;
    // Float keys the rules read later (the berserk steps, the out-of-fight
    // passives, the fight rules that ask for the flag).
    std::vector<const char*> laterKeys = {};
    // Acts only from the card-and-aura list: on equipment it does nothing.
    bool cardListOnly = false;
};

// Every word a rule reads; a special of any other word does nothing.
const std::vector<SpecialWord>& SpecialWords();
// The entry of a word, or nullptr.
const SpecialWord* FindSpecialWord(std::string_view type);
// Every Float key the word's rules read, in key order without repeats.
std::vector<std::string_view> SpecialFloatKeys(const SpecialWord& word);
