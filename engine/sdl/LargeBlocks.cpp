#include "engine/sdl/LargeBlocks.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::sdl {
namespace {

constexpr std::size_t kPage = std::size_t(2) << 20;  // a large page; the blocks start on one

struct Block {
    void* start;
    std::size_t length;  // mapped, whole small pages
};

// The blocks alive: a fixed table (nothing to tear down at exit, when SDL
// may still free blocks); when it is full, blocks go to the C library.
constexpr std::size_t kMaxBlocks = 512;
std::mutex g_mutex;
Block g_blocks[kMaxBlocks];
std::size_t g_count = 0;

std::size_t SmallPages(std::size_t size) {
    const std::size_t page = 4096;
    return (size + page - 1) / page * page;
}

// The block's length when it is one of the blocks mapped apart, else 0.
std::size_t LengthOf(const void* p) {
    // Blocks of the C library's are hardly ever on a 2 MB boundary; ours always are.
    if (!p || reinterpret_cast<std::uintptr_t>(p) % kPage != 0) return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (std::size_t i = 0; i < g_count; ++i)
        if (g_blocks[i].start == p) return g_blocks[i].length;
    return 0;
}

void* MapApart(std::size_t size) {
    std::size_t length = SmallPages(size);
    if (length < size || length > SIZE_MAX - 2 * kPage) return nullptr;  // overflow
    // Only whole large pages are made large: a block a little short of a
    // whole number of them is given the rest, when that wastes at most a
    // quarter of it.
    const std::size_t whole = (length + kPage - 1) / kPage * kPage;
    if (whole - length <= length / 4) length = whole;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_count == kMaxBlocks) return nullptr;
    }
    // Map a large page more than needed and cut the ends off, so the block
    // starts on a large page's boundary.
    void* raw = mmap(nullptr, length + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + kPage - 1) / kPage * kPage;
    if (start > base) munmap(raw, start - base);
    const std::uintptr_t end = base + length + kPage;
    if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    void* block = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    madvise(block, length, MADV_HUGEPAGE);  // a hint: small pages still work
#endif
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_count == kMaxBlocks) {  // filled meanwhile by another thread
        munmap(block, length);
        return nullptr;
    }
    g_blocks[g_count++] = {block, length};
    return block;
}

void* SdlMalloc(size_t size) { return LargeBlocks::Allocate(size); }
void* SdlCalloc(size_t count, size_t size) { return LargeBlocks::AllocateZeroed(count, size); }
void* SdlRealloc(void* block, size_t size) { return LargeBlocks::Resize(block, size); }
void SdlFree(void* block) { LargeBlocks::Free(block); }

}  // namespace

bool LargeBlocks::Install() {
    static const bool installed = [] {
        if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) return false;
        return SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;
    }();
    return installed;
}

void* LargeBlocks::Allocate(std::size_t size) {
    if (size >= kThreshold)
        if (void* p = MapApart(size)) return p;
    return std::malloc(size);
}

void* LargeBlocks::AllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t total = count * size;
    // Fresh mapped memory reads as zero already.
    if (total >= kThreshold)
        if (void* p = MapApart(total)) return p;
    return std::calloc(count, size);
}

void* LargeBlocks::Resize(void* block, std::size_t size) {
    if (!block) return Allocate(size);
    const std::size_t length = LengthOf(block);
    if (length == 0) return std::realloc(block, size);
    if (size == 0) size = 1;  // realloc(p, 0) frees here; SDL never asks for it
    if (size <= length && size >= kThreshold) return block;
    void* moved = Allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, size < length ? size : length);
    Free(block);
    return moved;
}

void LargeBlocks::Free(void* block) {
    if (!block) return;
    if (reinterpret_cast<std::uintptr_t>(block) % kPage == 0) {
        std::unique_lock<std::mutex> lock(g_mutex);
        for (std::size_t i = 0; i < g_count; ++i)
            if (g_blocks[i].start == block) {
                const Block b = g_blocks[i];
                g_blocks[i] = g_blocks[--g_count];
                lock.unlock();
                munmap(b.start, b.length);
                return;
            }
    }
    std::free(block);
}

bool LargeBlocks::MappedApart(const void* block) { return LengthOf(block) != 0; }

}  // namespace engine::sdl
