// One offscreen frame at 1280x720 with 200 sprites and 50 texts, drawn with
// the software renderer and with SDL's OpenGL renderer (Mesa, offscreen).
// Reports milliseconds per frame; the frame is finished (read back) each
// iteration so queued GPU work is counted.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"

using namespace engine::sdl;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSprites = 200, kTexts = 50;

// A few pictures of the sizes the game draws (icons, portraits), made once.
std::string MakeAssets() {
    auto dir = std::filesystem::temp_directory_path() / "quorbant-bench-assets";
    std::filesystem::create_directories(dir / "Resources" / "Bench");
    for (int i = 0; i < 4; ++i) {
        int size = 64 << (i % 3);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 255 / size), p[1] = static_cast<Uint8>(y * 255 / size);
                p[2] = static_cast<Uint8>(60 * i), p[3] = ((x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) < size * size / 4) ? 255 : 0;
            }
        IMG_SavePNG(s, (dir / "Resources" / "Bench" / ("s" + std::to_string(i) + ".png")).c_str());
        SDL_FreeSurface(s);
    }
    return dir.string();
}

struct Scene {
    struct Sprite {
        int image;
        SDL_FRect rect;
        Rgba tint;
        float angle;
        bool flip;
    };
    struct Text {
        std::string text;
        float x, y;
        int size;
    };
    std::vector<Sprite> sprites;
    std::vector<Text> texts;
};

Scene MakeScene() {
    engine::Random::InitState(7);
    Scene s;
    for (int i = 0; i < kSprites; ++i) {
        float w = engine::Random::Range(40.0f, 160.0f);
        s.sprites.push_back({i % 4,
                             {engine::Random::Range(0.0f, kWidth - w), engine::Random::Range(0.0f, kHeight - w), w, w},
                             {255, static_cast<Uint8>(engine::Random::Range(128, 256)), 255, 255},
                             i % 5 == 0 ? engine::Random::Range(0.0f, 360.0f) : 0.0f,
                             i % 7 == 0});
    }
    const char* words[] = {"攻击", "防御 <color=#ff4040>+12</color>", "<b>暴击</b>伤害提高 30%", "生命 120/300",
                           "回合结束时获得 5 点护甲", "金币 999"};
    for (int i = 0; i < kTexts; ++i)
        s.texts.push_back({words[i % 6], engine::Random::Range(0.0f, kWidth - 300.0f),
                           engine::Random::Range(0.0f, kHeight - 60.0f), 20 + (i % 4) * 6});
    return s;
}

void DrawFrame(Graphics& g, const Scene& scene) {
    g.BeginFrame();
    g.Clear({24, 28, 36, 255});
    static const char* names[] = {"Bench/s0", "Bench/s1", "Bench/s2", "Bench/s3"};
    for (const auto& sp : scene.sprites) {
        DrawOptions o;
        o.angle = sp.angle;
        o.flipX = sp.flip;
        g.DrawImage(g.GetImage(names[sp.image]), sp.rect, sp.tint, o);
    }
    LayoutOptions lo;
    lo.width = 300;
    lo.height = 60;
    for (const auto& t : scene.texts) {
        TextStyle st;
        st.size = t.size;
        g.DrawText(t.text, st, lo, t.x, t.y);
    }
}

void RenderFrame(benchmark::State& state, Offscreen::Kind kind) {
    static std::string assets = MakeAssets();
    engine::Files::SetAssetsDir(assets);
    std::string error;
    auto target = Offscreen::Create(kWidth, kHeight, kind, &error);
    if (!target) {
        state.SkipWithError(("renderer not available: " + error).c_str());
        return;
    }
    Graphics g(target->Renderer());
    Scene scene = MakeScene();
    DrawFrame(g, scene);  // pictures and text runs are cached after the first frame
    target->Finish();
    for (auto _ : state) {
        DrawFrame(g, scene);
        target->Finish();
    }
    state.SetLabel(target->RendererName());
}

void BM_RenderFrameSoftware(benchmark::State& state) { RenderFrame(state, Offscreen::Kind::Software); }
void BM_RenderFrameAccelerated(benchmark::State& state) { RenderFrame(state, Offscreen::Kind::Accelerated); }

}  // namespace

BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameAccelerated)->Unit(benchmark::kMillisecond);
