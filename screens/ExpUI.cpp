/*
 * Settles a node fight in one pass. UpdateUi sums gold and experience over the enemies of the open
 * fight's group, books both through FileMgr and gives the slider the hero's level mark from before
 * and after the booking. It also stores where the continue button leads, which OnContinue reads
 * when it is pressed.
 */
#include "screens/ExpUI.h"

#include <cmath>
#include <string>

#include "battle/FightScene.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "screens/SliderUI.h"
#include "screens/UiFind.h"

engine::Handle<ExpUI> ExpUI::_instance;

namespace {

// The hero's level, its experience and the experience its level needs.
LevelMark ReadHeroLevel() {
    // Parts without data keep the defaults of LevelMark. The level is filled in before the lookup
    // because the needed experience comes from that level's row.
    LevelMark h;
    const auto& g = FileMgr::GameData;
    if (g && g->CurGameRoundData) h.exp = g->CurGameRoundData->Exp;
    if (g && g->HeroData) h.level = g->HeroData->level;
    if (const LvData* row = JsonDataMgr::GetLvDataByLevel(h.level)) h.need = row->Exp;
    return h;
}

// The whole part of a gold amount, as the panel shows it.
std::string WholeGold(float gold) {
    // Casting an infinite or NaN float to an integer is undefined, so such amounts read "0".
    // Otherwise the fraction is cut, not rounded: 12.9 shows as "12".
    if (!std::isfinite(gold)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(gold)));
}

}  // namespace

void ExpUI::Fields(engine::FieldReader& f) { f("slider", slider); }

void ExpUI::Awake() { ui::Wire(gameObject(), "center/button", [this] { OnContinue(); }); }

void ExpUI::UpdateUi(bool isWin, const SceneGameData& sceneGameData, bool isLogin) {
    FightScene* fight = FightScene::GetMe();
    if (!fight) {
        engine::Log::Error("settlement outside a fight: nothing to pay");
        return;
    }
    _instance = this;
    _isWin = isLogin;
    float gold = 0;
    float exp = 0;
    auto& g = FileMgr::GameData;
    if (isWin && fight->MonsterGroupData) {
        for (const auto& [pos, name] : fight->MonsterGroupData->Enemy) {
            // Positions named "none" and names without a role row pay nothing and count as no
            // kill.
            if (name == "none") continue;
            const RoleData* row = JsonDataMgr::GetRoleDataByName(name);
            if (!row) continue;
            const float level = static_cast<float>(row->Level);
            // With Price_win 10, Price_add 2 and level 3 an enemy pays 10 + 2 * 3 = 16 gold;
            // experience follows the same pattern.
            gold += row->Price_win + row->Price_add * level;
            exp += row->Exp + row->Exp_add * level;
            if (g && g->CurGameRoundData) {
                CurGameRoundData& round = *g->CurGameRoundData;
                if (row->Type == "common") ++round.common;
                else if (row->Type == "elite") ++round.elite;
                else if (row->Type == "boss") ++round.boss;
            }
            if (g && g->AchieveData)
                for (int i = 1; i <= 4; ++i)
                    if (int* kills = g->AchieveData->achieve.Get("k_" + std::to_string(i))) ++*kills;
        }
    }
    engine::GameObject* root = gameObject();
    if (isWin) {
        gold += fight->goldEx;
        FileMgr::AddGold(gold);
        ui::SetShown(root, "jiesuan", true);
        ui::SetText(root, "jiesuan/price/Text", WholeGold(gold));
    } else {
        ui::SetShown(root, "jiesuan", false);
    }
    // Must be read before AddRoleExp, or the slider would start where it ends. A loss passes here
    // too, with exp still 0.
    const LevelMark before = ReadHeroLevel();
    FileMgr::AddRoleExp(exp * sceneGameData.ExpPer);
    if (slider) slider->Init(before, ReadHeroLevel());
    ui::SetShown(root, "center/win", isWin);
    ui::SetShown(root, "center/lose", !isWin);
}

void ExpUI::OnContinue() {
    // Only the first press changes the scene.
    if (left_) return;
    left_ = true;
    if (_isWin)
        SceneMgr::LoginScene();
    else
        SceneMgr::MainScene(true);
}

ENGINE_REGISTER_COMPONENT(ExpUI);
