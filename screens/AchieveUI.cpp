/*
 * Shows one achievement's progress and hands out its reward. UpdateUi has to run first, since it
 * stores the key that OnReward claims for. Progress is read from achieve, while tachieve holds 1
 * once the reward is taken.
 */
#include "screens/AchieveUI.h"

#include <algorithm>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "screens/UiFind.h"
#include "screens/UnlockOffer.h"

void AchieveUI::Awake() { ui::Wire(gameObject(), "get", [this] { OnReward(); }); }

void AchieveUI::UpdateUi(const std::string& key) {
    _key = key;
    const AchieveConfigData* c = JsonDataMgr::GetAchieveDataByNumber(key);
    if (!c || !FileMgr::GameData || !FileMgr::GameData->AchieveData) return;
    AchieveData& data = *FileMgr::GameData->AchieveData;
    engine::GameObject* go = gameObject();
    ui::SetText(go, "name", c->Name);
    ui::SetText(go, "des", c->Des);
    const int* got = data.achieve.Get(key);
    // Capped at the goal, so 12 of 10 shows as 10/10; no entry counts as 0.
    int p = std::min(got ? *got : 0, c->Num);
    ui::SetText(go, "num", std::to_string(p) + "<color=white>/" + std::to_string(c->Num) + "</color>");
    const int* claimed = data.tachieve.Get(key);
    bool done = claimed && *claimed == 1;
    bool claimable = p >= c->Num && !done;
    // Reads "not reached", "claimed" or "claim reward".
    ui::SetText(go, "get/Text", p < c->Num ? "未达成" : done ? "已领取" : "领取奖励");
    ui::SetShown(go, "get/texiao", claimable);
    if (engine::Button* get = ui::Find<engine::Button>(go, "get")) get->interactable = claimable;
}

void AchieveUI::OnReward() {
    if (!FileMgr::GameData || !FileMgr::GameData->AchieveData) return;
    const int* claimed = FileMgr::GameData->AchieveData->tachieve.Get(_key);
    if (claimed && *claimed != 0) return;
    std::vector<SkillData> cards = UnlockOffer();
    // With nothing to offer, the claim stays open.
    if (cards.empty()) return;
    // The row may be gone when the callback runs, so it holds a handle and its own copy of the
    // key. The claim is recorded and saved there, not on the click.
    engine::Handle<AchieveUI> self(this);
    std::string key = _key;
    OpenUnlockChooser(cards, [self, key] {
        if (FileMgr::GameData && FileMgr::GameData->AchieveData) FileMgr::GameData->AchieveData->tachieve[key] = 1;
        if (self) self->UpdateUi(key);
        FileMgr::SaveGame();
    });
}

ENGINE_REGISTER_COMPONENT(AchieveUI);
