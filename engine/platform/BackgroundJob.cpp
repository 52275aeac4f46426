/*
 * Keeps one wait setting shared by every job type, atomic for concurrent access.
 */
#include "engine/platform/BackgroundJob.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> wholeWaits{true};
}

void BackgroundJobs::SetWholeWaits(bool whole) { wholeWaits = whole; }
bool BackgroundJobs::WholeWaits() { return wholeWaits; }

}  // namespace engine
