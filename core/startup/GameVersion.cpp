/*
 * Returns a string literal, which callers must not free.
 */
#include "core/startup/GameVersion.h"

namespace core {
const char* GameVersionText() { return "Quorbant 0.1"; }
}  // namespace core
