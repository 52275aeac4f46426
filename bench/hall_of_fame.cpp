// The hall of fame with 10, 1,000 and 10,000 stored heroes, in the game's
// window on SDL's offscreen video driver (software renderer, 1280 x 800):
//   BM_FameLoad:        reading battles.json (FileMgr::LoadBattleData), as at start-up
//                       (the list loaded before is cleared outside the timing)
//   BM_FameOpen:        opening the screen and drawing its first frame
//   BM_FameIdleFrame:   one frame of the open screen, nothing moving
//   BM_FameScrollFrame: one frame while the list scrolls a step each frame
// The screen benchmarks also report the process's resident memory with the
// screen open (rss_MB). The heroes are copies of the stored heroes of the
// fame fixture, each with its own identifier and level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/ResidentMemory.h"
#include "combat/SkillMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/startup/GameMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/ScrollRect.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder whose battles.json holds `count` heroes.
std::string DataFolder(int count) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorbant-bench-fame-" + std::to_string(count));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<Battle> models, list;
    std::string error;
    SaveFolder::Decode(ReadText(std::filesystem::path(QUORBANT_SOURCE_DIR) / "tests/e2e/fixtures/fame/battles.json"),
                       models, error);
    if (models.empty()) return {};
    for (int i = 0; i < count; ++i) {
        Battle b = models[static_cast<size_t>(i) % models.size()];
        b.UUid = "6384609033" + std::to_string(1000000000LL + i);
        b.level = 1 + i % 40;
        b.win = i % 5;
        b.all = i % 5 + i % 3;
        list.push_back(std::move(b));
    }
    std::ofstream(dir / "battles.json", std::ios::binary) << SaveFolder::Encode(list);
    return dir.string();
}

// The game started in its window, the title up.
std::unique_ptr<engine::App> StartGame(benchmark::State& state, const std::string& data) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    // The game's first scene, as the game builds it.
    GameMgr::SetPositionTableStep([] { SkillMgr::GetMe()->Init(); });
    engine::App::SetSceneBuilder([](engine::App&) {
        if (engine::GameObject* holder = engine::Instantiate("Scenes/first scene")) {
            for (engine::GameObject* child : holder->Children()) child->SetParent(nullptr, false);
            engine::Destroy(holder);
        }
    });
    auto app = std::make_unique<engine::App>();
    std::string error;
    if (data.empty() ||
        !app->ParseOptions({"--data-dir", data, "--assets", std::string(QUORBANT_SOURCE_DIR) + "/assets", "--width",
                            "1280", "--height", "800"},
                           error) ||
        !app->Start(error)) {
        state.SkipWithError(("the game did not start: " + error).c_str());
        return nullptr;
    }
    engine::Application::SetTargetFrameRate(1000000);  // as fast as it draws
    for (int i = 0; i < 3; ++i) app->Frame();
    return app;
}

engine::GameObject* Hall() { return engine::GameObject::Find("Canvas/winner scene"); }

// Row objects under the list.
size_t RowObjects() {
    engine::GameObject* list = engine::GameObject::Find("Canvas/winner scene/center/Scroll View/Viewport/Content");
    return list ? list->Children().size() : 0;
}

void BM_FameLoad(benchmark::State& state) {
    const std::string data = DataFolder(static_cast<int>(state.range(0)));
    auto app = StartGame(state, data);
    if (!app) return;
    for (auto _ : state) {
        // As at start-up: no list loaded before.
        state.PauseTiming();
        FileMgr::Battles.clear();
        state.ResumeTiming();
        FileMgr::LoadBattleData();
    }
    state.counters["heroes"] = static_cast<double>(FileMgr::Battles.size());
    engine::Application::SetTargetFrameRate(-1);
}

void BM_FameOpen(benchmark::State& state) {
    const std::string data = DataFolder(static_cast<int>(state.range(0)));
    auto app = StartGame(state, data);
    if (!app) return;
    double rss = 0;
    for (auto _ : state) {
        SceneMgr::BattleSceneUi();
        app->Frame();
        state.PauseTiming();
        rss = std::max(rss, ResidentMegabytes());
        engine::Destroy(Hall());
        app->Frame();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
    engine::Application::SetTargetFrameRate(-1);
}

void BM_FameFrame(benchmark::State& state, bool scrolling) {
    const std::string data = DataFolder(static_cast<int>(state.range(0)));
    auto app = StartGame(state, data);
    if (!app) return;
    SceneMgr::BattleSceneUi();
    for (int i = 0; i < 3; ++i) app->Frame();
    engine::GameObject* scroll = engine::GameObject::Find("Canvas/winner scene/center/Scroll View");
    engine::ScrollRect* rect = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
    if (!rect) {
        state.SkipWithError("no scroll view");
        return;
    }
    // Down and back up, 1/400 of the list per frame: every row passes.
    float position = 1, step = -1.0f / 400;
    for (auto _ : state) {
        if (scrolling) {
            position += step;
            if (position < 0 || position > 1) step = -step, position += 2 * step;
            rect->SetVerticalNormalizedPosition(position);
        }
        app->Frame();
    }
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["rows"] = static_cast<double>(RowObjects());
    engine::Application::SetTargetFrameRate(-1);
}

void BM_FameIdleFrame(benchmark::State& state) { BM_FameFrame(state, false); }
void BM_FameScrollFrame(benchmark::State& state) { BM_FameFrame(state, true); }

BENCHMARK(BM_FameLoad)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FameOpen)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FameIdleFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FameScrollFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
