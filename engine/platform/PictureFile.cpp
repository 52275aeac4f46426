/*
 * Reads PNG and JPEG files into RGBA textures and writes textures as PNG. Load() goes from cheap
 * checks to costly ones: file type and size, then the header through ReadSize(), then the limits,
 * and only then the SDL_image decode. SavePng() writes to a temporary path and commits it at the
 * end. Failures return an empty result or false, with the reason in the optional why.
 */
#include "engine/platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"

namespace engine {
namespace {

// Returns false so that SavePng() can report and leave in one statement; the functions that return
// an optional ignore the value. A null why drops the reason.
bool Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// True when the first bytes are those of a PNG or a JPEG file.
bool PngOrJpeg(const std::string& path) {
    unsigned char head[8] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A short file gives a small n, and the length tests keep the unread zero bytes of head out of
    // the decision.
    if (n >= 8 && std::memcmp(head, png, 8) == 0) return true;
    return n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

}  // namespace

std::optional<PictureFile::Size> PictureFile::ReadSize(const std::string& path, std::string* why) {
    // stb_image also understands other formats, so the signature is tested first to keep those
    // out.
    if (!PngOrJpeg(path)) {
        Fail(why, path + " is not a PNG or JPEG picture");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        Fail(why, path + ": the picture's header cannot be read or claims too large a picture" + (reason ? std::string(" (") + reason + ")" : ""));
        return std::nullopt;
    }
    return Size{w, h};
}

bool PictureFile::IsPictureName(const std::string& name) {
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto ends = [&](const char* ext) {
        const size_t n = std::strlen(ext);
        // The strict comparison asks for at least one character before the extension: "a.PNG"
        // passes with 5 > 4, while ".png" alone does not.
        return lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0;
    };
    return ends(".png") || ends(".jpg") || ends(".jpeg");
}

std::optional<Texture> PictureFile::Load(const std::string& path, std::string* why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail(why, path + " is not a picture file");
        return std::nullopt;
    }
    // On an error file_size returns the largest value of its type, so a file whose size cannot be
    // read is refused here too.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        Fail(why, path + " is larger than " + Files::SizeText(kMaxBytes));
        return std::nullopt;
    }
    // The header first: a few hundred bytes can claim a picture of gigabytes,
    // and decoding it would allocate them.
    const std::optional<Size> size = ReadSize(path, why);
    if (!size) return std::nullopt;
    const std::string sizeText = std::to_string(size->width) + "x" + std::to_string(size->height);
    if (size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide) {
        Fail(why, path + ": the picture (" + sizeText + ") is larger than " + std::to_string(kMaxSide) +
                      " pixels a side; not decoded");
        return std::nullopt;
    }
    // The side limit alone is not enough: 8192x8192 passes it but has 67108864 pixels, over the
    // 12582912 allowed. 8192x1536 is exactly at the limit and passes.
    if (static_cast<long long>(size->width) * size->height > kMaxPixels) {
        Fail(why, path + ": the picture (" + sizeText + ") has more than " + std::to_string(kMaxPixels) +
                      " pixels; not decoded");
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Fail(why, path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // The limits were applied to the header's numbers, so they hold for the decoded picture only
    // when both sizes agree.
    if (loaded->w != size->width || loaded->h != size->height) {
        // The decoder read another size than the header said: not trusted.
        SDL_FreeSurface(loaded);
        Fail(why, path + ": the picture's size differs from its header");
        return std::nullopt;
    }
    // RGBA32 means the byte order r, g, b, a on any machine. The conversion makes a new surface,
    // so the decoded one is freed at once, whether or not this worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Fail(why, path + ": " + SDL_GetError());
        return std::nullopt;
    }
    Texture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: at width 3 the texture takes 12 bytes
    // a row, while pitch may be larger.
    for (int y = 0; y < t.height; ++y)
        std::memcpy(t.rgba.data() + static_cast<size_t>(y) * t.width * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(t.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

bool PictureFile::SavePng(const Texture& texture, const std::string& path, std::string* why) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<size_t>(texture.width) * texture.height * 4)
        return Fail(why, "an empty picture");
    // The surface borrows the texture's pixels without copying them, so the texture must outlive
    // it; freeing the surface leaves them alone. Rows are packed, hence a pitch of width * 4.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(texture.rgba.data()), texture.width, texture.height, 32, texture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(why, SDL_GetError());
    // The picture goes to a second path, so a failed write does not touch a file already at path.
    // CommitTemp() is given only the final path, so the temporary name has to come from
    // TempPathFor() with that same path.
    const std::string temp = Files::TempPathFor(path);
    const int rc = IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        std::remove(temp.c_str());
        return Fail(why, std::string("cannot write ") + path + ": " + IMG_GetError());
    }
    std::string reason;
    if (!Files::CommitTemp(path, &reason)) {
        std::remove(temp.c_str());
        return Fail(why, reason);
    }
    return true;
}

}  // namespace engine
