// Turns text into a QR picture and reads one back, with ZXing doing the coding. Encode resamples
// the writer's bit matrix to exactly the asked size, and both Decode overloads end in the raw byte
// one, which checks the sizes before ZXing sees the pointer. ZXing's exceptions are caught here
// and become an empty result. The macro has to be defined before the ZXing headers are included.
#define ZX_USE_UTF8 1
#include "engine/platform/Qr.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>

#include <exception>

namespace engine {

std::optional<std::vector<Rgba32>> Qr::Encode(const std::string& text, int width, int height, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<Rgba32>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return fail("bad picture size");
    ZXing::BitMatrix matrix;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(kMargin);
        writer.setEccLevel(kEccLevel);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        matrix = writer.encode(text, width, height);
    } catch (const std::exception& e) {
        return fail(std::string("the QR writer refused the text: ") + e.what());
    }
    const int mw = matrix.width(), mh = matrix.height();
    if (mw <= 0 || mh <= 0) return fail("the QR writer made an empty code");
    // The writer centres the code in the asked size; a code larger than
    // that size is scaled down into it, so the picture is always the size asked.
    std::vector<Rgba32> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Nearest sampling: a matrix 29 high drawn 20 high maps y = 19 to 19 * 29 / 20 = 27,
        // always below mh. When the sizes agree, my equals y. The long long keeps the product from
        // overflowing.
        const int my = static_cast<int>(static_cast<long long>(y) * mh / height);
        for (int x = 0; x < width; ++x) {
            const int mx = static_cast<int>(static_cast<long long>(x) * mw / width);
            // A set bit is a dark module, so it becomes 0 and the rest white.
            const std::uint8_t v = matrix.get(mx, my) ? 0 : 255;
            out[static_cast<size_t>(y) * width + x] = Rgba32{v, v, v, 255};
        }
    }
    return out;
}

std::optional<std::string> Qr::Decode(const std::uint8_t* rgba, std::size_t bytes, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    // The buffer may be longer than the picture but not shorter, since ZXing trusts the width and
    // height it is given.
    if (bytes < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
    try {
        // RGBX makes the reader skip the fourth byte, so alpha has no influence on decoding.
        ZXing::ImageView image(rgba, width, height, ZXing::ImageFormat::RGBX);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const ZXing::Result result = ZXing::ReadBarcode(image, hints);
        if (!result.isValid()) return std::nullopt;
        return result.text();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> Qr::Decode(const std::vector<Rgba32>& pixels, int width, int height) {
    // The overload below reads the pixels as raw bytes, four to each, which holds only while the
    // struct has no padding.
    static_assert(sizeof(Rgba32) == 4);
    return Decode(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4, width, height);
}

}  // namespace engine
