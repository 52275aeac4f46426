#pragma once

namespace core {
// Build label shown by --version.
const char* GameVersionText();
}  // namespace core
