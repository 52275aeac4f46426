#pragma once
// SDL's memory functions with the large blocks (picture and surface pixels,
// a megabyte and more) mapped apart, in 2 MB pages where the kernel has
// them.  A fresh 1920 x 1080 picture otherwise takes some two thousand page
// faults (SDL zeroes every new surface); in 2 MB pages it takes four.
// Smaller blocks go to the C library as before, and a block of either kind
// may be freed or resized through these functions.
#include <cstddef>

namespace engine::sdl {

struct LargeBlocks {
    // Blocks of this size and more are mapped apart.
    static constexpr std::size_t kThreshold = std::size_t(1) << 20;

    // Hands SDL these functions; once, and only while SDL has started
    // nothing (it may then still hold blocks of the C library's, which these
    // functions free the C library's way).  False when SDL was running.
    static bool Install();

    static void* Allocate(std::size_t size);
    static void* AllocateZeroed(std::size_t count, std::size_t size);
    static void* Resize(void* block, std::size_t size);
    static void Free(void* block);
    // True for a block these functions mapped apart (for tests).
    static bool MappedApart(const void* block);
};

}  // namespace engine::sdl
