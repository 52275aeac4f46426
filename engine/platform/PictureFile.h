#pragma once
#include <optional>
#include <string>

#include "engine/ui/Image.h"

namespace engine {

// Pictures on disk as run-time textures (RGBA, rows from the top).
class PictureFile {
public:
    // The largest picture read, each side in pixels, and the largest file.
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // A PNG or JPEG file; nothing (why says so) when it is missing, too
    // large or not a picture.
    static std::optional<Texture> Load(const std::string& path, std::string* why = nullptr);
    // Writes a PNG through a temporary file renamed into place.
    static bool SavePng(const Texture& texture, const std::string& path, std::string* why = nullptr);
    // True for a name ending in .png, .jpg or .jpeg (any case).
    static bool IsPictureName(const std::string& name);
};

}  // namespace engine
