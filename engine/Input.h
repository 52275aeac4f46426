#pragma once
#include "engine/Math.h"

namespace engine {

enum class KeyCode { Escape, Return, Space, Backspace, Left, Right, Up, Down, Count };
// The device's Back key is the Escape key.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

// Polled input state for the current frame (set by the input step of the
// frame loop; cleared of presses and releases at the end of the frame).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // was released this frame
    // Button 0 is the pointer (mouse or touch).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the lower left.
    static Vector3 mousePosition();

    // Frame loop and tests.
    static void SetKey(KeyCode key, bool down);
    static void SetPointer(Vector2 position, bool down);
    static void SetPointerPosition(Vector2 position);
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
