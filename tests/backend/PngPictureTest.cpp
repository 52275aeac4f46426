/*
 * Holds PngPicture to SDL_image: where both read a picture, the two results must agree pixel for
 * pixel as ARGB words. The pictures come from the assets folder, from surfaces filled with
 * arbitrary bytes and saved by IMG_SavePNG, and from small files put together byte by byte with
 * MakePng. OwnPixels and LibraryPixels bring the two sides to the same tightly packed rows, so
 * comparing the vectors is enough. Where the reader declines a picture, the tests check the
 * refusal instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/PngPicture.h"
#include "tests/backend/LibraryPixels.h"

using engine::sdl::PngPicture;
using testing_pixels::LibraryPixels;

namespace {

// The pitch handed over is exactly four bytes a pixel, so rows lie without padding, as
// LibraryPixels lays them.
std::vector<std::uint32_t> OwnPixels(const PngPicture& png) {
    std::vector<std::uint32_t> px(static_cast<size_t>(png.Width()) * png.Height());
    png.WriteArgb(px.data(), png.Width() * 4);
    return px;
}

// Opacity judged by what the format can hold, not by the pixels: an RGBA surface counts as
// translucent even if each alpha in it is 255. With a palette, one entry below 255 is enough, used
// or not.
bool OpaqueByFormat(const SDL_Surface* s) {
    if (s->format->palette) {
        for (int i = 0; i < s->format->palette->ncolors; ++i)
            if (s->format->palette->colors[i].a != 255) return false;
        return true;
    }
    return s->format->Amask == 0;
}

// Highest byte first, as PNG stores its numbers: 13 becomes 00 00 00 0D.
void Put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
}

// The length counts the body alone, while the check sum covers the four type letters as well,
// hence the joined string.
void Chunk(std::string& out, const char* type, const std::string& body) {
    Put32(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    Put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// A small PNG: IHDR fields, a palette and transparency when given, and raw
// rows (each with its filter byte) deflated into one IDAT.
std::string MakePng(int w, int h, int depth, int colour, int interlace, const std::string& palette,
                    const std::string& transparency, const std::string& rows) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(w));
    Put32(ihdr, static_cast<std::uint32_t>(h));
    // The two zeros are the compression and filter methods, the sole values PNG defines for them.
    ihdr += {static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)};
    Chunk(png, "IHDR", ihdr);
    // PNG wants the palette before the transparency and both before the image data, so the order
    // of these calls matters.
    if (!palette.empty()) Chunk(png, "PLTE", palette);
    if (!transparency.empty()) Chunk(png, "tRNS", transparency);
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::string z(libdeflate_zlib_compress_bound(c, rows.size()), '\0');
    // The buffer starts at the worst-case size and is cut to what was really written; bytes left
    // over would end up in the IDAT chunk.
    z.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), z.data(), z.size()));
    libdeflate_free_compressor(c);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

}  // namespace

// Every shipped picture the reader takes gives SDL_image's pixels and
// opacity; the ones it leaves are of the kinds left to SDL_image.
TEST(PngPicture, ShippedPicturesReadAsSdlImageReadsThem) {
    const std::filesystem::path dir = std::filesystem::path(QUORBANT_SOURCE_DIR) / "assets/Resources";
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        const auto png = PngPicture::Read(path);
        if (png) {
            ++read;
            EXPECT_EQ(png->Width(), loaded->w);
            EXPECT_EQ(png->Height(), loaded->h);
            EXPECT_EQ(png->Opaque(), OpaqueByFormat(loaded));
            EXPECT_TRUE(OwnPixels(*png) == LibraryPixels(loaded));
        } else {
            // Left to SDL_image: a key colour, or fewer than 8 bits a pixel in the file.
            const bool fewerBits = [&] {
                // The bit depth is byte 24 of a PNG: 8 of signature, 4 of length, 4 of type, then
                // width and height at 4 each. If the file can't be read the answer is false, and
                // then only a key colour excuses the refusal.
                FILE* f = std::fopen(path.c_str(), "rb");
                unsigned char head[26] = {};
                const bool ok = f && std::fread(head, 1, sizeof head, f) == sizeof head;
                if (f) std::fclose(f);
                return ok && head[24] < 8;
            }();
            EXPECT_TRUE(SDL_HasColorKey(loaded) || fewerBits) << "left to SDL_image for no reason";
        }
        SDL_FreeSurface(loaded);
    }
    // Without this the test would pass even if the reader declined every picture.
    EXPECT_GT(read, 0);
}

// Pictures SDL_image writes without a palette: RGB and RGBA.
TEST(PngPicture, RgbAndRgbaPicturesReadAsSdlImageReadsThem) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("quorbant-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, format);
        // A fixed seed, so each run and both formats start from the same sequence. The unsigned
        // product wraps, and the byte is taken from bits 16 to 23. The fill runs over the whole
        // pitch, alpha bytes included.
        std::uint32_t v = 99;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->pitch; ++x)
                static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x] = static_cast<std::uint8_t>((v = v * 1103515245 + 12345) >> 16);
        const std::string path = (dir / "p.png").string();
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        const auto png = PngPicture::Read(path);
        ASSERT_TRUE(png && loaded);
        EXPECT_EQ(png->Opaque(), format == SDL_PIXELFORMAT_RGB24);
        EXPECT_TRUE(OwnPixels(*png) == LibraryPixels(loaded));
        SDL_FreeSurface(loaded);
    }
    std::filesystem::remove_all(dir);
}

// Each filter, and transparency on part of the palette, against SDL_image;
// then the pictures the reader must leave to SDL_image.
TEST(PngPicture, FiltersAndRefusals) {
    // Four colours, so the valid indices are 0 to 3.
    const std::string palette = std::string("\x10\x20\x30\xF0\xE0\xD0\x01\x02\x03\x80\x81\x82", 12);
    std::string rows;  // RGB, two pixels a row: filters 0 to 4, one a row, over arbitrary bytes
    // The row number doubles as the filter byte. Two RGB pixels make six bytes, so a row is seven
    // bytes long.
    for (int y = 0; y < 5; ++y) {
        rows.push_back(static_cast<char>(y));
        for (int x = 0; x < 6; ++x) rows.push_back(static_cast<char>(x * 71 + y * 37));
    }
    const auto dir = std::filesystem::temp_directory_path() / ("quorbant-png-f-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each call overwrites the same file. The surface returned belongs to the caller, who frees
    // it.
    auto both = [&](const std::string& bytes) {
        const std::string path = (dir / "f.png").string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return std::make_pair(PngPicture::Read(path), IMG_Load(path.c_str()));
    };
    std::string plain;  // palette rows without a filter, every index used
    for (int y = 0; y < 5; ++y) {
        plain.push_back(0);
        // Row 0 holds 0 1 2 3 0 1, and each later row is shifted by one.
        for (int x = 0; x < 6; ++x) plain.push_back(static_cast<char>((x + y) % 4));
    }
    // The transparency of the second case gives alphas to three of the four colours; the last has
    // none and stays opaque. Its length is passed because the string ends in a zero byte.
    struct Taken {
        const char* name;
        std::string bytes;
    } taken[] = {
        {"palette, filter 0", MakePng(6, 5, 8, 3, 0, palette, "", plain)},
        {"palette, partly translucent", MakePng(6, 5, 8, 3, 0, palette, std::string("\x80\xFF\x00", 3), plain)},
        {"rgb, filters 0 to 4", MakePng(2, 5, 8, 2, 0, "", "", rows)},
    };
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.name);
        auto [png, loaded] = both(t.bytes);
        ASSERT_TRUE(png && loaded) << IMG_GetError();
        EXPECT_TRUE(OwnPixels(*png) == LibraryPixels(loaded));
        SDL_FreeSurface(loaded);
    }
    std::string broken = MakePng(6, 5, 8, 3, 0, palette, "", plain);
    // The last 16 bytes are the IDAT check sum (4) and the IEND chunk (12), so this hits the final
    // four bytes of the compressed data.
    broken[broken.size() - 20] ^= 0x40;  // inside IDAT: its check sum fails
    std::string pastPalette = plain;
    // Byte 0 is the filter, so this is the third pixel of the first row.
    pastPalette[3] = 9;
    // Sizes are chosen so the rows still fit the header: 12 pixels at four bits are six bytes, as
    // in plain, and one pixel of three 16-bit channels plus its filter byte is 7, times 5 rows 35.
    // The cut at 60 falls three bytes into the IDAT chunk: 8 of signature, 25 of IHDR and 24 of
    // PLTE come to 57.
    struct Refused {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"a key colour", MakePng(6, 5, 8, 3, 0, palette, std::string("\xFF\x00\xFF", 3), plain)},
        {"interlaced", MakePng(6, 5, 8, 3, 1, palette, "", plain)},
        {"four bits a pixel", MakePng(12, 5, 4, 3, 0, palette, "", plain)},
        {"grey", MakePng(6, 5, 8, 0, 0, "", "", plain)},
        {"16 bits a channel", MakePng(1, 5, 16, 2, 0, "", "", std::string(35, '\0'))},
        {"an index past the palette", MakePng(6, 5, 8, 3, 0, palette, "", pastPalette)},
        {"a damaged chunk", broken},
        {"cut short", MakePng(6, 5, 8, 3, 0, palette, "", plain).substr(0, 60)},
        {"not a PNG", "GIF89a........"},
        {"a bad filter", MakePng(6, 5, 8, 3, 0, palette, "", std::string(1, '\x07') + plain.substr(1))},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(PngPicture::FromBytes(r.bytes).has_value());
    }
    std::filesystem::remove_all(dir);
}
