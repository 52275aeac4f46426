#include "engine/sdl/Fonts.h"

#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>

#include "engine/Log.h"
#include "engine/sdl/FontFile.h"

namespace engine::sdl {
namespace {

// The font file's bytes, mapped once for the whole process: each size opens
// the face from memory, so the font renderer's many small reads of its
// tables are copies, not a seek and a read of the file each.  Empty when the
// file cannot be mapped (then the sizes open the file itself).
struct MappedFont {
    const void* data = nullptr;
    std::size_t size = 0;
};

const MappedFont& Mapped(const std::string& path) {
    static const MappedFont mapped = [&] {
        MappedFont m;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return m;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED && st.st_size <= INT_MAX) m = {p, static_cast<std::size_t>(st.st_size)};
            else if (p != MAP_FAILED) ::munmap(p, static_cast<std::size_t>(st.st_size));
        }
        ::close(fd);
        return m;
    }();
    return mapped;
}

TTF_Font* Open(const FontFile& file, int size) {
    const MappedFont& m = Mapped(file.path);
    if (m.data)
        if (SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size)))
            return TTF_OpenFontIndexRW(rw, 1, size, file.index);
    return TTF_OpenFontIndex(file.path.c_str(), size, file.index);
}

}  // namespace

Fonts::~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool Fonts::Ready() {
    if (tried_) return ready_;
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
    TTF_Font* probe = Open(file, 28);
    if (!probe) {
        error_ = "cannot open the font " + file.path + ": " + TTF_GetError();
        Log::Error(error_);
        return false;
    }
    fonts_[{28, false}] = probe;
    ready_ = true;
    return true;
}

TTF_Font* Fonts::Get(int size, bool bold) {
    if (!Ready()) return nullptr;
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontFile& file = FontFile::Find();
    TTF_Font* font = Open(file, size);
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
