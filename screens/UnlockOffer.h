#pragma once
#include <functional>
#include <vector>

#include "core/config/SkillRecords.h"

// The permanent card unlock that the credits and the achievements grant:
// three locked cards to choose from, and the chooser that unlocks the one
// picked.  done runs when the chooser closes (a card unlocked or the choice
// declined).
std::vector<SkillData> UnlockOffer();
void OpenUnlockChooser(const std::vector<SkillData>& cards, std::function<void()> done);
