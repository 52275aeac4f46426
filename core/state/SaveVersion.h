#pragma once
// The save versions the upgrade chain knows (FileMgr::CompareOldSave), each
// with what changed at it.
#include "core/config/CommonConfig.h"

namespace SaveVersion {

// No save or a broken version.txt: a new profile is made.
inline constexpr int kNone = 0;
// The first saves: before the difficulty lock, which they get at 2.
inline constexpr int kFirst = 1;
// Difficulties unlocked up to 2 for every profile.
inline constexpr int kDifficultyLock = 2;
// The last version with one grave map; later ones keep the graves in effect apart.
inline constexpr int kOneGraveMap = 4;
// The graves in effect copied from the graves.
inline constexpr int kGravesInEffect = 5;
// Achievements start over.
inline constexpr int kAchievements = 6;
// The card "c_183" unlocked in every profile.
inline constexpr int kStarterCard = 7;
// The version written now.
inline constexpr int kCurrent = CommonConfig::version;

}  // namespace SaveVersion
