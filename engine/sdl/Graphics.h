#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sdl/RichText.h"
#include "engine/sdl/TextLayout.h"

namespace engine::sdl {

class Fonts;

// A picture as the renderer holds it. `texture` is null for a picture that
// is missing (drawn as a placeholder).
struct Picture {
    std::string name;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool missing = false;
    // Every pixel opaque (known from the decoded format: no alpha channel, or
    // a palette without translucent colours); software renderer only.
    bool opaque = false;
    // The decoded pixels (ARGB8888), kept so the software renderer can
    // prepare scaled and tinted copies.
    std::shared_ptr<SDL_Surface> pixels;
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts, by method:
//   Horizontal 0 left, 1 right;  Vertical 0 bottom, 1 top;
//   Radial90 (centre at a corner) 0 lower left, 1 upper left, 2 upper right, 3 lower right;
//   Radial180 (centre at a side's middle) 0 bottom, 1 left, 2 top, 3 right;
//   Radial360 (sweep starts at a side) 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

struct DrawOptions {
    float angle = 0;                 // degrees, clockwise on screen
    SDL_FPoint pivot{0.5f, 0.5f};    // rotation centre, fractions of the rect (0,0 = top-left)
    bool flipX = false;
    bool flipY = false;
};

// Everything drawn on one SDL renderer: pictures by resource name, text with
// its caches, and the shapes the widgets need. All coordinates are screen
// pixels, y down.
class Graphics {
public:
    explicit Graphics(SDL_Renderer* renderer, Fonts* fonts = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    Fonts& FontSet() const { return *fonts_; }
    int Width() const;
    int Height() const;

    // Starts a frame: drops cached text not drawn for a while.
    void BeginFrame();
    std::uint64_t Frame() const { return frame_; }

    // Resources/<name>.png (or the name as given when it has an extension);
    // never null: a missing picture comes back with missing = true and its
    // name is logged once.
    const Picture& GetImage(std::string_view name);

    // A texture made at run time from RGBA pixels (rows top to bottom,
    // bytes R,G,B,A). Owned by the caller: free with DestroyTexture.
    SDL_Texture* CreateTexture(int width, int height, const std::uint8_t* rgba);
    bool UpdateTexture(SDL_Texture* texture, int width, int height, const std::uint8_t* rgba);
    static void DestroyTexture(SDL_Texture* texture);

    void Clear(Rgba color);
    void FillRect(const SDL_FRect& rect, Rgba color);
    void FillRoundedRect(const SDL_FRect& rect, float radius, Rgba color);
    // The sector of the disc inside the rect that covers `share` (0..1) of
    // the turn from twelve o'clock, clockwise; plain colour, no texture.
    void FillDiscSector(const SDL_FRect& rect, float share, Rgba color);

    // A picture stretched over the rect, tinted (the tint's alpha times
    // `alpha`), optionally rotated about the pivot and flipped.
    void DrawImage(const Picture& image, const SDL_FRect& dst, Rgba tint, const DrawOptions& options = {});
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Rgba tint, const DrawOptions& options = {});
    // Part of a texture (src in its pixels) over the rect.
    void DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Rgba tint);
    // A soft round dot, white, for particles without a picture.
    SDL_Texture* SoftDot();
    // The part of the picture a fill amount (0..1) shows.
    void DrawImageFilled(const Picture& image, const SDL_FRect& dst, Rgba tint, FillMethod method, FillOrigin origin,
                         float amount, bool clockwise = true);

    // The stand-in for a missing picture: a rounded panel in a colour taken
    // from the name, with the name's first characters.
    void DrawPlaceholder(std::string_view name, const SDL_FRect& dst, Rgba tint);
    static Rgba PlaceholderColor(std::string_view name);

    // Text inside the rect. `text` may carry rich-text tags when rich is set.
    // Layouts and rendered runs are cached: drawing an unchanged text again
    // only copies its textures.
    // `scale` multiplies every font size, tags included (canvas units to pixels).
    void DrawText(std::string_view text, const TextStyle& base, const LayoutOptions& options, float left, float top,
                  float alpha = 1.0f, bool rich = true, float scale = 1.0f);
    // The layout DrawText would use (cached).
    const TextLayout& Layout(std::string_view text, const TextStyle& base, const LayoutOptions& options,
                             bool rich = true, float scale = 1.0f);

    // A strip of the given width through the points; with a texture, the
    // texture runs once along the whole line, shifted by uvOffset (which
    // wraps), so changing it scrolls the texture.
    void DrawPolyline(const std::vector<SDL_FPoint>& points, float width, Rgba color, const Picture* texture = nullptr,
                      float uvOffset = 0);
    // The same with width and colour going from their start to their end
    // values along the line; uvScale repeats the texture that many times
    // over the line's length.
    void DrawPolyline(const std::vector<SDL_FPoint>& points, float startWidth, float endWidth, Rgba startColor,
                      Rgba endColor, const Picture* texture = nullptr, float uvOffset = 0, float uvScale = 1);

    // Screen pixels read back as ARGB8888 (before the frame is presented).
    SDL_Surface* ReadPixels() const;
    static bool SavePng(SDL_Surface* surface, const std::string& path);

    // Numbers for tests and benchmarks.
    struct Counters {
        int imageLoads = 0;
        int textRenders = 0;  // runs rendered into textures
        int layouts = 0;      // layouts computed
        int prepared = 0;     // scaled or tinted copies made (software renderer)
    };
    const Counters& Stats() const { return counters_; }

private:
    // The texture of a decoded picture on the software renderer, its pixels
    // also in img.pixels; null for the general way.
    SDL_Texture* SoftwareTexture(SDL_Surface* loaded, Picture& img);
    // A PNG file read straight into a software texture (texture, size,
    // pixels and opacity set); nothing set for a file it leaves to SDL_image.
    void ReadSoftwareTexture(const std::string& path, Picture& img);
    struct RunTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t used = 0;
    };
    RunTexture* RunFor(const TextSegment& seg);
    // Software renderer: the run rendered in its own colour, made once the
    // same run in the same colour is drawn on a second frame; null before.
    SDL_Texture* ColouredRun(const TextSegment& seg);
    // Software renderer: a copy of the picture at its drawn size with the
    // tint applied, made once the same drawing repeats on a second frame.
    // Scaled and colour-modulated blits are the slow paths of SDL's
    // software renderer; plain blended blits are fast.
    struct PreparedKey {
        const SDL_Surface* source;
        int w, h;
        std::uint32_t tint;
        int flip;
        int angle;           // tenths of a degree
        int pivotX, pivotY;  // thousandths of the rect
        auto operator<=>(const PreparedKey&) const = default;
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;
        std::uint64_t used = 0;
        float x = 0, y = 0;  // where its corner goes, relative to the rect's
        int w = 0, h = 0;
    };
    bool DrawPrepared(SDL_Surface* source, const SDL_FRect& dst, Rgba tint, const DrawOptions& options);
    SDL_Texture* Corner();

    SDL_Renderer* renderer_;
    Fonts* fonts_;
    std::uint64_t frame_ = 0;
    std::map<std::string, Picture, std::less<>> images_;
    std::unordered_map<std::string, RunTexture> runs_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, RunTexture> colouredRuns_;      // software renderer
    std::unordered_map<std::string, std::uint64_t> runCandidates_;  // drawn once, frame of the drawing
    std::string keyBuffer_;  // the cache key being looked up
    SDL_Texture* corner_ = nullptr;  // white rounded-corner mask for panels
    SDL_Texture* dot_ = nullptr;
    bool software_ = false;
    std::map<PreparedKey, Prepared> prepared_;
    std::map<PreparedKey, std::uint64_t> candidates_;  // drawn once, frame of the drawing
    Counters counters_;
};

}  // namespace engine::sdl
