// Draws a text into an RGBA picture and reads one back, through C calls that share no state.
// Exceptions from the ZXing writer and reader end as a return of 0, and text goes out through the
// caller's sink. The macro stands before the ZXing headers because they test it to choose the
// string type.
#define ZX_USE_UTF8 1
#include "engine/modules/QrModule.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>

#include <exception>
#include <string>

extern "C" {

__attribute__((visibility("default"))) int quorbant_qr_version() { return kQrModuleVersion; }

__attribute__((visibility("default"))) int quorbant_qr_encode(const char* text, std::size_t length, int width,
                                                              int height, int margin, int ecc, std::uint8_t* rgba,
                                                              QrTextSink why, void* context) {
    auto fail = [&](const std::string& reason) {
        // The reason lives only for this call, so the sink must copy what it keeps.
        if (why) why(context, reason.data(), reason.size());
        return 0;
    };
    ZXing::BitMatrix matrix;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(margin);
        writer.setEccLevel(ecc);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        matrix = writer.encode(std::string(text, length), width, height);
    } catch (const std::exception& e) {
        return fail(std::string("the QR writer refused the text: ") + e.what());
    } catch (...) {
        return fail("the QR writer refused the text");
    }
    const int mw = matrix.width(), mh = matrix.height();
    if (mw <= 0 || mh <= 0) return fail("the QR writer made an empty code");
    // The writer centres the code in the asked size; a code larger than
    // that size is scaled down into it, so the picture is always the size asked.
    for (int y = 0; y < height; ++y) {
        // Nearest module by integer scaling, multiplied first in 64 bits: with mh 50 and height
        // 100, y 99 gives 49, so my stays below mh.
        const int my = static_cast<int>(static_cast<long long>(y) * mh / height);
        for (int x = 0; x < width; ++x) {
            const int mx = static_cast<int>(static_cast<long long>(x) * mw / width);
            const std::uint8_t v = matrix.get(mx, my) ? 0 : 255;
            // Rows are packed without padding; the cast widens the offset before it is multiplied.
            std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return 1;
}

__attribute__((visibility("default"))) int quorbant_qr_decode(const std::uint8_t* rgba, int width, int height,
                                                              QrTextSink found, void* context) {
    try {
        // RGBX ignores the fourth byte, so transparency has no effect on reading.
        ZXing::ImageView image(rgba, width, height, ZXing::ImageFormat::RGBX);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const ZXing::Result result = ZXing::ReadBarcode(image, hints);
        if (!result.isValid()) return 0;
        const std::string text = result.text();
        if (found) found(context, text.data(), text.size());
        return 1;
    } catch (...) {
        // Also reached when found throws, so 0 can follow a text already handed over.
        return 0;
    }
}
}
