/*
 * Holds the input state in file-level variables shared by all callers. The setters turn changes of
 * state into press and release flags, which the getters report until EndFrame clears them; held
 * keys stay held.
 */
#include "engine/Input.h"

namespace engine {
namespace {
constexpr int kKeys = int(KeyCode::Count);
bool g_held[kKeys], g_down[kKeys], g_up[kKeys];
bool g_mouse = false, g_mouseDown = false, g_mouseUp = false;
Vector2 g_mousePos;
}  // namespace

bool Input::GetKey(KeyCode k) { return g_held[int(k)]; }
bool Input::GetKeyDown(KeyCode k) { return g_down[int(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g_up[int(k)]; }
bool Input::GetMouseButton(int b) { return b == 0 && g_mouse; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && g_mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g_mouseUp; }
Vector3 Input::mousePosition() { return {g_mousePos.x, g_mousePos.y, 0}; }

// Only a change sets a flag, so repeating down for a held key makes no new press. A press and
// release within one frame leaves both flags set and g_held false.
void Input::SetKey(KeyCode k, bool down) {
    int i = int(k);
    if (down && !g_held[i]) g_down[i] = true;
    if (!down && g_held[i]) g_up[i] = true;
    g_held[i] = down;
}

void Input::SetPointer(Vector2 p, bool down) {
    g_mousePos = p;
    if (down && !g_mouse) g_mouseDown = true;
    if (!down && g_mouse) g_mouseUp = true;
    g_mouse = down;
}

void Input::SetPointerPosition(Vector2 p) { g_mousePos = p; }

void Input::EndFrame() {
    for (int i = 0; i < kKeys; ++i) g_down[i] = g_up[i] = false;
    g_mouseDown = g_mouseUp = false;
}

void Input::Reset() {
    for (int i = 0; i < kKeys; ++i) g_held[i] = g_down[i] = g_up[i] = false;
    g_mouse = g_mouseDown = g_mouseUp = false;
    g_mousePos = {};
}

}  // namespace engine
