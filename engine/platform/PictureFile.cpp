#include "engine/platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"

namespace engine {
namespace {

bool Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool PictureFile::IsPictureName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto ends = [&](const char* ext) {
        const size_t n = std::strlen(ext);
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
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        Fail(why, path + " is larger than " + Files::SizeText(kMaxBytes));
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Fail(why, path + ": " + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        SDL_FreeSurface(loaded);
        Fail(why, path + ": the picture is larger than " + std::to_string(kMaxSide) + " pixels a side");
        return std::nullopt;
    }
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(texture.rgba.data()), texture.width, texture.height, 32, texture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(why, SDL_GetError());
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
