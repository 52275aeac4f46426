/*
 * Feeds hand-made SDL events to Window::Translate and checks the WindowEvents it appends, then
 * checks which size a window opens with and what happens when there is no display. Translate
 * remembers the finger that is down, so the order of the calls is part of each test. The video
 * driver is chosen through environment variables, which belong to the whole process and outlast
 * the test that sets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/App.h"
#include "engine/Time.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/Window.h"

using engine::sdl::Window;
using engine::sdl::WindowEvent;
using K = WindowEvent::Kind;

namespace {

// A window on SDL's dummy video driver (no display needed).
std::unique_ptr<Window> DummyWindow() {
    // The final 0 means no overwrite: a driver already named in the environment is kept.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::sdl::WindowOptions o;
    o.width = 400;
    o.height = 300;
    o.vsync = false;
    std::string error;
    auto w = Window::Open(o, &error);
    // EXPECT records a failure and goes on, so a null window can be returned; callers assert the
    // result before using it.
    EXPECT_TRUE(w) << error;
    return w;
}

// Motion and button data share one union in SDL_Event, so the type decides which member is filled.
// `which` names the source device; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

TEST(Window, MouseAndTouchAreOnePointer) {
    auto w = DummyWindow();
    ASSERT_TRUE(w);
    std::vector<WindowEvent> out;
    w->Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), out);
    w->Translate(Mouse(SDL_MOUSEMOTION, 15, 25), out);
    w->Translate(Mouse(SDL_MOUSEBUTTONUP, 15, 25), out);
    // SDL's mouse copies of touches are skipped; the finger counts once.
    w->Translate(Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_TOUCH_MOUSEID), out);
    w->Translate(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), out);
    w->Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8), out);  // a second finger is ignored
    w->Translate(Finger(SDL_FINGERMOTION, 0.25f, 0.5f, 7), out);
    w->Translate(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8), out);
    w->Translate(Finger(SDL_FINGERUP, 0.25f, 0.5f, 7), out);
    // Nine calls give six events: three from the mouse and three from finger 7. The touch copy and
    // the two events of finger 8 add nothing.
    ASSERT_EQ(out.size(), 6u);
    const K kinds[] = {K::PointerDown, K::PointerMove, K::PointerUp, K::PointerDown, K::PointerMove, K::PointerUp};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].kind, kinds[i]) << i;
    EXPECT_FLOAT_EQ(out[0].x, 10);
    EXPECT_FLOAT_EQ(out[0].y, 20);
    EXPECT_FLOAT_EQ(out[3].x, 200);  // finger fractions become pixels
    EXPECT_FLOAT_EQ(out[3].y, 150);
    // A quarter of the 400 pixel width.
    EXPECT_FLOAT_EQ(out[4].x, 100);
}

TEST(Window, EscapeAndAndroidBackAreTheBackKey) {
    auto w = DummyWindow();
    ASSERT_TRUE(w);
    std::vector<WindowEvent> out;
    w->Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE), out);
    w->Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE, true), out);  // auto-repeat is not a new press
    w->Translate(Key(SDL_KEYUP, SDLK_ESCAPE), out);
    w->Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK), out);
    w->Translate(Key(SDL_KEYDOWN, SDLK_a), out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    w->Translate(quit, out);
    // Six calls give four events; the auto-repeat and the letter key add nothing.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, K::Back);
    EXPECT_EQ(out[1].kind, K::BackUp);
    EXPECT_EQ(out[2].kind, K::Back);
    EXPECT_EQ(out[3].kind, K::Quit);
}

TEST(Window, ResizeReportsTheDrawingSize) {
    auto w = DummyWindow();
    ASSERT_TRUE(w);
    // The event built below carries no size, so the 640 expected at the end has to come from the
    // window itself.
    SDL_SetWindowSize(w->Handle(), 640, 360);
    std::vector<WindowEvent> out;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    w->Translate(e, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, K::Resized);
    EXPECT_EQ(out[0].width, w->Width());
    EXPECT_EQ(out[0].height, w->Height());
    EXPECT_EQ(out[0].width, 640);
}

TEST(Window, ASizeNotGivenKeepsTheWindowDefaultOneSideAtATime) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    struct Case {
        const char* args;
        std::vector<std::string> options;
        int width, height;
    };
    const Case cases[] = {
        {"none", {}, 1280, 720},
        {"width alone", {"--width", "1000"}, 1000, 720},
        {"height alone", {"--height", "600"}, 1280, 600},
        {"both", {"--width", "1000", "--height", "600"}, 1000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A new App and backend for each case keep one case's options out of the next. The backend
        // is declared last and so is destroyed before the App whose options it was given.
        engine::App app;
        std::string error;
        ASSERT_TRUE(app.ParseOptions(c.options, error)) << error;
        engine::sdl::SdlBackend backend;
        ASSERT_TRUE(backend.Init(app.options(), error)) << error;
        // Init passes the window's size on to Screen. With "--width 1000" alone that is 1000 from
        // the option and 720 from the default.
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.height);
    }
}

TEST(Window, NoScreenIsOneLine) {
    // SDL picking a screenless driver by itself, or no display named at all:
    // the window refuses with the line the program prints.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because a later change to the environment may invalidate the pointer getenv
    // returned.
    std::string keep = saved ? saved : "";
    const char* display = std::getenv("DISPLAY");
    std::string keepDisplay = display ? display : "";
    // With a driver named, SDL would not have to look for a screen, and with either display
    // variable left it could find a real one.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    auto w = Window::Open(engine::sdl::WindowOptions{}, &error);
    EXPECT_FALSE(w);
    EXPECT_EQ(error, engine::sdl::kNoDisplay);
    // Compares with the literal text, so a change in the wording of the constant fails here
    // although the check above would still pass.
    EXPECT_STREQ(engine::sdl::kNoDisplay, "no display: run with --headless, or set DISPLAY");
    // The checks above are EXPECT and not ASSERT, so a failure still reaches these lines. A
    // variable that was unset on entry is not created as an empty one.
    if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    if (display) setenv("DISPLAY", keepDisplay.c_str(), 1);
}
