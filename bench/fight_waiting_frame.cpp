// A frame of the fight screen on the hero's turn, with nothing moving: twelve
// combatants (the hero, five allies and six monsters of the shipped tables),
// software renderer at 1280x720.  Its counters are the text renders and the
// layouts such a frame redoes (goal 0); bench/fight_frame times the running
// fight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "combat/SkillMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/world/SpriteRenderer.h"

namespace {

// Measures what redrawing a fight screen costs while the fight waits for the hero. Stage::Make
// loads the tables once, creates the offscreen target and its Graphics, and lets Reset build a new
// scene, board and fight. The benchmark then steps frames until the roster reports its pause, lets
// one more simulated second pass, and times further frames. Its counters are differences of the
// Graphics totals, so set-up work stays out of them. RoleMgr and the configuration tables are
// global, which is why the roster is shut down both before a new scene and after the run.
constexpr int kWidth = 1280, kHeight = 720;
// Every frame advances the scene by this fixed step whatever the real drawing time, so 60 frames
// are one simulated second on any machine.
constexpr float kFrame = 1.0f / 60.0f;
// Ties the monster group added in Tables to the node's scene in OpenFight; both must use the same
// name.
const char* kGroup = "bench_12";

// Held as a static local in Make, so the constructor runs once per process. A second run would
// append another group of the same name.
struct Tables {
    JsonDataMgr store;
    Tables() {
        engine::Log::SetQuiet(true);
        const std::string root = QUORBANT_SOURCE_DIR;
        engine::Files::SetAssetsDir(root + "/assets");
        const auto data = std::filesystem::temp_directory_path() / "quorbant-bench-fight-frame";
        std::filesystem::create_directories(data);
        engine::Files::SetDataDir(data.string());
        store.Init(root + "/assets/StreamingAssets");
        SkillMgr::GetMe()->Init();
        MonsterGroupData g;
        g.Name = kGroup;
        const char* names[] = {"m_101", "m_102", "m_103", "m_111", "m_112", "m_201"};
        // The group is keyed by the strings "1" to "6": i = 0 puts m_101 under "1" and i = 5 puts
        // m_201 under "6".
        for (int i = 0; i < 6; ++i) g.Enemy[std::to_string(i + 1)] = names[i];
        JsonDataMgr::SceneConfig.monstergroup_config.push_back(g);
    }
};

// The board of the first scene: two groups of nine slots with their markers,
// the background and the effects' layer.
void Board() {
    engine::GameObject* board = engine::GameObject::Create("Battle ");
    engine::GameObject* bg = engine::GameObject::Create("Bg", board);
    auto* picture = bg->AddComponent<engine::SpriteRenderer>();
    picture->size = {19.2f, 10.8f};
    picture->sortingOrder = -100;
    const float xs[] = {3, 5.5f, 8}, ys[] = {1.5f, -0.5f, -2.5f};
    for (const auto& [name, side] : {std::pair{"Hero group", -1.0f}, std::pair{"Enemy group", 1.0f}}) {
        engine::GameObject* group = engine::GameObject::Create(name, board);
        for (int p = 1; p <= 9; ++p) {
            // Slots fill row by row, three to a row. Slot 6 gives column 5 % 3 = 2 and row 5 / 3 =
            // 1, so it lies at y = -0.5 with x = -8 for the heroes and 8 for the enemies.
            const engine::Vector3 at{side * xs[(p - 1) % 3], ys[(p - 1) / 3], 0};
            engine::GameObject* slot = engine::GameObject::Create(std::to_string(p), group);
            slot->transform()->SetLocalPosition(at);
            slot->AddComponent<engine::PickArea>()->size = {2, 2.5f};
            // The marker is a sibling of the slot at the same local position, not its child.
            engine::GameObject::Create("shadow" + std::to_string(p), group)->transform()->SetLocalPosition(at);
        }
    }
    engine::GameObject::Create("Effects");
}

// A node fight through the hub, five allies beside the hero.
void OpenFight() {
    FileMgr::NewGameData();
    FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), "h_1");
    SceneGameData node;
    node.type = "common";
    node.scene = kGroup;
    node.monsterLevel = 3;
    SceneMgr::FightScene(node, true, false, false, false);
    RoleMgr* roster = RoleMgr::GetMe();
    const char* allies[] = {"m_101", "m_102", "m_103", "m_111", "m_112"};
    // Place 5 is left out, so no ally is put there.
    const int places[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 5; ++i) roster->CreateRole(Camp::hero, allies[i], places[i], {}, nullptr, 3, false);
}

// Members are destroyed in reverse order, so the Graphics goes before the target whose renderer it
// was built on.
struct Stage {
    std::unique_ptr<engine::sdl::Offscreen> target;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::sdl::Graphics> g;
    engine::sdl::SceneRenderer renderer;

    // On false the benchmark has already been marked as skipped and there is no scene or Graphics,
    // so the caller must return without drawing.
    bool Make(benchmark::State& state, bool autoFight) {
        static Tables tables;
        std::string error;
        target = engine::sdl::Offscreen::Create(kWidth, kHeight, engine::sdl::Offscreen::Kind::Software, &error);
        if (!target) {
            state.SkipWithError(("renderer not available: " + error).c_str());
            return false;
        }
        g = std::make_unique<engine::sdl::Graphics>(target->Renderer());
        Reset(autoFight);
        return true;
    }
    void Reset(bool autoFight) {
        RoleMgr::GetMe()->Shutdown();
        // Assigning the new scene alone would construct it while the old one still existed; this
        // reset keeps the two from overlapping.
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        engine::App::BuildBareScene();
        engine::Screen::SetSize(kWidth, kHeight);
        // A fixed seed starts each run from the same random sequence, which keeps the fights
        // comparable.
        engine::Random::InitState(7);
        Board();
        FightScene::AutoFight = autoFight;
        OpenFight();
        Frame();
        Frame();
    }
    void Frame() {
        scene->Step(kFrame);
        renderer.Draw(*scene, *g);
        target->Finish();
    }
};

void BM_FightFrameWaiting(benchmark::State& state) {
    Stage stage;
    if (!stage.Make(state, false)) return;
    // Up to the hero's turn, then a second for every animation to settle.
    for (int i = 0; i < 60 * 30 && !RoleMgr::GetMe()->_isPause; ++i) stage.Frame();
    // The wait above ends at the pause or after 60 * 30 = 1800 frames, so a fight that never
    // pauses cannot hold the benchmark forever.
    for (int i = 0; i < 60; ++i) stage.Frame();
    const auto before = stage.g->Stats();
    for (auto _ : state) stage.Frame();
    // The counters are sums over all iterations, not per frame: one stray render in each of 500
    // frames would show as 500.
    state.counters["text_renders"] = static_cast<double>(stage.g->Stats().textRenders - before.textRenders);
    state.counters["layouts"] = static_cast<double>(stage.g->Stats().layouts - before.layouts);
    // Has to be read before the roster is shut down below.
    state.counters["combatants"] = static_cast<double>(RoleMgr::GetMe()->Roles.Count());
    stage.scene.reset();
    RoleMgr::GetMe()->Shutdown();
}

}  // namespace

BENCHMARK(BM_FightFrameWaiting)->Unit(benchmark::kMillisecond);
