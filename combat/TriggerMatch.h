#pragma once
#include <string>

class BaseRole;

// Event-word filters of the trigger walk that other rules reuse (the thrown
// weapon hands its skill to them): the step-2 damage words of a hit's damage
// type, and the word "gongji2".
bool MatchDamage2(const std::string& word, const std::string& damageType, const BaseRole* role);
bool MatchGongji2(const std::string& word, const std::string& damageType, const BaseRole* role);
