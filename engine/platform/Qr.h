#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/modules/QrModule.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

// One pixel of a picture made or read at run time, in byte order r, g, b, a.
struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The QR writer and reader (zxing-cpp, in a module loaded at the first code
// drawn or read: QrCodec).  Without the module nothing is drawn or read, and
// the reason is logged and given to the caller.
class Qr {
public:
    // Quiet zone around the code, in modules.
    static constexpr int kMargin = 2;
    // Error correction: level M (about 15 % of the code may be lost), which
    // still holds a stored hero's payload at a size a camera reads easily.
    static constexpr int kEccLevel = 4;  // zxing's 0..8 scale: 4 is level M
    // The largest picture the reader looks at (each side, in pixels).
    static constexpr int kMaxSide = 8192;

    // The code of text as exactly width x height pixels (black modules on
    // white, rows from the top).  Nothing when it cannot be drawn: a text over
    // the capacity of the largest code, or a size too small for it; why says so.
    static std::optional<std::vector<Rgba32>> Encode(const std::string& text, int width, int height,
                                                     std::string* why = nullptr);
    // The text of the first QR code in the picture (RGBA bytes, rows from the
    // top, width x height x 4 of them); nothing when none is found or the
    // picture is empty, too large or shorter than its size says.
    static std::optional<std::string> Decode(const std::uint8_t* rgba, std::size_t bytes, int width, int height);
    static std::optional<std::string> Decode(const std::vector<Rgba32>& pixels, int width, int height);
};

// The module behind Qr, opened on the first call (any thread).  The game
// uses one for the whole process (Shared(): the game's own module); another
// can be pointed at a library of another name or path.
class QrCodec {
public:
    static const char* const kLibrary;
    explicit QrCodec(const char* library, std::vector<std::string> otherPlaces = {});

    // As Qr::Encode and Qr::Decode.
    std::optional<std::vector<Rgba32>> Encode(const std::string& text, int width, int height,
                                              std::string* why = nullptr);
    std::optional<std::string> Decode(const std::uint8_t* rgba, std::size_t bytes, int width, int height);

    static QrCodec& Shared();

private:
    // Loads and binds the module once; false with the reason when it cannot.
    bool Ready(std::string* why);

    SharedLibrary library_;
    std::once_flag bound_;
    decltype(&quorbant_qr_encode) encode_ = nullptr;
    decltype(&quorbant_qr_decode) decode_ = nullptr;
    std::string wrongVersion_;
};

}  // namespace engine
