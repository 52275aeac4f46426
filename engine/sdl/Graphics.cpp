/*
 * Draws pictures, text, fills and lines through an SDL renderer and keeps the textures it makes in
 * caches between draws. On a software renderer, pictures and coloured text that turn up on more
 * than one frame get copies prepared in advance, because a plain copy is cheaper there than
 * scaling or tinting each time. BeginFrame() advances the frame number that cache entries are
 * stamped with and sweeps out stale ones, so it has to run once per frame. The renderer's blend
 * mode is left at blending between calls, and shared textures get their colour and alpha set again
 * before a draw.
 */
#include "engine/sdl/Graphics.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Template.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/sdl/BlendFill.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PngPicture.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 600;  // cached text not drawn for this long is dropped
constexpr std::uint64_t kKeepPrepared = 120;  // prepared copies not drawn for this long are dropped
constexpr int kCornerSize = 64;
constexpr float kPi = 3.14159265358979f;

// Scales a channel and rounds to nearest: 235 at 0.5 gives 117.5 + 0.5, so 118. The clamp stands
// before the cast because converting a float that does not fit a byte is undefined.
std::uint8_t Mul(std::uint8_t a, float f) {
    return static_cast<std::uint8_t>(std::clamp(a * f + 0.5f, 0.0f, 255.0f));
}

SDL_Color ToSdl(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

bool SafeName(std::string_view name) {
    return Resources::IsSafePath(name);
}

// Works on the part after the last slash, so "Music/upgrade" with a count of 2 gives "up". A name
// ending in a slash leaves nothing to show, and a negative count is taken as 0 before the cast to
// an unsigned size.
std::string FirstCharacters(std::string_view name, int count) {
    auto slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return utf8::Prefix(name, static_cast<size_t>(std::max(count, 0)));
}

}  // namespace

// A null `fonts` selects the process-wide set. The blend mode set here is the one the other
// methods count on: FillRect() changes it for opaque fills and puts it back. software_ switches on
// the paths that treat a locked streaming texture as ordinary memory, so it must not be set for an
// accelerated renderer.
Graphics::Graphics(SDL_Renderer* renderer, Fonts* fonts)
    : renderer_(renderer), fonts_(fonts ? fonts : &Fonts::Shared()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Has to run while the renderer still exists, since the textures belong to it. On a software
// renderer a picture's `pixels` may be a view of its texture's memory; the view is released after
// this body, which is fine because SDL_FreeSurface leaves alone memory that was handed to the
// surface from outside.
Graphics::~Graphics() {
    for (auto& [name, img] : images_)
        if (img.texture) SDL_DestroyTexture(img.texture);
    for (auto& [key, run] : runs_)
        if (run.texture) SDL_DestroyTexture(run.texture);
    for (auto& [key, run] : colouredRuns_)
        if (run.texture) SDL_DestroyTexture(run.texture);
    if (corner_) SDL_DestroyTexture(corner_);
    if (dot_) SDL_DestroyTexture(dot_);
    for (auto& [key, p] : prepared_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

int Graphics::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Graphics::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Sweeps the caches on one frame in 60, so most frames pay only for the increment. The sweep
// destroys textures and erases layouts, so a reference from Layout() or a pointer from RunFor()
// must not be kept across this call.
void Graphics::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = runs_.begin(); it != runs_.end();) {
        // Text last used on frame 100 is kept while 100 + 600 >= frame_, so it goes in the sweep
        // of frame 720, the first multiple of 60 above 700.
        if (it->second.used + kKeepFrames < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.used + kKeepFrames < frame_; });
    for (auto it = colouredRuns_.begin(); it != colouredRuns_.end();) {
        if (it->second.used + kKeepPrepared < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = colouredRuns_.erase(it);
        } else {
            ++it;
        }
    }
    // Candidates are texts seen once and still waiting for a second frame. They hold no texture,
    // only the frame number, and can be dropped after two idle frames; a text that returns later
    // simply starts waiting again.
    std::erase_if(runCandidates_, [&](const auto& kv) { return kv.second + 2 < frame_; });
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (it->second.used + kKeepPrepared < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(candidates_, [&](const auto& kv) { return kv.second + 2 < frame_; });
}

namespace {

// The scaled picture turned about the pivot (px, py, in its own pixels) by
// `degrees`, sampled bilinearly into its bounding box; (*ox, *oy) is where
// the box's corner lies relative to the unturned picture's corner.
SDL_Surface* Rotated(SDL_Surface* src, float degrees, float px, float py, float* ox, float* oy) {
    // Screen coordinates have y pointing down, so a positive angle turns clockwise. The source
    // must be 32-bit ARGB8888, since its pixels are read directly as words; the result is a new
    // surface that the caller frees, and null means it could not be allocated.
    const float rad = degrees * kPi / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float w = static_cast<float>(src->w), h = static_cast<float>(src->h);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // The four corners are turned forwards to find the bounding box. With a 10 by 4 picture turned
    // 90 degrees about its top-left corner, the corner at (0, 4) lands at about (-4, 0), so the
    // box starts left of the unturned picture. That is why the offset has to be returned along
    // with the pixels.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
        float dx = x - px, dy = y - py;
        float rx = px + dx * c - dy * s, ry = py + dx * s + dy * c;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    // The box starts on a whole pixel so that its offset, added to a rounded position in
    // DrawPrepared(), keeps the copy on the pixel grid and the renderer need not resample it.
    minX = std::floor(minX), minY = std::floor(minY);
    const int bw = static_cast<int>(std::ceil(maxX - minX)), bh = static_cast<int>(std::ceil(maxY - minY));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(bw, 1), std::max(bh, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const auto* in = static_cast<const std::uint32_t*>(src->pixels);
    const int inStride = src->pitch / 4;
    auto* px_ = static_cast<std::uint32_t*>(out->pixels);
    const int outStride = out->pitch / 4;
    auto fetch = [&](int x, int y) -> std::uint32_t {
        // Neighbours outside the picture count as fully transparent, which fades the outer edge
        // over about a pixel instead of leaving steps.
        if (x < 0 || y < 0 || x >= src->w || y >= src->h) return 0;
        return in[y * inStride + x];
    };
    for (int by = 0; by < out->h; ++by)
        for (int bx = 0; bx < out->w; ++bx) {
            // Goes the other way round, from each output pixel back into the source by the inverse
            // turn, so no output pixel is left as a hole. The 0.5 added before and taken off after
            // makes pixel centres, not corners, line up.
            float wx = minX + bx + 0.5f - px, wy = minY + by + 0.5f - py;
            float lx = px + wx * c + wy * s - 0.5f, ly = py - wx * s + wy * c - 0.5f;
            int x0 = static_cast<int>(std::floor(lx)), y0 = static_cast<int>(std::floor(ly));
            float fx = lx - x0, fy = ly - y0;
            // An x0 or y0 of -1 is still let through, because its right or lower neighbour is
            // column or row 0 of the picture. Beyond that all four neighbours are outside and the
            // result is plainly transparent.
            if (x0 < -1 || y0 < -1 || x0 >= src->w || y0 >= src->h) {
                px_[by * outStride + bx] = 0;
                continue;
            }
            std::uint32_t q[4] = {fetch(x0, y0), fetch(x0 + 1, y0), fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1)};
            float wgt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            // Premultiplied mixing, so transparent neighbours do not darken edges.
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // Each colour is weighted by its alpha as well as by its distance. Halfway between
                // opaque white and transparent black, a is 127.5 and r is 255 * 127.5, so dividing
                // gives white at alpha 128, not grey.
                float qa = (q[k] >> 24) * wgt[k];
                a += qa;
                r += ((q[k] >> 16) & 255) * qa, g += ((q[k] >> 8) & 255) * qa, b += (q[k] & 255) * qa;
            }
            std::uint32_t v = 0;
            // Below half a step of alpha the pixel would be invisible anyway, and skipping it
            // avoids dividing by zero or a tiny number.
            if (a > 0.5f) {
                auto ch = [&](float f) { return static_cast<std::uint32_t>(std::clamp(f / a + 0.5f, 0.0f, 255.0f)); };
                v = (static_cast<std::uint32_t>(a + 0.5f) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
            }
            px_[by * outStride + bx] = v;
        }
    *ox = minX;
    *oy = minY;
    return out;
}

}  // namespace

// Draws from a copy that already has the size, tint, mirroring and turn in its pixels, making that
// copy on the second frame that asks for it. False means that nothing was drawn and the caller
// must draw the picture in the general way, so a failed allocation costs speed and not the
// picture.
bool Graphics::DrawPrepared(SDL_Surface* source, const SDL_FRect& dst, Rgba tint, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    // Sizes are rounded because the copy consists of whole pixels. Zero and negative sizes are
    // left to the caller, and the limit of 4096 keeps a single copy to at most 4096 * 4096 * 4
    // bytes, or 64 MiB, before a turn enlarges its box.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    const std::uint32_t tintKey = (std::uint32_t(tint.r) << 24) | (tint.g << 16) | (tint.b << 8) | tint.a;
    // The angle is kept in tenths of a degree after whole turns are removed, so 10 and 370 degrees
    // both give 100 and share a copy. Without this rounding a slowly changing angle would produce
    // a new key for tiny differences.
    const int angle = static_cast<int>(std::lround(std::fmod(o.angle, 360.0f) * 10));
    // With nothing to scale, tint, mirror or turn, a copy would equal the picture's own texture,
    // so none is made.
    if (w == source->w && h == source->h && tintKey == 0xFFFFFFFFu && flip == 0 && angle == 0) return false;
    PreparedKey key{source, w, h, tintKey, flip, angle, 0, 0};
    // The pivot only affects where a turned copy lands. Leaving it at 0 for unturned pictures lets
    // draws that differ in pivot alone share one copy.
    if (angle != 0) {
        key.pivotX = static_cast<int>(std::lround(o.pivot.x * 1000));
        key.pivotY = static_cast<int>(std::lround(o.pivot.y * 1000));
    }
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        auto [cand, fresh] = candidates_.try_emplace(key, frame_);
        // Several draws within the same frame do not count as a repeat; the copy is made when the
        // key is met again under a different frame number. A picture whose size changes on each
        // frame therefore keeps drawing the general way and does not fill the cache.
        if (fresh || cand->second == frame_) {
            cand->second = frame_;
            return false;  // drawn once: not worth a copy yet
        }
        candidates_.erase(cand);
        // Unturned, the copy is made straight in the memory of its texture
        // (a software texture is a surface): no second surface to fill and copy.
        SDL_Texture* direct = nullptr;
        SDL_Surface* scaled = nullptr;
        if (angle == 0) {
            direct = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            void* memory = nullptr;
            int pitch = 0;
            if (direct && SDL_LockTexture(direct, nullptr, &memory, &pitch) == 0)
                scaled = SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
            // Covers both a failed lock and a failed view. The texture is given up and the work
            // continues in a surface of its own, which line by line is treated the same from here
            // on.
            if (!scaled && direct) {
                SDL_DestroyTexture(direct);
                direct = nullptr;
            }
        }
        if (!scaled) scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!scaled) return false;
        // With blending on, the blit would mix the source into whatever the new memory holds.
        // Switched off, it copies alpha along with colour; the mode is put back afterwards because
        // the source is shared with later draws.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        int rc = (w == source->w && h == source->h) ? SDL_BlitSurface(source, nullptr, scaled, nullptr)
                                                     : SDL_SoftStretchLinear(source, nullptr, scaled, nullptr);
        if (rc != 0) rc = SDL_BlitScaled(source, nullptr, scaled, nullptr);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        auto* px = static_cast<std::uint32_t*>(scaled->pixels);
        const int stride = scaled->pitch / 4;
        for (int y = 0; y < h; ++y) {
            std::uint32_t* row = px + y * stride;
            if (tintKey != 0xFFFFFFFFu) {
                for (int x = 0; x < w; ++x) {
                    std::uint32_t v = row[x];
                    // Multiplies and divides by 255 with rounding to nearest: 200 tinted by 128 is
                    // (25600 + 127) / 255 = 100. The tint is now part of the pixels, so the draw
                    // at the end sets no colour or alpha on the texture.
                    std::uint32_t a = ((v >> 24) * tint.a + 127) / 255, r = (((v >> 16) & 255) * tint.r + 127) / 255;
                    std::uint32_t g = (((v >> 8) & 255) * tint.g + 127) / 255, b = ((v & 255) * tint.b + 127) / 255;
                    row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
            if (flip & SDL_FLIP_HORIZONTAL) std::reverse(row, row + w);
        }
        // Exchanges rows from the outside inwards. With h = 5, rows 0 and 4 and then 1 and 3
        // change places, and row 2 stays where it is.
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + w, px + (h - 1 - y) * stride);
        Prepared p;
        p.w = w;
        p.h = h;
        if (angle != 0) {
            // Turning comes after scaling and mirroring, so the pivot, a share of the size, is
            // multiplied by the scaled width and height. `direct` is null on this branch, which is
            // why the scaled surface can be freed and replaced by one of another size.
            SDL_Surface* turned = Rotated(scaled, o.angle, o.pivot.x * w, o.pivot.y * h, &p.x, &p.y);
            SDL_FreeSurface(scaled);
            if (!turned) return false;
            scaled = turned;
            p.w = turned->w;
            p.h = turned->h;
        }
        // A copy without any transparent pixel is copied, not blended.
        bool opaque = true;
        // The scan has to finish before the texture is unlocked below, since on the direct path
        // `scaled` looks into the locked memory. It stops at the first pixel that is not opaque.
        for (int y = 0; y < scaled->h && opaque; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(scaled->pixels) + y * (scaled->pitch / 4);
            for (int x = 0; x < scaled->w; ++x)
                if ((row[x] >> 24) != 255) {
                    opaque = false;
                    break;
                }
        }
        if (direct) SDL_UnlockTexture(direct);
        // On the direct path the pixels are already in the texture, and freeing `scaled` drops
        // only the view of them. Otherwise SDL copies them into a new texture, and the surface
        // freed next is the real one.
        p.texture = direct ? direct : SDL_CreateTextureFromSurface(renderer_, scaled);
        SDL_FreeSurface(scaled);
        if (!p.texture) return false;
        SDL_SetTextureBlendMode(p.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++counters_.prepared;
        it = prepared_.emplace(key, p).first;
    }
    Prepared& p = it->second;
    p.used = frame_;
    // The position is rounded and the target size is exactly the copy's, so pixels map one to one.
    // A turned copy at x = 10.4 with p.x = -4 is drawn at 6.
    SDL_FRect d{std::round(dst.x) + p.x, std::round(dst.y) + p.y, static_cast<float>(p.w), static_cast<float>(p.h)};
    SDL_RenderCopyF(renderer_, p.texture, nullptr, &d);
    return true;
}

namespace {

// True when the decoded picture has no pixel that is not opaque, by its
// format alone: no alpha channel, or a palette whose every colour is opaque.
bool Opaque(const SDL_Surface* loaded) {
    const SDL_PixelFormat* f = loaded->format;
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(loaded))) return false;
    if (f->palette) {
        for (int i = 0; i < f->palette->ncolors; ++i)
            if (f->palette->colors[i].a != 255) return false;
        return true;
    }
    // Pixels are not inspected, so a file with an alpha channel counts as not opaque even if its
    // alpha is 255 throughout. That costs some speed but cannot lose transparency.
    return f->Amask == 0;
}

}  // namespace

// Fills `img` only when everything has worked. On an early return img.texture is still null, and
// that is what GetImage() tests to fall back on SDL_image.
void Graphics::ReadSoftwareTexture(const std::string& path, Picture& img) {
    // The common PNGs go straight from the file into their texture's memory;
    // the rest take SDL_image's way below.
    if (path.size() < 4 || (path.compare(path.size() - 4, 4, ".png") != 0 && path.compare(path.size() - 4, 4, ".PNG") != 0))
        return;
    const std::optional<PngPicture> png = PngPicture::Read(path);
    if (!png) return;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, png->Width(),
                                       png->Height());
    if (!t) return;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* view = nullptr;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0)
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, png->Width(), png->Height(), 32, pitch,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        SDL_DestroyTexture(t);
        return;
    }
    // The pixels must be written while the texture is locked. `view` remains valid after the
    // unlock because a software renderer's texture stays at the same place in memory; for another
    // renderer this pointer would be useless.
    png->WriteArgb(pixels, pitch);
    SDL_UnlockTexture(t);
    img.texture = t;
    img.width = png->Width();
    img.height = png->Height();
    img.opaque = png->Opaque();
    img.pixels.reset(view, SDL_FreeSurface);  // as a converted picture's (see SoftwareTexture)
}

SDL_Texture* Graphics::SoftwareTexture(SDL_Surface* loaded, Picture& img) {
    // A software texture is a surface of the renderer's: the decoded pixels
    // are converted straight into it (the same plain copy a conversion of the
    // surface makes), and the copy the renderer keeps for scaled and tinted
    // drawing is that same memory, not a second one.  Pictures with a key
    // colour take the general way, which turns the key into transparency.
    if (SDL_HasColorKey(loaded) || loaded->w <= 0 || loaded->h <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, loaded->w, loaded->h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* view = nullptr;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0)
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, loaded->w, loaded->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    // Blending is turned off for the decoded picture so that its alpha is copied as it is and not
    // used to mix the colours into the new texture.
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    if (!view || SDL_BlitSurface(loaded, nullptr, view, nullptr) != 0) {
        if (view) SDL_FreeSurface(view);
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_UnlockTexture(t);
    img.width = loaded->w;
    img.height = loaded->h;
    img.opaque = Opaque(loaded);
    img.pixels.reset(view, SDL_FreeSurface);  // lives no longer than the texture (both go with this object)
    return t;
}

// Looks a picture up by name and loads it on the first request. A failure is stored under the name
// as well, so a missing file is searched for and logged once and not on each draw; a file that
// appears later is not noticed by this object.
const Picture& Graphics::GetImage(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    Picture img;
    img.name = std::string(name);
    if (SafeName(name)) {
        std::string path = Resources::FileFor(name, {".png", ".PNG", ".jpg"});
        // A name with a dot in it gets a second lookup with an empty extension, so it can carry
        // its own. This comes after the usual extensions, which therefore win.
        if (path.empty() && name.find('.') != std::string_view::npos) path = Resources::FileFor(name, {""});
        if (!path.empty() && software_) ReadSoftwareTexture(path, img);
        if (img.texture) {
            SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            ++counters_.imageLoads;
        } else if (!path.empty()) {
            if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
                if (software_) img.texture = SoftwareTexture(loaded, img);
                // Conversion is needed only when no texture has been made straight from the
                // decoded picture. The software renderer keeps the converted surface, because
                // DrawPrepared() reads from it; an accelerated one does its scaling itself, so the
                // surface is released.
                SDL_Surface* s = img.texture ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(loaded);
                if (s) {
                    img.texture = SDL_CreateTextureFromSurface(renderer_, s);
                    img.width = s->w;
                    img.height = s->h;
                    if (software_) img.pixels.reset(s, SDL_FreeSurface);
                    else SDL_FreeSurface(s);
                }
                if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
                ++counters_.imageLoads;
            } else {
                Log::Error("cannot read picture " + path + ": " + IMG_GetError());
            }
        }
    }
    // Reached for a refused name, a file not found and a file that cannot be decoded alike. The
    // size of 100 by 100 gives callers that lay out by picture size something other than zero, and
    // DrawImage() goes by the flag to show a placeholder.
    if (!img.texture) {
        img.missing = true;
        img.width = img.height = 100;
        Log::Info("picture not found: " + img.name);
    }
    return images_.emplace(img.name, img).first->second;
}

// `rgba` holds bytes in the order r, g, b, a, rows of width * 4 without padding. When it is null
// the texture's contents are undefined until UpdateTexture() fills them. The texture is not
// entered in a cache, so the caller has to give it back through DestroyTexture().
SDL_Texture* Graphics::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return t;
}

bool Graphics::UpdateTexture(SDL_Texture* texture, int width, int height, const std::uint8_t* rgba) {
    int w = 0, h = 0;
    // The size must match exactly, since the buffer is read as height rows of width * 4 bytes. On
    // false the old contents stand, and a caller with a new size needs a new texture.
    if (!texture || !rgba || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)
        return false;
    return SDL_UpdateTexture(texture, nullptr, rgba, width * 4) == 0;
}

void Graphics::DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// Sets the colour without blending and covers the whole target, because SDL_RenderClear ignores
// the viewport and the clip rectangle.
void Graphics::Clear(Rgba c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Graphics::FillRect(const SDL_FRect& rect, Rgba c) {
    if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    // SDL's software renderer blends every fill pixel by pixel, opaque ones
    // included (in the blend mode it draws with).
    if (software_ && BlendFillSoftware(renderer_, rect, c.r, c.g, c.b, c.a)) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending: a plain fill costs the software
    // renderer a fraction of a blended one.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    // Puts back the mode set in the constructor; otherwise the next translucent fill would
    // overwrite what lies under it.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Graphics::FillDiscSector(const SDL_FRect& rect, float share, Rgba c) {
    // A share that is not finite counts as 0 and draws nothing, since clamping alone would let NaN
    // through to the conversions to int.
    share = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    if (c.a == 0 || rect.w <= 0 || rect.h <= 0 || share <= 0) return;
    // A fan from the top clockwise on screen (y down): about one slice per
    // pixel of radius for the whole turn, 12 to 48 (a slice costs the
    // software renderer more than its pixels).
    const float cx = rect.x + rect.w * 0.5f, cy = rect.y + rect.h * 0.5f, rx = rect.w * 0.5f, ry = rect.h * 0.5f;
    const int slices = std::clamp(static_cast<int>(std::lround(std::max(rx, ry))), 12, 48);
    // The slices follow the share, so arcs stay equally smooth at any length. A 40 by 40 rect has
    // radius 20 and 20 slices to a full turn; a share of 0.25 takes ceil(5) = 5 triangles of 18
    // degrees each.
    const int n = std::max(1, static_cast<int>(std::ceil(share * static_cast<float>(slices))));
    const SDL_Color col = ToSdl(c);
    const float sweep = share * 2 * kPi;
    auto point = [&](int i) {
        const float a = -kPi * 0.5f + sweep * static_cast<float>(i) / static_cast<float>(n);
        return SDL_Vertex{SDL_FPoint{cx + std::cos(a) * rx, cy + std::sin(a) * ry}, col, SDL_FPoint{0, 0}};
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<size_t>(n) * 3);
    SDL_Vertex prev = point(0);
    for (int i = 1; i <= n; ++i) {
        const SDL_Vertex next = point(i);
        verts.push_back(SDL_Vertex{SDL_FPoint{cx, cy}, col, SDL_FPoint{0, 0}});
        verts.push_back(prev);
        verts.push_back(next);
        // Neighbouring triangles use the very same edge point, so rounding cannot open a gap
        // between them.
        prev = next;
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

SDL_Texture* Graphics::Corner() {
    if (corner_) return corner_;
    // A quarter disc, white with soft (anti-aliased) edge: the top-left
    // corner of a panel.
    std::vector<std::uint8_t> px(kCornerSize * kCornerSize * 4, 255);
    for (int y = 0; y < kCornerSize; ++y)
        for (int x = 0; x < kCornerSize; ++x) {
            // Distances run from the pixel's centre to the bottom-right corner of the texture,
            // which is the centre of the disc.
            float dx = kCornerSize - (x + 0.5f), dy = kCornerSize - (y + 0.5f);
            float d = std::sqrt(dx * dx + dy * dy);
            // The edge is one pixel wide: full at a distance of 63.5, nothing at 64.5, and at 64
            // exactly 0.5, stored as 128. The colour stays white where alpha is 0, so smooth
            // scaling does not pull dark values into the rim.
            float a = std::clamp(kCornerSize - d + 0.5f, 0.0f, 1.0f);
            px[(y * kCornerSize + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255 + 0.5f);
        }
    corner_ = CreateTexture(kCornerSize, kCornerSize, px.data());
    if (corner_) SDL_SetTextureScaleMode(corner_, SDL_ScaleModeLinear);
    return corner_;
}

void Graphics::FillRoundedRect(const SDL_FRect& area, float radius, Rgba c) {
    if (c.a == 0 || area.w <= 0 || area.h <= 0) return;
    // The edges on whole pixels, so the five pieces below meet exactly
    // (on fractions each piece rounds by itself: gaps and doubled lines).
    const float left = std::round(area.x), top = std::round(area.y);
    // The right and bottom edges are rounded, not the width and height. With x = 10.4 and w = 20.3
    // the edges are 10 and 31, so the width is 21, and a neighbour starting at 30.7 begins exactly
    // there.
    const SDL_FRect r{left, top, std::max(1.0f, std::round(area.x + area.w) - left),
                      std::max(1.0f, std::round(area.y + area.h) - top)};
    // At most half the shorter side, in whole pixels: a radius of 30 on a 100 by 40 area becomes
    // 20. The side bands then have height 0, which FillRect() skips.
    radius = std::floor(std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f));
    SDL_Texture* corner = Corner();
    if (radius < 1 || !corner) {
        FillRect(r, c);
        return;
    }
    // One band over the full height and two beside it, without overlap. Where pieces overlapped, a
    // translucent colour would be blended twice and show as a darker or denser patch.
    FillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    FillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    FillRect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    SDL_SetTextureColorMod(corner, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(corner, c.a);
    const SDL_RendererFlip flips[4] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
                                       static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)};
    const SDL_FRect spots[4] = {{r.x, r.y, radius, radius},
                                {r.x + r.w - radius, r.y, radius, radius},
                                {r.x, r.y + r.h - radius, radius, radius},
                                {r.x + r.w - radius, r.y + r.h - radius, radius, radius}};
    // The one corner texture serves all four places by mirroring; `flips` and `spots` are in the
    // same order, top left, top right, bottom left, bottom right, and must stay in step.
    for (int i = 0; i < 4; ++i) SDL_RenderCopyExF(renderer_, corner, nullptr, &spots[i], 0, nullptr, flips[i]);
}

void Graphics::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Rgba tint, const DrawOptions& o) {
    if (!texture || tint.a == 0 || dst.w == 0 || dst.h == 0) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    if (o.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    // Rotated: accelerated renderers and quarter turns take SDL's rotated
    // copy; other angles on the software renderer two textured triangles
    // (its rotated copy builds a new surface every call). Quarter turns stay
    // off the triangle path: SDL draws a triangle pair that covers an upright
    // rectangle as a plain copy, losing the turn.
    const float quarter = std::fmod(std::fabs(o.angle), 90.0f);
    if (!software_ || quarter < 1e-3f || quarter > 90.0f - 1e-3f) {
        // The pivot is a share of the size, while SDL wants pixels measured from the corner of
        // dst: 0.5 of a width of 80 is 40.
        SDL_FPoint center{o.pivot.x * dst.w, o.pivot.y * dst.h};
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, o.angle, &center, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const float px = dst.x + o.pivot.x * dst.w, py = dst.y + o.pivot.y * dst.h;
    const float rad = o.angle * kPi / 180.0f, c = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float x, float y) {
        float dx = x - px, dy = y - py;
        return SDL_FPoint{px + dx * c - dy * sn, py + dx * sn + dy * c};
    };
    // Mirroring is done by exchanging the texture coordinates, so the vertices stay in place and
    // the turn is the same with or without it.
    float u0 = o.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = o.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    SDL_Color col = ToSdl(tint);  // geometry takes its colour from the vertices
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Vertex v[4] = {{at(dst.x, dst.y), col, {u0, v0}},
                       {at(dst.x + dst.w, dst.y), col, {u1, v0}},
                       {at(dst.x, dst.y + dst.h), col, {u0, v1}},
                       {at(dst.x + dst.w, dst.y + dst.h), col, {u1, v1}}};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
}

void Graphics::DrawImage(const Picture& image, const SDL_FRect& dst, Rgba tint, const DrawOptions& o) {
    if (image.missing) {
        DrawPlaceholder(image.name, dst, tint);
        return;
    }
    // Tried first, as a ready copy is the cheapest draw. The check of tint.a belongs here because
    // DrawPrepared() does not make it, and an invisible picture would otherwise get a copy. On a
    // first appearance it returns false and the ways below are used.
    if (software_ && image.pixels && tint.a != 0 && DrawPrepared(image.pixels.get(), dst, tint, o)) return;
    if (image.opaque && image.texture && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255 &&
        o.angle == 0 && !o.flipX && !o.flipY && dst.w > 0 && dst.h > 0) {
        // Blending an opaque picture gives its own pixels: the software
        // renderer copies them (a plain scaled copy costs a fraction of a
        // blended one).
        SDL_SetTextureColorMod(image.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(image.texture, 255);
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, image.texture, nullptr, &dst);
        // The texture is shared by later draws of the same picture. Left unblended, the next one
        // with a translucent tint would lose its transparency.
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        return;
    }
    DrawTexture(image.texture, dst, tint, o);
}

void Graphics::DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Rgba tint) {
    if (!texture || tint.a == 0 || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

SDL_Texture* Graphics::SoftDot() {
    if (dot_) return dot_;
    constexpr int n = 32;
    std::vector<std::uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls off from the centre and is squared, so the dot has a bright middle and a
            // long faint rim: halfway out it is 0.25, stored as 64. The corners of the square lie
            // beyond distance 1 and are clamped to 0.
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            px[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255 + 0.5f);
        }
    dot_ = CreateTexture(n, n, px.data());
    if (dot_) SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    return dot_;
}

void Graphics::DrawImageFilled(const Picture& image, const SDL_FRect& dst, Rgba tint, FillMethod method,
                               FillOrigin origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || tint.a == 0) return;
    if (amount >= 1) {
        DrawImage(image, dst, tint);
        return;
    }
    const bool linear = method == FillMethod::Horizontal || method == FillMethod::Vertical;
    if (image.missing || !image.texture) {
        // The placeholder shows the filled share as a plain bar (radial
        // fills as a vertical one).
        SDL_FRect part = dst;
        if (method == FillMethod::Horizontal) {
            part.w = dst.w * amount;
            if (origin == 1) part.x = dst.x + dst.w - part.w;
        } else {
            part.h = dst.h * amount;
            if (!(method == FillMethod::Vertical && origin == 1)) part.y = dst.y + dst.h - part.h;
        }
        DrawPlaceholder(image.name, part, tint);
        return;
    }
    SDL_SetTextureColorMod(image.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(image.texture, tint.a);
    if (linear) {
        SDL_Rect src{0, 0, image.width, image.height};
        SDL_FRect d = dst;
        if (method == FillMethod::Horizontal) {
            // Shows a share of the picture by cutting source and target alike, so it is revealed
            // and not squeezed. A 64 pixel picture at 0.3 uses 19 source columns over 0.3 of the
            // target width. At least one column is kept so a tiny share still has something to
            // draw.
            src.w = std::max(1, static_cast<int>(std::lround(image.width * amount)));
            d.w = dst.w * amount;
            if (origin == 1) {
                src.x = image.width - src.w;
                d.x = dst.x + dst.w - d.w;
            }
        } else {
            src.h = std::max(1, static_cast<int>(std::lround(image.height * amount)));
            d.h = dst.h * amount;
            // For vertical fills origin 1 grows from the top, and other values grow from the
            // bottom. The source rectangle moves by the same rule, so the lower part of the
            // picture shows in the lower part of dst.
            if (origin != 1) {
                src.y = image.height - src.h;
                d.y = dst.y + dst.h - d.h;
            }
        }
        SDL_RenderCopyF(renderer_, image.texture, &src, &d);
        return;
    }
    // Radial: a fan from the centre point, clipped to the rect. Angles are
    // on screen (y down), so a growing angle turns clockwise.
    const float deg = kPi / 180.0f;
    // Brings the origin into 0 to 3 for the tables below. The second addition is for negative
    // values, whose remainder is negative in C++: -1 becomes 3.
    const int k = ((origin % 4) + 4) % 4;
    float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f, start = 0, total = 2 * kPi;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {90, 0, -90, 180};  // bottom, right, top, left
        start = starts[k] * deg;
    } else if (method == FillMethod::Radial180) {
        const SDL_FPoint centres[4] = {{cx, dst.y + dst.h}, {dst.x, cy}, {cx, dst.y}, {dst.x + dst.w, cy}};
        cx = centres[k].x, cy = centres[k].y;
        total = kPi;
        // The fan's centre is the middle of one side. For k = 0, the bottom, a clockwise fill
        // starts at 180 degrees, pointing left, and passes over the top to the right. The other
        // direction starts at the opposite end of the half turn, hence the added kPi.
        start = (180 + 90 * k) * deg;
        if (!clockwise) start += kPi;
    } else {
        const SDL_FPoint centres[4] = {{dst.x, dst.y + dst.h}, {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}};
        cx = centres[k].x, cy = centres[k].y;
        total = kPi * 0.5f;
        // The centre is a corner of the rect. For k = 0, bottom left, a clockwise fill runs from
        // straight up at -90 degrees to the right at 0; the other direction covers the same
        // quarter starting from its far end.
        start = (-90 + 90 * k) * deg;
        if (!clockwise) start += kPi * 0.5f;
    }
    const float dir = clockwise ? 1.0f : -1.0f;
    const float sweep = amount * total;
    const float left = dst.x, right = dst.x + dst.w, top = dst.y, bottom = dst.y + dst.h;
    auto edge = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float t = 1e9f;
        // Finds how far a ray from the centre goes before it meets a side, taking the nearest side
        // ahead. The small thresholds matter when the centre lies on a side: sine and cosine come
        // out as tiny numbers where they should be 0, and a side at distance 0 would then shrink
        // the ray to nothing.
        if (dx > 1e-6f) t = std::min(t, (right - cx) / dx);
        if (dx < -1e-6f) t = std::min(t, (left - cx) / dx);
        if (dy > 1e-6f) t = std::min(t, (bottom - cy) / dy);
        if (dy < -1e-6f) t = std::min(t, (top - cy) / dy);
        if (t > 1e8f) t = 0;
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    // Angles, counted from the start, at which one triangle ends and the next begins. Each corner
    // of the rect inside the sweep needs a step, or a straight edge would cut that corner off.
    // Half a turn from the top of a square gives 0, 45, 135 and 180 degrees, so three triangles.
    std::vector<float> steps{0.0f};
    const SDL_FPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (const auto& c : corners) {
        // When the centre is itself a corner there is no direction from one to the other, so that
        // corner is left out.
        if (std::fabs(c.x - cx) < 1e-3f && std::fabs(c.y - cy) < 1e-3f) continue;
        float a = std::atan2(c.y - cy, c.x - cx);
        // Turns the corner's angle into a distance from the start in the direction of the fill.
        // fmod keeps the sign, and the difference can go down to -3.5 * kPi, so 4 * kPi is added
        // to make it positive first.
        float s = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
        if (s > 1e-5f && s < sweep) steps.push_back(s);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    SDL_Color col = ToSdl(tint);  // geometry takes its colour from the vertices
    auto vertex = [&](SDL_FPoint p) {
        // Texture coordinates follow the position within the whole of dst, so the picture stays
        // still while a growing amount uncovers it.
        return SDL_Vertex{p, col, SDL_FPoint{(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}};
    };
    std::vector<SDL_Vertex> verts;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        verts.push_back(vertex({cx, cy}));
        verts.push_back(vertex(edge(start + dir * steps[i])));
        verts.push_back(vertex(edge(start + dir * steps[i + 1])));
    }
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(image.texture, 255);
    SDL_RenderGeometry(renderer_, image.texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

Rgba Graphics::PlaceholderColor(std::string_view name) {
    // Hashes the bytes of the name with unsigned arithmetic that wraps around, so a name has the
    // same colour on each run and different names mostly differ.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // A muted hue from the name: saturation and value fixed so the white
    // letters stay readable.
    float hue = static_cast<float>(h % 360);
    float s = 0.45f, v = 0.62f;
    // Converts hue, saturation and value to red, green and blue; m is the part common to all
    // three. Hue 120 falls in sector 2 with x = 0 and gives 87, 158, 87. Channels stay between
    // those two values, whatever the name.
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    int sector = static_cast<int>(hue / 60) % 6;
    switch (sector) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto u8 = [&](float f) { return static_cast<std::uint8_t>((f + m) * 255 + 0.5f); };
    return {u8(r), u8(g), u8(b), 255};
}

void Graphics::DrawPlaceholder(std::string_view name, const SDL_FRect& dst, Rgba tint) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    Rgba base = PlaceholderColor(name);
    Rgba panel{Mul(base.r, tint.r / 255.0f), Mul(base.g, tint.g / 255.0f), Mul(base.b, tint.b / 255.0f), tint.a};
    float radius = std::min(dst.w, dst.h) * 0.18f;
    FillRoundedRect(dst, radius, panel);
    std::string label = FirstCharacters(name, 2);
    // The letters are sized to fit two side by side: a 100 by 100 area gives min(42, 36) = 36.
    // Under 6 pixels they would be unreadable, and only the panel is drawn.
    float size = std::min(dst.h * 0.42f, dst.w * 0.36f);
    if (label.empty() || size < 6) return;
    TextStyle style;
    style.size = static_cast<int>(size);
    style.color = {255, 255, 255, 235};
    LayoutOptions lo;
    lo.width = dst.w;
    lo.height = dst.h;
    lo.h = HAlign::Center;
    lo.v = VAlign::Middle;
    lo.wrap = false;
    // Plain text, not rich, so characters in a name that look like markup are shown as they are.
    // The tint's alpha fades the letters together with the panel.
    DrawText(label, style, lo, dst.x, dst.y, tint.a / 255.0f, false);
}

const TextLayout& Graphics::Layout(std::string_view text, const TextStyle& base, const LayoutOptions& o, bool rich,
                                   float scale) {
    // The key: the text, then the style and options as fixed-size numbers
    // (sizes to the precision they are laid out at), in a buffer kept
    // between lookups.
    const std::int32_t fields[] = {base.size,
                                   base.bold,
                                   static_cast<std::int32_t>(base.color.r | base.color.g << 8 | base.color.b << 16 |
                                                             static_cast<std::uint32_t>(base.color.a) << 24),
                                   static_cast<std::int32_t>(std::lround(o.width * 100)),
                                   static_cast<std::int32_t>(std::lround(o.height * 100)),
                                   static_cast<std::int32_t>(o.h),
                                   static_cast<std::int32_t>(o.v),
                                   o.wrap,
                                   static_cast<std::int32_t>(std::lround(o.lineSpacing * 1000)),
                                   rich,
                                   static_cast<std::int32_t>(std::lround(scale * 10000))};
    std::string& key = keyBuffer_;
    key.assign(text);
    key.push_back('\x1f');
    // The numbers stand at the end and have a fixed length, so a text that happens to contain the
    // separator cannot be mistaken for another key. Sizes are rounded, which lets widths of
    // 120.001 and 120.004 share one layout.
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        ++counters_.layouts;
        CachedLayout cl;
        // Without a font an empty layout is stored, so DrawText() finds no segments and draws
        // nothing.
        if (fonts_->Ready()) {
            std::vector<TextRun> runs = ParseRichText(text, base, rich);
            // Only the font sizes are scaled, after parsing, so sizes set within the text grow
            // along with the base: 28 at 1.5 becomes 42. The box in `o` is used as given and has
            // to be in final pixels already.
            if (scale != 1.0f)
                for (auto& r : runs) r.style.size = std::max(1, static_cast<int>(std::lround(r.style.size * scale)));
            cl.layout = LayOutText(runs, o, *fonts_);
        }
        it = layouts_.emplace(key, std::move(cl)).first;
    }
    it->second.used = frame_;
    return it->second.layout;
}

// Finds or renders the white texture of one piece of text. The text comes last in the key because
// only it varies in length. A failed rendering is stored too, with a null texture, so callers must
// test rt->texture; the pointer itself is not null.
Graphics::RunTexture* Graphics::RunFor(const TextSegment& seg) {
    std::string& key = keyBuffer_;
    const std::int32_t size = seg.style.size;
    key.assign(reinterpret_cast<const char*>(&size), sizeof size);
    key.push_back(seg.style.bold ? 'b' : ':');
    key.append(seg.text);
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        RunTexture rt;
        TTF_Font* font = fonts_->Get(seg.style.size, seg.style.bold);
        if (font && !seg.text.empty()) {
            // Rendered white; the colour is applied when it is drawn, so one
            // texture serves every colour of the same text.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                rt.texture = SDL_CreateTextureFromSurface(renderer_, s);
                rt.w = s->w;
                rt.h = s->h;
                SDL_FreeSurface(s);
                if (rt.texture) SDL_SetTextureBlendMode(rt.texture, SDL_BLENDMODE_BLEND);
                ++counters_.textRenders;
            }
        }
        it = runs_.emplace(key, rt).first;
    }
    it->second.used = frame_;
    return &it->second;
}

SDL_Texture* Graphics::ColouredRun(const TextSegment& seg) {
    // The key: the colour, the size and weight, the text.
    const Rgba c = seg.style.color;
    std::string& key = keyBuffer_;
    // Alpha is left out of the key on purpose: it is applied at the draw, so a text that fades in
    // or out keeps using one copy.
    const std::int32_t fields[] = {seg.style.size, static_cast<std::int32_t>(c.r | c.g << 8 | c.b << 16)};
    key.assign(reinterpret_cast<const char*>(fields), sizeof fields);
    key.push_back(seg.style.bold ? 'b' : ':');
    key.append(seg.text);
    if (auto it = colouredRuns_.find(key); it != colouredRuns_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    // Drawn on an earlier frame too: worth a copy of its own.
    auto [cand, fresh] = runCandidates_.try_emplace(key, frame_);
    // Null here tells DrawText() to draw the white texture with a colour set on it, which looks
    // the same. The rule is that of DrawPrepared(): the second frame makes the copy, so text in a
    // changing colour does not leave one copy per shade.
    if (fresh || cand->second == frame_) return nullptr;
    runCandidates_.erase(cand);
    RunTexture rt;
    if (TTF_Font* font = fonts_->Get(seg.style.size, seg.style.bold))
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{c.r, c.g, c.b, 255})) {
            rt.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (rt.texture) SDL_SetTextureBlendMode(rt.texture, SDL_BLENDMODE_BLEND);
            ++counters_.prepared;
        }
    rt.used = frame_;
    return colouredRuns_.emplace(key, rt).first->second.texture;
}

void Graphics::DrawText(std::string_view text, const TextStyle& base, const LayoutOptions& o, float left, float top,
                        float alpha, bool rich, float scale) {
    if (text.empty() || alpha <= 0) return;
    const TextLayout& layout = Layout(text, base, o, rich, scale);
    for (const TextSegment& seg : layout.segments) {
        // Needed even when a coloured copy is used below, since it gives the size of the text on
        // screen. It also refreshes the entry's frame number, so the white texture stays available
        // for other colours.
        RunTexture* rt = RunFor(seg);
        if (!rt->texture) continue;
        std::uint8_t a = Mul(seg.style.color.a, alpha);
        if (a == 0) continue;
        SDL_FRect d{left + seg.x, top + seg.y, static_cast<float>(rt->w), static_cast<float>(rt->h)};
        // SDL's colour-modulated software blit is its slow path: a text
        // drawn in the same colour on two frames gets a copy rendered in its
        // colour (the same pixels: the glyphs' colour channels are the
        // colour, their alpha the coverage).
        if (software_ && (seg.style.color.r != 255 || seg.style.color.g != 255 || seg.style.color.b != 255))
            if (SDL_Texture* own = ColouredRun(seg)) {
                // The glyphs already have their colour, so just the alpha is set; setting the
                // colour as well would multiply it in twice.
                SDL_SetTextureAlphaMod(own, a);
                SDL_RenderCopyF(renderer_, own, nullptr, &d);
                continue;
            }
        SDL_SetTextureColorMod(rt->texture, seg.style.color.r, seg.style.color.g, seg.style.color.b);
        SDL_SetTextureAlphaMod(rt->texture, a);
        SDL_RenderCopyF(renderer_, rt->texture, nullptr, &d);
    }
}

void Graphics::DrawPolyline(const std::vector<SDL_FPoint>& pts, float width, Rgba color, const Picture* texture,
                            float uvOffset) {
    DrawPolyline(pts, width, width, color, color, texture, uvOffset);
}

void Graphics::DrawPolyline(const std::vector<SDL_FPoint>& pts, float startWidth, float endWidth, Rgba startColor,
                            Rgba endColor, const Picture* texture, float uvOffset, float uvScale) {
    if (!std::isfinite(uvScale) || uvScale <= 0) uvScale = 1;
    // Far-off offsets wrap first, so the pieces stay few and exact.
    uvOffset = std::isfinite(uvOffset) ? uvOffset - std::floor(uvOffset) : 0.0f;
    if (pts.size() < 2 || (startWidth <= 0 && endWidth <= 0) || (startColor.a == 0 && endColor.a == 0)) return;
    SDL_Texture* tex = texture && !texture->missing ? texture->texture : nullptr;
    // Length along the line: the texture coordinate, and where width and
    // colour stand between their start and end values.
    std::vector<float> dist(pts.size(), 0.0f);
    // A texture is spread over the whole length, not over each segment, so with uvScale = 3 it
    // repeats three times however the points are spaced. The minimum for `total` avoids dividing
    // by zero when all the points coincide.
    for (size_t i = 1; i < pts.size(); ++i)
        dist[i] = dist[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    const float total = std::max(dist.back(), 1e-3f);
    auto colorAt = [&](float t) {
        auto mix = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5f); };
        return SDL_Color{mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
                         mix(startColor.a, endColor.a)};
    };
    std::vector<SDL_Vertex> verts;
    // One piece from a to b; ta, tb are their shares of the whole length.
    auto quad = [&](SDL_FPoint a, float ta, SDL_FPoint b, float tb, float ua, float ub) {
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A piece without length has no direction, and dividing by len would give no usable
        // normal.
        if (len < 1e-4f) return;
        float ha = (startWidth + (endWidth - startWidth) * ta) * 0.5f;
        float hb = (startWidth + (endWidth - startWidth) * tb) * 0.5f;
        // The unit normal, along which both ends are widened by half the width: from (0, 0) to
        // (10, 0) with width 4 it is (0, 1), and the corners lie at y = 2 and y = -2.
        float nx = -dy / len, ny = dx / len;
        SDL_Color ca = colorAt(ta), cb = colorAt(tb);
        SDL_Vertex v[4] = {{{a.x + nx * ha, a.y + ny * ha}, ca, {ua, 0}},
                           {{a.x - nx * ha, a.y - ny * ha}, ca, {ua, 1}},
                           {{b.x + nx * hb, b.y + ny * hb}, cb, {ub, 0}},
                           {{b.x - nx * hb, b.y - ny * hb}, cb, {ub, 1}}};
        for (int k : {0, 1, 2, 2, 1, 3}) verts.push_back(v[k]);
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        SDL_FPoint a = pts[i], b = pts[i + 1];
        const float ta = dist[i] / total, tb = dist[i + 1] / total;
        const float ua = ta * uvScale + uvOffset, ub = tb * uvScale + uvOffset;
        if (!tex) {
            quad(a, ta, b, tb, 0, 0);
            continue;
        }
        // Split where the scrolled coordinate wraps, so each piece maps into 0..1.
        float u0 = ua;
        SDL_FPoint p0 = a;
        float t0 = ta;
        while (true) {
            // With ua = 0.25 and ub = 2.5 the pieces cover 0.25 to 1, 0 to 1, and 0 to 0.5. Each
            // pass moves u0 on to the next whole number, so the loop ends. The small tolerance
            // keeps a segment that ends on a whole number from adding a sliver.
            float wrapAt = std::floor(u0) + 1.0f;
            float base = std::floor(u0);
            if (ub <= wrapAt + 1e-6f) {
                quad(p0, t0, b, tb, u0 - base, ub - base);
                break;
            }
            // Measured from the start of the segment and not from the last cut, so rounding errors
            // do not add up along it. The division is sound because ub lies beyond wrapAt here and
            // ua below it.
            float f = (wrapAt - ua) / (ub - ua);
            SDL_FPoint p1{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
            float t1 = ta + (tb - ta) * f;
            quad(p0, t0, p1, t1, u0 - base, 1.0f);
            p0 = p1;
            t0 = t1;
            u0 = wrapAt;
        }
    }
    if (tex) {
        // The colours are in the vertices; a tint left over from an earlier draw of this picture
        // is cleared.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    if (!verts.empty()) SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// Copies what has been drawn so far into a surface the caller must free with SDL_FreeSurface. It
// has to be called before the frame is presented, since SDL does not keep the contents of the back
// buffer after that. Null means the surface or the read failed.
SDL_Surface* Graphics::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// The surface remains the caller's, also on failure. A null surface, as ReadPixels() may return,
// gives false without a log line.
bool Graphics::SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
