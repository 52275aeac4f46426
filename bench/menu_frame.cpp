// A menu frame in the software renderer: a full-screen panel blended over the
// frame (the dark veil under a dialogue, colour #000000B0) with a title text,
// through the scene renderer, at 1280 x 720 and 1920 x 1080. Reports CPU
// time per frame; each frame is finished (a pixel read back). The SdlFill
// variant leaves the blending to SDL's software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/BlendFill.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine::sdl;

namespace {

void MenuFrame(benchmark::State& state, bool sdlFill) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto target = Offscreen::Create(width, height, Offscreen::Kind::Software, &error);
    if (!target) {
        state.SkipWithError(("no software renderer: " + error).c_str());
        return;
    }
    // SDL's own blended fill, for comparison: the renderer's pixels are
    // out of the fast fill's reach.
    if (sdlFill) ForgetSoftwareTarget(target->Renderer());
    engine::Scene scene;
    engine::App::BuildBareScene();
    engine::Screen::SetSize(width, height);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* veil = engine::GameObject::CreateUI("mask", canvas);
    veil->rectTransform()->Stretch();
    veil->AddComponent<engine::Image>()->color = {0, 0, 0, 176.0f / 255.0f};
    engine::GameObject* title = engine::GameObject::CreateUI("title", canvas);
    title->rectTransform()->sizeDelta = {900, 120};
    auto* text = title->AddComponent<engine::Text>();
    text->text = "是否删除该角色";
    text->fontSize = 48;
    Graphics g(target->Renderer());
    SceneRenderer renderer;
    renderer.Draw(scene, g);
    renderer.Draw(scene, g);
    target->Finish();
    for (auto _ : state) {
        renderer.Draw(scene, g);
        target->Finish();
    }
    state.SetLabel(target->RendererName());
}
void BM_MenuFrameBlendedPanel(benchmark::State& state) { MenuFrame(state, false); }
void BM_MenuFrameBlendedPanelSdlFill(benchmark::State& state) { MenuFrame(state, true); }
BENCHMARK(BM_MenuFrameBlendedPanel)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameBlendedPanelSdlFill)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
