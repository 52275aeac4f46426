#pragma once
#include <optional>
#include <string>

#include "engine/ui/Image.h"

namespace engine {

// Pictures on disk as run-time textures (RGBA, rows from the top).
class PictureFile {
public:
    // The largest picture read: each side in pixels, all its pixels (a
    // 12-megapixel photo, 48 MB decoded), and the largest file.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 3072;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG or JPEG file's header gives, without decoding it; nothing
    // (why says so) when it is not a PNG or JPEG file.
    static std::optional<Size> ReadSize(const std::string& path, std::string* why = nullptr);
    // A PNG or JPEG file; nothing (why says so) when it is missing, too large
    // or not a picture.  The header is read first: a picture over the caps is
    // refused before any of it is decoded.  Safe off the main thread.
    static std::optional<Texture> Load(const std::string& path, std::string* why = nullptr);
    // Writes a PNG through a temporary file renamed into place.
    static bool SavePng(const Texture& texture, const std::string& path, std::string* why = nullptr);
    // True for a name ending in .png, .jpg or .jpeg (any case).
    static bool IsPictureName(const std::string& name);
};

}  // namespace engine
