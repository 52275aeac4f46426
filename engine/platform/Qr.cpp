/*
 * Draws and reads QR codes through a module loaded on first use. The static Qr functions forward
 * to the shared QrCodec, which checks the picture's size, calls Ready() to load and bind the
 * module once, and then calls it through encode_ and decode_. The module hands text back through
 * the Append callback, an error reason when encoding and the decoded text when decoding.
 */
#include "engine/platform/Qr.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/modules/QrModule.h"

namespace engine {
namespace {

// context is the std::string to fill, and a call replaces what it held. The length is passed
// along, so the text needs no terminating zero.
void Append(void* context, const char* text, std::size_t length) {
    static_cast<std::string*>(context)->assign(text, length);
}

}  // namespace

const char* const QrCodec::kLibrary = "libquorbant_qr.so";

QrCodec::QrCodec(const char* library, std::vector<std::string> otherPlaces)
    : library_(library, "QR codes", std::move(otherPlaces)) {}

QrCodec& QrCodec::Shared() {
    // On the usual library path (an installed game), else in the build's
    // module folder.
    static QrCodec codec(kLibrary, {std::string(QUORBANT_MODULE_DIR) + "/" + kLibrary});
    return codec;
}

bool QrCodec::Ready(std::string* why) {
    // Threads that arrive during the first attempt wait for it to end, and afterwards the members
    // set here are only read. A failed attempt is not repeated.
    std::call_once(bound_, [this] {
        if (!library_.Load()) return;
        decltype(&quorbant_qr_version) version = nullptr;
        if (!library_.Bind(version, "quorbant_qr_version") || !library_.Bind(encode_, "quorbant_qr_encode") ||
            !library_.Bind(decode_, "quorbant_qr_decode")) {
            // encode_ may already be bound when decode_ fails. Clearing both keeps the rule that
            // they are either both set or both null.
            encode_ = nullptr;
            decode_ = nullptr;
            return;
        }
        // Checked before encode_ or decode_ is ever called, since a module of another version may
        // expect different arguments.
        if (version() != kQrModuleVersion) {
            wrongVersion_ = library_.Name() + " is of another build (calls version " + std::to_string(version()) +
                            ", this game needs " + std::to_string(kQrModuleVersion) + ")";
            Log::Error(wrongVersion_);
            encode_ = nullptr;
            decode_ = nullptr;
        }
    });
    if (encode_ && decode_) return true;
    if (why) *why = "no QR library (" + (wrongVersion_.empty() ? library_.Error() : wrongVersion_) + ")";
    return false;
}

std::optional<std::vector<Rgba32>> QrCodec::Encode(const std::string& text, int width, int height, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<Rgba32>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Tested before Ready(), so a bad size does not load the module.
    if (width <= 0 || height <= 0 || width > Qr::kMaxSide || height > Qr::kMaxSide) return fail("bad picture size");
    std::string reason;
    if (!Ready(&reason)) return fail(reason);
    static_assert(sizeof(Rgba32) == 4);
    // The module writes straight into this buffer, which must hold every pixel: 256x256 gives
    // 65536 elements, or 262144 bytes.
    std::vector<Rgba32> out(static_cast<size_t>(width) * height);
    if (!encode_(text.data(), text.size(), width, height, Qr::kMargin, Qr::kEccLevel,
                 reinterpret_cast<std::uint8_t*>(out.data()), &Append, &reason))
        return fail(reason);
    return out;
}

std::optional<std::string> QrCodec::Decode(const std::uint8_t* rgba, std::size_t bytes, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > Qr::kMaxSide || height > Qr::kMaxSide) return std::nullopt;
    // Keeps the module from reading past the end of the buffer: 100x50 needs 20000 bytes. Extra
    // bytes are accepted. The cast comes first so that the product is computed as size_t.
    if (bytes < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
    if (!Ready(nullptr)) return std::nullopt;
    std::string text;
    if (!decode_(rgba, width, height, &Append, &text)) return std::nullopt;
    return text;
}

std::optional<std::vector<Rgba32>> Qr::Encode(const std::string& text, int width, int height, std::string* why) {
    return QrCodec::Shared().Encode(text, width, height, why);
}

std::optional<std::string> Qr::Decode(const std::uint8_t* rgba, std::size_t bytes, int width, int height) {
    return QrCodec::Shared().Decode(rgba, bytes, width, height);
}

std::optional<std::string> Qr::Decode(const std::vector<Rgba32>& pixels, int width, int height) {
    // The cast below treats the pixels as plain bytes, four for each, which holds only while the
    // struct has no padding.
    static_assert(sizeof(Rgba32) == 4);
    return Decode(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4, width, height);
}

}  // namespace engine
