#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/LargeBlocks.h"

using engine::sdl::LargeBlocks;

namespace {

constexpr std::size_t kLarge = LargeBlocks::kThreshold;

void Fill(void* p, std::size_t n, unsigned seed) {
    auto* b = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 131 + seed) >> 3);
}

bool Holds(const void* p, std::size_t n, unsigned seed) {
    std::vector<unsigned char> want(n);
    Fill(want.data(), n, seed);
    return std::memcmp(p, want.data(), n) == 0;
}

}  // namespace

TEST(LargeBlocks, LargeBlocksAreMappedApartOnALargePageAndSmallOnesAreNot) {
    struct Case {
        std::size_t size;
        bool apart;
    } cases[] = {{16, false}, {kLarge - 1, false}, {kLarge, true}, {1920 * 1080 * 4 + 72, true}};
    for (const Case& c : cases) {
        void* p = LargeBlocks::Allocate(c.size);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(LargeBlocks::MappedApart(p), c.apart) << c.size;
        if (c.apart) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2u << 20), 0u) << c.size;
        }
        // The whole block is usable, to its last byte.
        Fill(p, c.size, 7);
        EXPECT_TRUE(Holds(p, c.size, 7)) << c.size;
        LargeBlocks::Free(p);
        EXPECT_FALSE(LargeBlocks::MappedApart(p)) << c.size;
    }
}

TEST(LargeBlocks, ZeroedBlocksReadAsZeroAndAnOverflowingCountIsRefused) {
    // A large block reused after a freed one must still read as zero.
    void* used = LargeBlocks::Allocate(3 * kLarge);
    Fill(used, 3 * kLarge, 1);
    LargeBlocks::Free(used);
    for (std::size_t count : {std::size_t(10), kLarge / 4, 3 * kLarge / 4}) {
        auto* p = static_cast<unsigned char*>(LargeBlocks::AllocateZeroed(count, 4));
        ASSERT_NE(p, nullptr);
        std::vector<unsigned char> zero(count * 4, 0);
        EXPECT_EQ(std::memcmp(p, zero.data(), zero.size()), 0) << count;
        LargeBlocks::Free(p);
    }
    EXPECT_EQ(LargeBlocks::AllocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// A block mapped apart stays so while it is large; a block of the C
// library's stays the C library's.
TEST(LargeBlocks, ResizingKeepsTheContentsAcrossTheThresholdBothWays) {
    struct Case {
        std::size_t from, to;
    } cases[] = {{100, 2 * kLarge}, {2 * kLarge, 5 * kLarge}, {5 * kLarge, 2 * kLarge},
                 {2 * kLarge, 1000}, {kLarge, kLarge + 1}};
    for (const Case& c : cases) {
        void* p = LargeBlocks::Allocate(c.from);
        Fill(p, c.from, 3);
        void* q = LargeBlocks::Resize(p, c.to);
        ASSERT_NE(q, nullptr) << c.from << " -> " << c.to;
        EXPECT_TRUE(Holds(q, std::min(c.from, c.to), 3)) << c.from << " -> " << c.to;
        EXPECT_EQ(LargeBlocks::MappedApart(q), c.from >= kLarge && c.to >= kLarge) << c.from << " -> " << c.to;
        Fill(q, c.to, 5);  // all of the new size is usable
        LargeBlocks::Free(q);
    }
    // Null resizes like a new block; a block of the C library's is freed its way.
    void* fresh = LargeBlocks::Resize(nullptr, 2 * kLarge);
    EXPECT_TRUE(LargeBlocks::MappedApart(fresh));
    LargeBlocks::Free(fresh);
    LargeBlocks::Free(std::malloc(64));
    LargeBlocks::Free(nullptr);
}

TEST(LargeBlocks, SdlSurfacesDrawTheSameInBlocksMappedApart) {
    // A surface big enough to be mapped apart, when the functions are SDL's.
    if (!LargeBlocks::Install()) GTEST_SKIP() << "SDL was started before the functions could be handed over";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_Rect r{10, 20, 30, 40};
    SDL_FillRect(s, &r, 0xFF336699u);
    const auto* px = static_cast<const Uint32*>(s->pixels);
    EXPECT_EQ(px[0], 0u);  // a new surface is clear
    EXPECT_EQ(px[25 * (s->pitch / 4) + 15], 0xFF336699u);
    SDL_FreeSurface(s);
}
