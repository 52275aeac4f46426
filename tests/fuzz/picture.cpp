// Camera and gallery pictures: the bytes are a PNG or JPEG file read through
// PictureFile::Load.  A picture that loads is within the caps and whole; one
// whose header claims more is refused before it is decoded (the fuzzer's
// memory limit catches a decode that allocates for it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/platform/PictureFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_dir;

engine::Texture Checkers(int w, int h) {
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                t.rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = ((x / 4 + y / 4) % 2) ? 255 : (c == 3 ? 255 : 0);
    return t;
}

void WriteSeeds() {
    const std::string png = g_dir + "/seed.png";
    fuzz::Check(engine::PictureFile::SavePng(Checkers(24, 16), png), "the seed picture is written");
    const std::string pngText = fuzz::ReadFile(png);
    fuzz::WriteSeed("small.png", pngText);
    // The same header claiming 100000 pixels a side.
    std::string huge = pngText;
    if (huge.size() > 24) {
        const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
        for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = static_cast<char>(side[i]);
    }
    fuzz::WriteSeed("huge-header.png", huge);
    engine::Texture t = Checkers(32, 32);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(t.rgba.data(), t.width, t.height, 32, t.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const std::string jpg = g_dir + "/seed.jpg";
    if (s && IMG_SaveJPG(s, jpg.c_str(), 80) == 0) fuzz::WriteSeed("small.jpg", fuzz::ReadFile(jpg));
    if (s) SDL_FreeSurface(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("picture");
    if (fuzz::SeedDir()) {
        WriteSeeds();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = g_dir + "/camera.png";
    fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    std::string why;
    std::optional<engine::Texture> t = engine::PictureFile::Load(path, &why);
    if (!t) {
        fuzz::Check(!why.empty(), "a refused picture says why");
        return 0;
    }
    fuzz::Check(t->width > 0 && t->height > 0 && t->width <= engine::PictureFile::kMaxSide &&
                    t->height <= engine::PictureFile::kMaxSide &&
                    static_cast<long long>(t->width) * t->height <= engine::PictureFile::kMaxPixels,
                "a loaded picture is within the caps");
    fuzz::Check(t->rgba.size() == static_cast<size_t>(t->width) * t->height * 4, "a loaded picture is whole");
    return 0;
}
