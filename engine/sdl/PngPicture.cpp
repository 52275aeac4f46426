/*
 * Turns PNG bytes into pixels in two stages. FromBytes checks the chunks, inflates the joined
 * image data and undoes the row filters, keeping the rows in the file's own layout; WriteArgb
 * later expands them into the caller's buffer. Everything that can fail happens in the first
 * stage, so a PngPicture that exists can be written out without further checks. An empty result
 * means that the caller should turn to the other reader.
 */
#include "engine/sdl/PngPicture.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/Files.h"
#include "engine/sdl/LargeBlocks.h"

namespace engine::sdl {
namespace {

// Reads four bytes, highest first, whatever the machine's order: 00 00 01 02 gives 258. The casts
// come before the shifts so that a high first byte does not shift into an int's sign bit.
std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The PNG predictor: the neighbour nearest to left + up - upper left.
inline std::uint8_t Paeth(int a, int b, int c) {
    // With left 10, up 20 and upper left 12, p is 18 and the distances are 8, 2 and 6, so up is
    // chosen.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // On equal distances left wins over up, and up over upper left. PNG fixes this order; another
    // one would decode different bytes.
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

// Undoes one row's filter in place; prev is the row above, already undone
// (nullptr for the first row).  False for an unknown filter.
bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t bytes, int bpp) {
    // Bytes are rebuilt from left to right, because row[i - bpp] must already hold its final value
    // when it is used. Sums wrap at 256, as the format requires.
    switch (filter) {
        case 0: return true;
        // The first bpp bytes have no left neighbour, which counts as zero, so they stay as they
        // are.
        case 1:
            for (std::size_t i = static_cast<std::size_t>(bpp); i < bytes; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            // Above the first row everything counts as zero, so there is nothing to add.
            if (prev)
                for (std::size_t i = 0; i < bytes; ++i) row[i] = std::uint8_t(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bytes; ++i) {
                const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
                const int up = prev ? prev[i] : 0;
                // The sum is taken as int and can reach 510 before it is halved: 200 and 100 give
                // 150, not a wrapped value.
                row[i] = std::uint8_t(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < bytes; ++i) {
                const bool hasLeft = i >= static_cast<std::size_t>(bpp);
                const int left = hasLeft ? row[i - bpp] : 0;
                const int up = prev ? prev[i] : 0;
                const int upLeft = prev && hasLeft ? prev[i - bpp] : 0;
                row[i] = std::uint8_t(row[i] + Paeth(left, up, upLeft));
            }
            return true;
        default: return false;
    }
}

// Owns one libdeflate decompressor. The allocation may fail and leave d null, so users test it
// first.
struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() {
        if (d) libdeflate_free_decompressor(d);
    }
};

}  // namespace

// The buffer comes from LargeBlocks::Allocate and may be mapped memory, so it has to go back
// through the matching Free and not through delete.
void PngPicture::Release::operator()(std::uint8_t* p) const { LargeBlocks::Free(p); }

// The reason for a failed read is dropped: callers can't tell an unreadable file from a refused
// picture.
std::optional<PngPicture> PngPicture::Read(const std::string& path) {
    std::string why;
    auto bytes = Files::ReadText(path, Files::kReadLimit, &why);
    if (!bytes) return std::nullopt;
    return FromBytes(*bytes);
}

std::optional<PngPicture> PngPicture::FromBytes(std::string_view bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    PngPicture png;
    std::string idat;
    bool header = false, ended = false, sawPalette = false, sawTransparency = false;
    int transparent = 0;  // tRNS entries
    std::uint8_t alpha[256];
    // Palette entries that tRNS doesn't mention stay opaque; a tRNS of 3 bytes changes only
    // entries 0 to 2.
    std::memset(alpha, 255, sizeof alpha);
    int colourType = -1;
    for (std::size_t at = 8; at < bytes.size() && !ended;) {
        // A chunk takes at least 12 bytes: length, type and check sum, 4 each. This test also
        // keeps the subtraction in the next length check from going below zero.
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = Be32(data + at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = data + at + 8;
        // Every chunk's check sum holds, as the library insists on for the ones it reads.
        if (libdeflate_crc32(0, type, length + 4) != Be32(body + length)) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        // With IHDR forced to come first, the branches below can rely on colourType and the
        // dimensions.
        if (!header && name != "IHDR") return std::nullopt;
        if (name == "IHDR") {
            if (header || length != 13) return std::nullopt;
            header = true;
            const std::uint32_t w = Be32(body), h = Be32(body + 4);
            const int depth = body[8];
            colourType = body[9];
            // 8 bits, deflate, the standard filters, not interlaced.
            if (w == 0 || h == 0 || w > 16384 || h > 16384 || depth != 8 || body[10] != 0 || body[11] != 0 ||
                body[12] != 0)
                return std::nullopt;
            if (colourType != 2 && colourType != 3 && colourType != 6) return std::nullopt;
            png.width_ = static_cast<int>(w);
            png.height_ = static_cast<int>(h);
        } else if (name == "PLTE") {
            // 768 is 256 entries of 3 bytes, so palette_ can't be overrun.
            if (length % 3 != 0 || length == 0 || length > 768 || sawPalette || !idat.empty()) return std::nullopt;
            sawPalette = true;
            png.paletteSize_ = static_cast<int>(length / 3);
            // The alpha byte is left at 0 here, since tRNS comes later; it is put in once all
            // chunks are read.
            for (int i = 0; i < png.paletteSize_; ++i)
                png.palette_[i] = (std::uint32_t(body[3 * i]) << 16) | (std::uint32_t(body[3 * i + 1]) << 8) |
                                  body[3 * i + 2];
        } else if (name == "tRNS") {
            // A key colour (RGB pictures) is the library's to read.
            if (colourType != 3 || !sawPalette || sawTransparency || static_cast<int>(length) > png.paletteSize_ ||
                !idat.empty())
                return std::nullopt;
            sawTransparency = true;
            transparent = static_cast<int>(length);
            // Fits: the length is at most paletteSize_, which is at most 256.
            std::memcpy(alpha, body, length);
        } else if (name == "IDAT") {
            // The IDAT chunks are pieces of a single zlib stream, cut at arbitrary points, so they
            // are joined before inflating.
            idat.append(reinterpret_cast<const char*>(body), length);
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt;  // a critical chunk this reader does not know
        }
        // Chunks whose type begins with a lower case letter (bit 0x20 set) are optional and land
        // here unread.
        at += 12 + length;
    }
    if (!header || !ended || idat.empty()) return std::nullopt;
    if (colourType == 3) {
        if (!sawPalette) return std::nullopt;
        png.kind_ = Kind::Palette;
        if (sawTransparency) {
            // One fully transparent entry among opaque ones is read as a key
            // colour by the library: that is its to read.
            int zero = 0, partial = 0;
            // Alphas 0 and 255 give zero 1 and partial 0, which is refused. Alphas 0 and 128 give
            // 1 and 1 and are read here as not opaque.
            for (int i = 0; i < transparent; ++i) zero += alpha[i] == 0, partial += alpha[i] != 0 && alpha[i] != 255;
            if (zero == 1 && partial == 0) return std::nullopt;
            png.opaque_ = zero == 0 && partial == 0;
        }
        for (int i = 0; i < png.paletteSize_; ++i) png.palette_[i] |= std::uint32_t(alpha[i]) << 24;
    } else {
        png.kind_ = colourType == 2 ? Kind::Rgb : Kind::Rgba;
        png.opaque_ = colourType == 2;
    }
    const std::size_t bpp = png.kind_ == Kind::Palette ? 1 : png.kind_ == Kind::Rgb ? 3 : 4;
    const std::size_t rowBytes = bpp * static_cast<std::size_t>(png.width_);
    // Each row has one filter byte in front: an RGB picture 100 wide takes 301 bytes a row.
    const std::size_t size = (rowBytes + 1) * static_cast<std::size_t>(png.height_);
    png.filtered_.reset(static_cast<std::uint8_t*>(LargeBlocks::Allocate(size)));
    if (!png.filtered_) return std::nullopt;
    // One per thread, because a decompressor can't serve two threads at once; it is reused from
    // picture to picture.
    static thread_local Decompressor decompressor;
    if (!decompressor.d) return std::nullopt;
    std::size_t got = 0;
    // Data that inflates to more than size bytes makes the call fail; data that falls short is
    // caught by comparing got.
    if (libdeflate_zlib_decompress(decompressor.d, idat.data(), idat.size(), png.filtered_.get(), size, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != size)
        return std::nullopt;
    // The filters are undone here, so that a broken one refuses the picture.
    const std::uint8_t* prev = nullptr;
    // From the top down, since each row needs the one above it with its filter already undone.
    for (int y = 0; y < png.height_; ++y) {
        std::uint8_t* line = png.filtered_.get() + static_cast<std::size_t>(y) * (rowBytes + 1);
        if (!Unfilter(line[0], line + 1, prev, rowBytes, static_cast<int>(bpp))) return std::nullopt;
        prev = line + 1;
    }
    // With 256 entries every byte value is a valid index, so the scan is skipped. Otherwise it
    // lets WriteArgb look up palette_ without a test.
    if (png.kind_ == Kind::Palette && png.paletteSize_ < 256)
        for (int y = 0; y < png.height_; ++y) {
            const std::uint8_t* line = png.filtered_.get() + static_cast<std::size_t>(y) * (rowBytes + 1) + 1;
            for (std::size_t x = 0; x < rowBytes; ++x)
                if (line[x] >= png.paletteSize_) return std::nullopt;  // past the palette: the library's to judge
        }
    return png;
}

// The caller provides height_ rows of pitch bytes, each with room for width_ 32-bit words. Bytes
// between the end of a row's pixels and the next row are left alone.
void PngPicture::WriteArgb(void* pixels, int pitch) const {
    const std::size_t bpp = kind_ == Kind::Palette ? 1 : kind_ == Kind::Rgb ? 3 : 4;
    const std::size_t rowBytes = bpp * static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        // The extra 1 steps over the row's filter byte.
        const std::uint8_t* src = filtered_.get() + static_cast<std::size_t>(y) * (rowBytes + 1) + 1;
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch);
        switch (kind_) {
            case Kind::Palette:
                for (int x = 0; x < width_; ++x) dst[x] = palette_[src[x]];
                break;
            case Kind::Rgb:
                // The bytes 1, 2, 3 become 0xFF010203.
                for (int x = 0; x < width_; ++x, src += 3)
                    dst[x] = 0xFF000000u | (std::uint32_t(src[0]) << 16) | (std::uint32_t(src[1]) << 8) | src[2];
                break;
            case Kind::Rgba:
                // Alpha moves from the last byte to the top of the word; the colours are not
                // multiplied by it.
                for (int x = 0; x < width_; ++x, src += 4)
                    dst[x] = (std::uint32_t(src[3]) << 24) | (std::uint32_t(src[0]) << 16) |
                             (std::uint32_t(src[1]) << 8) | src[2];
                break;
        }
    }
}

}  // namespace engine::sdl
