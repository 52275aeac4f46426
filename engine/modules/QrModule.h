#pragma once
// The QR writer and reader as a module of the game's own (libquorbant_qr.so),
// loaded on first use by engine/platform/Qr.cpp: the module links zxing-cpp,
// so the game's start maps neither.  Plain C calls, so no exception and no
// C++ object crosses between the two.
#include <cstddef>
#include <cstdint>

extern "C" {

// Bumped whenever a call below changes; the loader refuses another number.
constexpr int kQrModuleVersion = 1;
int quorbant_qr_version();

// Hands a text (or a reason) back to the caller.
using QrTextSink = void (*)(void* context, const char* text, std::size_t length);

// The code of text as width x height RGBA pixels into `rgba` (that many
// times 4 bytes), modules black on white with `margin` modules of quiet zone
// and zxing's error-correction level `ecc` (0..8); 1 when drawn, else 0 with
// the reason given to `why`.
int quorbant_qr_encode(const char* text, std::size_t length, int width, int height, int margin, int ecc,
                       std::uint8_t* rgba, QrTextSink why, void* context);

// The text of the first QR code in an RGBA picture (rows from the top) to
// `found`; 1 when one was read, else 0.
int quorbant_qr_decode(const std::uint8_t* rgba, int width, int height, QrTextSink found, void* context);
}
