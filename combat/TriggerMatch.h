#pragma once
#include "combat/TriggerWord.h"

// Event words of the trigger walk that other rules reuse (the thrown weapon
// hands its skill to them): the step-2 damage words, and "gongji2".
inline constexpr TriggerWords kDamage2Words = DamageWords(2);
inline constexpr TriggerWords kGongji2Words = Words(TriggerWord::gongji2);
