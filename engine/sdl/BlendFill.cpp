#include "engine/sdl/BlendFill.h"

#include <algorithm>
#include <map>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

std::mutex g_lock;
std::map<SDL_Renderer*, SDL_Surface*>& Targets() {
    static std::map<SDL_Renderer*, SDL_Surface*> targets;
    return targets;
}

SDL_Surface* TargetOf(SDL_Renderer* renderer) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto it = Targets().find(renderer);
        if (it != Targets().end()) return it->second;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// 0xFFFFFFFF for ARGB8888, 0x00FFFFFF for xRGB (SDL writes its top byte as
// 0 there), 0 for any other format.
std::uint32_t KeptBits(const SDL_Surface* s) {
    if (!s || !s->format) return 0;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return 0xFFFFFFFFu;
    if (s->format->format == SDL_PIXELFORMAT_RGB888) return 0x00FFFFFFu;
    return 0;
}

// x / 255 rounded down, exact for x <= 65534, on two 16-bit lanes at once.
inline std::uint32_t Div255Lanes(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

}  // namespace

void SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface) {
    std::lock_guard<std::mutex> hold(g_lock);
    Targets()[renderer] = surface;
}

void ForgetSoftwareTarget(SDL_Renderer* renderer) {
    std::lock_guard<std::mutex> hold(g_lock);
    Targets().erase(renderer);
}

void BlendFillRow(std::uint32_t* row, int count, std::uint32_t rb, std::uint32_t ag, std::uint32_t inva,
                  std::uint32_t kept) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, a 16-bit lane per channel: the same sums.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(inva));
    const short b = static_cast<short>(rb & 0xFF), g = static_cast<short>(ag & 0xFF);
    const short r = static_cast<short>((rb >> 16) & 0xFF), a = static_cast<short>((ag >> 16) & 0xFF);
    const __m128i colour = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    const __m128i keep = _mm_set1_epi32(static_cast<int>(kept));
    auto blend = [&](__m128i d) {
        d = _mm_mullo_epi16(d, inverse);
        d = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(d, one), _mm_srli_epi16(d, 8)), 8);
        return _mm_add_epi16(d, colour);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(p, zero)), hi = blend(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = row[i];
        const std::uint32_t drb = Div255Lanes((p & 0x00FF00FFu) * inva) + rb;
        const std::uint32_t dag = Div255Lanes(((p >> 8) & 0x00FF00FFu) * inva) + ag;
        row[i] = (drb | (dag << 8)) & kept;
    }
}

bool BlendFillSoftware(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t a) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    SDL_Surface* surface = TargetOf(renderer);
    const std::uint32_t kept = KeptBits(surface);
    if (!kept || SDL_MUSTLOCK(surface)) return false;
    // What was queued before draws first.
    SDL_RenderFlush(renderer);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    // Placed as SDL's software renderer places a filled rect: truncated, at
    // least one pixel, moved by the viewport, cut to the clip and the surface.
    SDL_Rect area{static_cast<int>(rect.x) + viewport.x, static_cast<int>(rect.y) + viewport.y,
                  std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
    // The clip (moved by the viewport) when one is set, else the viewport.
    SDL_Rect bounds = viewport;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &bounds);
        bounds.x += viewport.x;
        bounds.y += viewport.y;
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&bounds, &whole, &bounds) || !SDL_IntersectRect(&area, &bounds, &area)) return true;
    // SDL premultiplies the colour with its alpha, then blends every channel
    // (alpha included) as d * (255 - a) / 255 + c.
    const std::uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
    const std::uint32_t rb = (pr << 16) | pb, ag = (static_cast<std::uint32_t>(a) << 16) | pg;
    const std::uint32_t inva = 255u - a;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    if (a == 255) {  // SDL blends opaque fills too: the colour, every pixel
        const std::uint32_t colour = (0xFF000000u | rb | pg << 8) & kept;
        for (int y = area.y; y < area.y + area.h; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(pixels + y * surface->pitch) + area.x, area.w, colour);
        return true;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * surface->pitch) + area.x;
        BlendFillRow(row, area.w, rb, ag, inva, kept);
    }
    return true;
}

}  // namespace engine::sdl
