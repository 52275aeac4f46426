/*
 * Books a finished run once and then leads the player out of it. Awake pays the experience, writes
 * the summary, records the hero, clears HeroData and saves; Exp and num carry the results over to
 * the buttons. The bonus button pays Exp a second time, and the continue button goes through OnEnd
 * and UnlockCardUi in turns until no unlock is left, then opens the title.
 */
#include "screens/EndUI.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "screens/SliderUI.h"
#include "screens/UiFind.h"
#include "services/AdMgr.h"

engine::Handle<EndUI> EndUI::instance;

namespace {

// The account level, its experience and the experience the level needs.
LevelMark ReadAccountLevel() {
    LevelMark a;
    const auto& g = FileMgr::GameData;
    if (!g || !g->PlayerData) return a;
    a.level = g->PlayerData->Level;
    a.exp = g->PlayerData->Exp;
    if (const GiftLevelData* row = JsonDataMgr::GetGiftLevelDataByName(a.level)) a.need = static_cast<float>(row->Exp);
    return a;
}

}  // namespace

float EndUI::RunExp(int common, int elite, int boss, int heroLevel, int prayNum) {
    const int sum = boss * CommonConfig::boss_exp + elite * CommonConfig::elite_exp +
                    common * CommonConfig::common_exp + heroLevel * CommonConfig::player_exp;
    // Each prayer halves the result: with the weights 30, 20, 10 and 10, one boss, two elites,
    // five common kills and hero level 4 make 160, and prayNum 1 leaves 80.
    return std::pow(2.0f, static_cast<float>(-prayNum)) * static_cast<float>(sum);
}

void EndUI::Fields(engine::FieldReader& f) {
    f("slider", slider);
    f("text", text);
    f("ad", ad);
}

void EndUI::Awake() {
    instance = this;
    engine::GameObject* root = gameObject();
    ui::Wire(root, "center/button", [this] { OnEnd(); });
    if (ad) {
        ui::Wire(ad.get(), "", [this] { AdExp(); });
        ad->SetActive(true);
    }
    AdMgr::PreLoad();

    auto& g = FileMgr::GameData;
    if (!g || !g->PlayerData || !g->HeroData) {
        // A run is booked once: a second run-end screen finds it ended.
        engine::Log::Error("run end without a run in progress: nothing booked");
        return;
    }
    FileMgr::AddGameRound();
    const CurGameRoundData round = g->CurGameRoundData.value_or(CurGameRoundData{});
    const int prayNum = g->SceneData ? g->SceneData->prayNum : 0;
    const int heroLevel = g->HeroData->level;
    Exp = RunExp(round.common, round.elite, round.boss, heroLevel, prayNum);

    std::string summary;
    for (const std::string& line :
         {"击杀普通怪物   x" + std::to_string(round.common), "击杀精英怪物   x" + std::to_string(round.elite),
          "击杀首领怪物   x" + std::to_string(round.boss), "玩家等级   x" + std::to_string(heroLevel),
          "祈求邪神   x" + std::to_string(prayNum), std::string("迷之勇士可用次数   +1"),
          "奖励经验值   +" + ui::NumberText(Exp)})
        summary += line + "\n\n";
    if (text) text->SetText(summary);

    UpdateExp();
    num = round.pass;

    FileMgr::Battles.push_back(FileMgr::CreateBattleRole());
    // HeroData is what the check at the top tests, so clearing it keeps a second screen from
    // booking again. CreateBattleRole comes first, while the hero is still there.
    g->HeroData.reset();
    // One commit: a crash leaves the run going with no hero booked, or
    // ended with it booked once.
    FileMgr::SaveGameAndBattles();
}

void EndUI::UpdateExp() {
    // Read before the payment, because the bar needs the level both before and after it.
    const LevelMark before = ReadAccountLevel();
    FileMgr::AddPlayerExp(Exp);
    if (slider) slider->Init(before, ReadAccountLevel());
}

void EndUI::AdExp() { AdCallback(); }

void EndUI::AdCallback() {
    if (adTaken_) return;
    // Set before paying, so a repeated call cannot pay twice.
    adTaken_ = true;
    UpdateExp();
    if (ad) ad->SetActive(false);
    // The bonus is kept even if the game is closed on this screen.
    FileMgr::SaveGame();
}

void EndUI::OnEnd() {
    if (left_) return;
    // The callback may run after this screen is gone; the handle then tests false and the title is
    // not opened from here.
    engine::Handle<EndUI> self(this);
    if (UnlockCardUi([self] {
            // Each unlock is kept even if the game is closed before the title.
            FileMgr::SaveGame();
            if (self) self->OnEnd();
        }))
        return;
    left_ = true;
    SceneMgr::LoginScene();
}

bool EndUI::UnlockCardUi(std::function<void()> callback) {
    // num drops before the test: a run with pass 2 offers at 1 and at 0, and the third call finds
    // -1 and returns false.
    --num;
    if (num < 0) return false;
    std::vector<SkillData> cards = DropMgr::GetUnlockCardList();
    if (cards.empty()) return false;
    SceneMgr::ChooseCardUnlockUi(cards, std::move(callback));
    return true;
}

ENGINE_REGISTER_COMPONENT(EndUI);
