// The game's own PNG reading against SDL_image's: any file the own reader
// takes must be one SDL_image reads too, with the same size and, converted
// to ARGB8888, the same pixels.  Whatever the own reader refuses goes to
// SDL_image in the game, so a refusal is always fine.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/PngPicture.h"
#include "tests/backend/LibraryPixels.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void WriteSeeds() {
    // Shipped palette pictures, with and without transparency.
    for (const char* name : {"Resources/Image/fx_star.png", "Resources/Ui/flag1.png", "Resources/Ui/card_bg1.png"}) {
        const std::string text = fuzz::ReadFile(fuzz::SourceDir() + "/assets/" + name);
        fuzz::WriteSeed(std::string(std::strrchr(name, '/') + 1), text);
    }
    // RGB and RGBA pictures as SDL_image writes them.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 19, 11, 32, format);
        if (!s) continue;
        auto* bytes = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->pitch; ++x) bytes[y * s->pitch + x] = static_cast<std::uint8_t>(x * 7 + y * 13);
        const std::string path = fuzz::ScratchDir("png") + "/seed.png";
        if (IMG_SavePNG(s, path.c_str()) == 0)
            fuzz::WriteSeed(format == SDL_PIXELFORMAT_RGB24 ? "rgb.png" : "rgba.png", fuzz::ReadFile(path));
        SDL_FreeSurface(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    if (fuzz::SeedDir()) {
        WriteSeeds();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::sdl::PngPicture> own = engine::sdl::PngPicture::FromBytes(bytes);
    if (!own) return 0;
    fuzz::Check(own->Width() > 0 && own->Height() > 0, "a taken picture has a size");
    // A taken picture whose rows are too large for this run is not compared.
    if (static_cast<long long>(own->Width()) * own->Height() > 4'000'000) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    fuzz::Check(loaded != nullptr, "a picture the own reader takes, SDL_image reads too");
    fuzz::Check(loaded->w == own->Width() && loaded->h == own->Height(), "both readers give the same size");
    std::vector<std::uint32_t> mine(static_cast<size_t>(own->Width()) * own->Height());
    own->WriteArgb(mine.data(), own->Width() * 4);
    const std::vector<std::uint32_t> theirs = testing_pixels::LibraryPixels(loaded);
    SDL_FreeSurface(loaded);
    fuzz::Check(mine == theirs, "both readers give the same pixels");
    return 0;
}
