#pragma once

namespace engine {

// Frame time: the frame loop advances it once per frame (headless runs step
// exactly 1/60 s).
class Time {
public:
    // Seconds of the current frame (scaled by timeScale).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Seconds since the start (sum of the scaled frame times).
    static float time();
    // Frames begun so far (1 during the first frame).
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);

    // Frame loop and tests.
    static void Advance(float unscaledSeconds);
    static void Reset();

    // The fixed headless step, 1/60 s as a float.
    static constexpr float kHeadlessStep = 1.0f / 60.0f;
};

// Application-wide settings.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The game runs on a desktop; the phone-only branches stay off.
    static constexpr bool isAndroid() { return false; }
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

// The screen (window or headless surface) in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
