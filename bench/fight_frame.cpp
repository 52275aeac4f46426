// One frame of a fight on screen, drawn offscreen with the software renderer
// (1280x720 and 1920x1080): the game's own start-up and fight screen, twelve combatants
// (the hero with five allies against six monsters, auto fight on) and 30 live
// effects kept on the board (looping particles on the combatants, beams and
// projectiles flying between them).  Reports the CPU time of a frame: the
// rules, the animations, the effects and the drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BulletLizi.h"
#include "battle/EffectSpawner.h"
#include "battle/FightScene.h"
#include "battle/LineAnimator.h"
#include "battle/RoleMgr.h"
#include "combat/SkillMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/startup/GameMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SceneGameData.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SceneRenderer.h"

namespace {

constexpr int kEffects = 30;
constexpr float kDt = 1.0f / 60.0f;

// Keeps kEffects effects alive: a third loops on the combatants, a third are
// beams, a third projectiles; the ones that ended are replaced.
void TopUp(std::vector<engine::Handle<LiziTexiaoDonghua>>& live, int wanted) {
    std::erase_if(live, [](const auto& h) { return !h.alive() || h->IsShut(); });
    RoleMgr* roster = RoleMgr::GetMe();
    std::vector<std::shared_ptr<BaseRole>> heroes, enemies;
    for (const auto& r : roster->Heroes.Values())
        if (r && !r->IsDead) heroes.push_back(r);
    for (const auto& r : roster->Enemys.Values())
        if (r && !r->IsDead) enemies.push_back(r);
    if (heroes.empty() || enemies.empty()) return;
    const ParticalData* loops[] = {JsonDataMgr::GetParticalData("p_fire"), JsonDataMgr::GetParticalData("p_stun"),
                                   JsonDataMgr::GetParticalData("p_shield")};
    const ParticalData* bolt = JsonDataMgr::GetParticalData("p_fireball");
    const ParticalData* line = JsonDataMgr::GetLineData("l_chain");
    const AnimatorData* flight = JsonDataMgr::GetAnimatorDataByName("b_bolt");
    const AnimatorEventData* cue = JsonDataMgr::GetAnimatorEventDataByName("ev_fireball_6");
    if (!bolt || !line || !flight || !cue) return;
    for (int i = static_cast<int>(live.size()); i < wanted; ++i) {
        BaseRole& from = *heroes[i % heroes.size()];
        BaseRole& to = *enemies[i % enemies.size()];
        auto record = std::make_shared<StateData>(from.weak_from_this(), to.weak_from_this());
        LiziTexiaoDonghua* e = nullptr;
        switch (i % 3) {
            case 0:
                if (const ParticalData* p = loops[(i / 3) % 3]) e = EffectSpawner::TexiaoUi(to, *p, cue->Texiao);
                break;
            case 1: e = EffectSpawner::LineUi(from, *line, {record}, cue->Texiao, {}); break;
            default: e = EffectSpawner::BulletUi(from, *bolt, record, *flight, cue->Texiao); break;
        }
        if (e) live.emplace_back(e);
    }
}

// Arguments: screen width and height, live effects.
void BM_FightFrame(benchmark::State& state) {
    const int kWidth = static_cast<int>(state.range(0)), kHeight = static_cast<int>(state.range(1));
    const int wanted = static_cast<int>(state.range(2));
    engine::Log::SetQuiet(true);
    const auto data = std::filesystem::temp_directory_path() / "quorbant-bench-fight";
    std::filesystem::remove_all(data);
    engine::Files::SetDataDir(data.string());
    engine::Files::SetAssetsDir(std::string(QUORBANT_SOURCE_DIR) + "/assets");
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Random::InitState(3);
    std::string error;
    auto target = engine::sdl::Offscreen::Create(kWidth, kHeight, engine::sdl::Offscreen::Kind::Software, &error);
    if (!target) {
        state.SkipWithError(("renderer not available: " + error).c_str());
        return;
    }
    engine::Scene scene;
    GameMgr::SetPositionTableStep([] { SkillMgr::GetMe()->Init(); });
    GameMgr::SetFirstScreen([] {
        MonsterGroupData six;
        six.Name = "bench_fight_6";
        const char* monsters[] = {"m_101", "m_102", "m_103", "m_111", "m_112", "m_201"};
        for (int i = 0; i < 6; ++i) six.Enemy[std::to_string(i + 1)] = monsters[i];
        JsonDataMgr::SceneConfig.monstergroup_config.push_back(six);
        if (!FileMgr::GameData) FileMgr::NewGameData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), "h_1");
        SceneGameData node;
        node.type = "common";
        node.scene = six.Name;
        node.monsterLevel = 1000;
        FightScene::AutoFight = true;
        SceneMgr::FightScene(node, true, false, false, false);
        // Five allies beside the hero: twelve combatants on the board.
        RoleMgr* roster = RoleMgr::GetMe();
        for (int pos : {1, 2, 3, 4, 6})
            if (auto ally = roster->CreateRole(Camp::hero, "m_101", pos, {}, nullptr, 3, false))
                ally->OnStart(nullptr, nullptr, 0);
    });
    engine::GameObject* holder = engine::Instantiate("Scenes/first scene");
    if (!holder) {
        state.SkipWithError("no scene description");
        return;
    }
    for (engine::GameObject* child : holder->Children()) child->SetParent(nullptr, false);
    engine::Destroy(holder);

    engine::sdl::Graphics g(target->Renderer());
    engine::sdl::SceneRenderer renderer;
    std::vector<engine::Handle<LiziTexiaoDonghua>> live;
    auto frame = [&] {
        // Nobody dies: the fight goes on for as long as the benchmark runs.
        for (const auto& r : RoleMgr::GetMe()->Roles.Values())
            if (r && !r->IsDead && r->GetCurHp() < r->GetMaxHp() * 0.5f) r->SetCurHp(r->GetMaxHp());
        TopUp(live, wanted);
        scene.Step(kDt);
        renderer.Draw(scene, g);
        target->Finish();
    };
    for (int i = 0; i < 30; ++i) frame();  // start-up, the fight screen, the first pictures and texts
    if (RoleMgr::GetMe()->Roles.Values().size() < 12) {
        state.SkipWithError("the fight did not start with twelve combatants");
        return;
    }
    for (auto _ : state) frame();
    state.counters["combatants"] = static_cast<double>(RoleMgr::GetMe()->Roles.Values().size());
    state.counters["effects"] = static_cast<double>(live.size());
    state.SetLabel(target->RendererName());
    RoleMgr::GetMe()->Shutdown();
}

}  // namespace

// The window's default size and the phone-sized headless screen, each also
// without effects for the cost of the fight screen alone.
BENCHMARK(BM_FightFrame)
    ->Args({1280, 720, kEffects})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, kEffects})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);
