/*
 * Holds the process-wide frame clock, the quit flag and the screen size in plain file-level
 * variables; Advance moves the clock, and the getters then report the same values until its next
 * call.
 */
#include "engine/Time.h"

namespace engine {
namespace {
float g_delta = 0, g_unscaled = 0, g_time = 0, g_scale = 1;
int g_frames = 0;
int g_targetFps = -1;
bool g_quit = false;
int g_width = 1920, g_height = 1080;
}  // namespace

float Time::deltaTime() { return g_delta; }
float Time::unscaledDeltaTime() { return g_unscaled; }
float Time::time() { return g_time; }
int Time::frameCount() { return g_frames; }
float Time::timeScale() { return g_scale; }
void Time::SetTimeScale(float scale) { g_scale = scale < 0 ? 0 : scale; }

void Time::Advance(float unscaledSeconds) {
    g_unscaled = unscaledSeconds;
    // Uses the scale in force at this call: at 0.5 a step of 0.02 s adds 0.01 s, and at 0 game
    // time stands still while frames still count.
    g_delta = unscaledSeconds * g_scale;
    g_time += g_delta;
    ++g_frames;
}

void Time::Reset() {
    g_delta = g_unscaled = g_time = 0;
    g_scale = 1;
    g_frames = 0;
}

int Application::targetFrameRate() { return g_targetFps; }
void Application::SetTargetFrameRate(int fps) { g_targetFps = fps; }
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}

}  // namespace engine
