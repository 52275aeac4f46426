// One offscreen frame at 1280x720 with 200 sprites and 50 texts, drawn with
// the software renderer and with SDL's OpenGL renderer (offscreen video
// driver; on this machine Mesa's llvmpipe, a CPU rasteriser). Reports
// milliseconds per frame. Each iteration finishes the frame (reads a pixel
// back) so queued GPU work is counted.
//   BM_SceneFrame*: a scene (camera, canvas, 200 sprite renderers, 50 text
//     widgets) through the scene renderer: layout pass, sorting, drawing.
//   BM_DrawCalls*: the same drawing straight on the graphics layer.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine::sdl;
using engine::Random;

namespace {

// Times one full frame of 200 pictures and 50 texts in two ways, each on a software and an
// accelerated target. Target writes the test pictures if needed and opens the offscreen renderer,
// or marks the benchmark as skipped. BM_SceneFrame builds game objects and draws them through
// SceneRenderer, while BM_DrawCalls prepares plain arrays and calls Graphics directly, so
// comparing them hints at what the scene layer costs. Both seed the random generator alike and
// draw two untimed frames before measuring.
constexpr int kWidth = 1280, kHeight = 720, kSprites = 200, kTexts = 50;
// Picture names without folder root or extension; MakeAssets writes the matching files as
// Resources/Bench/s0.png to s3.png.
const char* const kNames[] = {"Bench/s0", "Bench/s1", "Bench/s2", "Bench/s3"};
const char* const kWords[] = {"攻击", "防御 <color=#ff4040>+12</color>", "<b>暴击</b>伤害提高 30%", "生命 120/300",
                              "回合结束时获得 5 点护甲", "金币 999"};

// Round pictures (transparent corners) of the sizes the game draws, made once.
void MakeAssets() {
    // Only the writing of the pictures is limited to once per process; the assets folder is set
    // again on each call.
    static bool made = false;
    auto dir = std::filesystem::temp_directory_path() / "quorbant-bench-assets";
    engine::Files::SetAssetsDir(dir.string());
    if (made) return;
    made = true;
    std::filesystem::create_directories(dir / "Resources" / "Bench");
    for (int i = 0; i < 4; ++i) {
        // Gives sides of 64, 128, 256 and again 64 pixels for i = 0 to 3.
        int size = 64 << (i % 3);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Rows are pitch bytes apart, which may be more than size * 4 because of padding.
                // RGBA32 fixes the byte order, so p[0] to p[3] are red, green, blue and alpha on
                // any machine.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                int dx = x - size / 2, dy = y - size / 2;
                p[0] = static_cast<Uint8>(x * 255 / size), p[1] = static_cast<Uint8>(y * 255 / size);
                // Opaque inside a circle of radius size / 2, transparent outside. At size 64 the
                // limit is 1024, and the corner pixel gives 32 * 32 + 32 * 32 = 2048, so it is
                // clear. Blue reaches at most 180 and fits the byte.
                p[2] = static_cast<Uint8>(60 * i), p[3] = dx * dx + dy * dy < size * size / 4 ? 255 : 0;
            }
        IMG_SavePNG(s, (dir / "Resources" / "Bench" / ("s" + std::to_string(i) + ".png")).c_str());
        SDL_FreeSurface(s);
    }
}

// Returns null after marking the benchmark as skipped, so callers only need to return. The
// pictures are made first because the drawing code loads them by name.
std::unique_ptr<Offscreen> Target(benchmark::State& state, Offscreen::Kind kind) {
    MakeAssets();
    std::string error;
    auto target = Offscreen::Create(kWidth, kHeight, kind, &error);
    if (!target) state.SkipWithError(("renderer not available: " + error).c_str());
    return target;
}

void BM_SceneFrame(benchmark::State& state, Offscreen::Kind kind) {
    auto target = Target(state, kind);
    if (!target) return;
    engine::Scene scene;
    engine::App::BuildBareScene();
    engine::Screen::SetSize(kWidth, kHeight);
    // The software and accelerated runs get the same scene from this seed. Each Random call below
    // uses up part of the sequence, so adding or moving one changes every later object.
    Random::InitState(7);
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* o = engine::GameObject::Create("sprite");
        o->transform()->SetLocalPosition({Random::Range(-6.0f, 6.0f), Random::Range(-4.0f, 4.0f), 0});
        float s = Random::Range(0.5f, 1.6f);
        // A negative x scale mirrors every seventh sprite, and the next line turns every fifth, so
        // plain, mirrored and rotated drawing are all measured.
        o->transform()->SetLocalScale({i % 7 == 0 ? -s : s, s, 1});
        if (i % 5 == 0) o->transform()->SetLocalRotation(Random::Range(0.0f, 360.0f));
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = kNames[i % 4];
        sr->size = {1, 1};
        sr->color = {1, Random::Range(0.5f, 1.0f), 1, 1};
        // Orders repeat every 3 and pictures every 4, so sprites sharing an order still alternate
        // pictures: i = 0, 3, 6, 9 use pictures 0, 3, 2, 1.
        sr->sortingOrder = i % 3;
    }
    // Relies on BuildBareScene having created an object of this name.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    for (int i = 0; i < kTexts; ++i) {
        engine::GameObject* o = engine::GameObject::CreateUI("text", canvas);
        o->rectTransform()->sizeDelta = {450, 90};
        o->rectTransform()->anchoredPosition = {Random::Range(-700.0f, 700.0f), Random::Range(-480.0f, 480.0f)};
        auto* t = o->AddComponent<engine::Text>();
        t->text = kWords[i % 6];
        t->fontSize = 30 + (i % 4) * 8;
    }
    // Declared after the target, so it is destroyed before the renderer it draws on.
    Graphics g(target->Renderer());
    SceneRenderer renderer;
    renderer.Draw(scene, g);  // pictures, text runs and prepared copies are made on the first frames
    renderer.Draw(scene, g);
    target->Finish();
    // Taken after the warm-up frames, so the counters below hold only what the timed frames added,
    // summed over all iterations.
    const auto before = g.Stats();
    for (auto _ : state) {
        renderer.Draw(scene, g);
        target->Finish();
    }
    state.SetLabel(target->RendererName());
    // Work that an unchanged frame should not redo: 0 when the caches hold.
    state.counters["text_renders"] = g.Stats().textRenders - before.textRenders;
    state.counters["layouts"] = g.Stats().layouts - before.layouts;
    state.counters["prepared"] = g.Stats().prepared - before.prepared;
}

// Positions, tints and styles are drawn up before timing, so the loop pays for Graphics calls and
// image lookups but not for scene traversal or sorting.
void BM_DrawCalls(benchmark::State& state, Offscreen::Kind kind) {
    auto target = Target(state, kind);
    if (!target) return;
    Graphics g(target->Renderer());
    struct Sprite {
        int image;
        SDL_FRect rect;
        Rgba tint;
        DrawOptions o;
    };
    struct Label {
        const char* text;
        float x, y;
        int size;
    };
    Random::InitState(7);
    std::vector<Sprite> sprites;
    std::vector<Label> labels;
    for (int i = 0; i < kSprites; ++i) {
        float w = Random::Range(40.0f, 160.0f);
        // Keeps an unrotated square fully on the target: with w = 100, x stays within 0 to 1180
        // and y within 0 to 620.
        Sprite s{i % 4,
                 {Random::Range(0.0f, kWidth - w), Random::Range(0.0f, kHeight - w), w, w},
                 {255, static_cast<Uint8>(Random::Range(128, 256)), 255, 255},
                 {}};
        s.o.angle = i % 5 == 0 ? Random::Range(0.0f, 360.0f) : 0.0f;
        s.o.flipX = i % 7 == 0;
        sprites.push_back(s);
    }
    for (int i = 0; i < kTexts; ++i)
        labels.push_back({kWords[i % 6], Random::Range(0.0f, kWidth - 300.0f), Random::Range(0.0f, kHeight - 60.0f),
                          20 + (i % 4) * 6});
    // Captures by reference and draws in array order. Looking up each image by name is
    // deliberately inside the frame, so its cost is counted too.
    auto frame = [&] {
        g.BeginFrame();
        g.Clear({24, 28, 36, 255});
        for (const auto& sp : sprites) g.DrawImage(g.GetImage(kNames[sp.image]), sp.rect, sp.tint, sp.o);
        // The 300 by 60 box matches the margins subtracted when labels were placed, so a box
        // starting at the largest x, 980, ends at the right edge.
        LayoutOptions lo;
        lo.width = 300;
        lo.height = 60;
        for (const auto& l : labels) {
            TextStyle st;
            st.size = l.size;
            g.DrawText(l.text, st, lo, l.x, l.y);
        }
    };
    // First-use work such as image loading happens in these two frames, outside the timed loop.
    frame();
    frame();
    target->Finish();
    for (auto _ : state) {
        frame();
        target->Finish();
    }
    state.SetLabel(target->RendererName());
}

// The wrappers fix the renderer kind, since BENCHMARK takes a function of the state alone, and
// their names appear in the report.
void BM_SceneFrameSoftware(benchmark::State& s) { BM_SceneFrame(s, Offscreen::Kind::Software); }
void BM_SceneFrameAccelerated(benchmark::State& s) { BM_SceneFrame(s, Offscreen::Kind::Accelerated); }
void BM_DrawCallsSoftware(benchmark::State& s) { BM_DrawCalls(s, Offscreen::Kind::Software); }
void BM_DrawCallsAccelerated(benchmark::State& s) { BM_DrawCalls(s, Offscreen::Kind::Accelerated); }

}  // namespace

BENCHMARK(BM_SceneFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCallsSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCallsAccelerated)->Unit(benchmark::kMillisecond);
