/*
 * Opens the game font on demand and caches one handle for each size and weight. Get goes through
 * Ready, which makes a single attempt to start SDL_ttf and locate the file; the outcome stands for
 * the object's life. The handles belong to this object and are closed with it, so callers must not
 * close them.
 */
#include "engine/sdl/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/sdl/FontFile.h"

namespace engine::sdl {

Fonts::~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool Fonts::Ready() {
    if (tried_) return ready_;
    // Set before the attempt, so a failure is neither retried nor logged again on later calls.
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font renderer: ") + TTF_GetError();
        Log::Error(error_);
        return false;
    }
    const FontFile& file = FontFile::Find();
    if (file.path.empty()) {
        error_ = file.error;
        Log::Error(error_);
        return false;
    }
    TTF_Font* probe = TTF_OpenFontIndex(file.path.c_str(), 28, file.index);
    if (!probe) {
        error_ = "cannot open the font " + file.path + ": " + TTF_GetError();
        Log::Error(error_);
        return false;
    }
    // The handle opened to test the file is kept as the regular 28 pixel font.
    fonts_[{28, false}] = probe;
    ready_ = true;
    return true;
}

TTF_Font* Fonts::Get(int size, bool bold) {
    if (!Ready()) return nullptr;
    // Clamping comes before the lookup, so sizes 1 and 4 share one entry.
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontFile& file = FontFile::Find();
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font) return nullptr;
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

}  // namespace engine::sdl
