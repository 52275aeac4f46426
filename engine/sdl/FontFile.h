#pragma once
#include <string>

namespace engine::sdl {

// Where the game's font lives: the WenQuanYi Micro Hei collection (face 0),
// found at the package's path or through fontconfig. QUORBANT_FONT names
// another file.
struct FontFile {
    std::string path;  // empty when no font was found
    int index = 0;     // face within a collection file
    std::string error; // why nothing was found

    static const FontFile& Find();
};

}  // namespace engine::sdl
