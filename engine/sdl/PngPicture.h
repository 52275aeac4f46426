#pragma once
// The common kinds of PNG picture read straight into ARGB8888 pixels: 8 bits
// a channel, a palette (its transparency included), RGB or RGBA, not
// interlaced.  The pixels are the ones SDL_image's reading converted to
// ARGB8888 gives; every other picture (grey, 16 bits, fewer bits a pixel,
// interlaced, a key colour, a damaged file) is refused, for SDL_image to
// read as before.  The inflating is several times faster than SDL_image's,
// and there is no intermediate picture to convert.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

class PngPicture {
public:
    // The file's picture, checked and inflated; nothing when it is refused.
    static std::optional<PngPicture> Read(const std::string& path);
    static std::optional<PngPicture> FromBytes(std::string_view bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // True when no pixel can be less than opaque.
    bool Opaque() const { return opaque_; }

    // Writes the pixels into rows of pitch bytes (ARGB8888, as 32-bit words
    // in the machine's order).
    void WriteArgb(void* pixels, int pitch) const;

private:
    enum class Kind { Palette, Rgb, Rgba };
    int width_ = 0, height_ = 0;
    Kind kind_ = Kind::Rgb;
    bool opaque_ = true;
    std::uint32_t palette_[256] = {};  // ARGB
    int paletteSize_ = 0;
    // The inflated rows, each after its filter byte; a large picture's in
    // large pages (see LargeBlocks), and not zeroed first.
    struct Release {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t, Release> filtered_;
};

}  // namespace engine::sdl
