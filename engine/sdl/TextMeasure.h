#pragma once
#include "engine/Math.h"

namespace engine {
class Text;
}

namespace engine::sdl {

// The size a text widget's text takes in canvas units at its font size:
// one line per '\n' when wrap is false, else wrapped at `width`. Cached by
// content, so asking every frame costs a lookup. (0, 0) when the font is
// missing.
Vector2 MeasureText(const Text& text, float width, bool wrap);

}  // namespace engine::sdl
