/*
 * Lets the player spend points on talent levels and take them back. Every change goes straight
 * into the choice screen's GameGiftData, while _giftNum holds the points left. That number is
 * computed once on opening, and click_add and click_red then keep it in step with the levels. Each
 * accepted click redraws the rows through UpdateUi, and closing calls UpdateGift on the choice
 * screen before the panel is destroyed.
 */
#include "screens/GiftUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Button.h"
#include "screens/ChoiceScene.h"
#include "screens/UiFind.h"

engine::Handle<GiftUI> GiftUI::instance;

namespace {
// The level falls back to 0 when no game data or player data is loaded.
int AccountLevel() {
    return FileMgr::GameData && FileMgr::GameData->PlayerData ? FileMgr::GameData->PlayerData->Level : 0;
}
std::string Row(int n) { return "gift" + std::to_string(n); }
}  // namespace

void GiftUI::Fields(engine::FieldReader& f) { f("panel", panel); }

void GiftUI::Awake() {
    exit = ui::Find<engine::Button>(gameObject(), "center/close");
    instance = this;
    // The points must be computed before UpdateUi at the end of Awake, which prints them.
    InitGiftNum();
    if (exit) exit->onClick.AddListener([this] { Tuichu(); });
    if (panel) {
        for (int n = 1; n <= 8; ++n) {
            engine::GameObject* row = panel->FindChild(Row(n));
            if (!row) continue;
            engine::GameObject* jia = row->FindChild("jia");
            engine::GameObject* jian = row->FindChild("jian");
            if (jia) ui::Wire(jia, "", [this, jia] { click_add(jia); });
            if (jian) ui::Wire(jian, "", [this, jian] { click_red(jian); });
            // The row test sits in the loop condition, so the body runs for rows 7 and 8 only.
            // Slots are named from 1 but the pickers take an index from 0: "card3" opens with
            // index 2.
            for (int k = 1; k <= 3 && (n == 7 || n == 8); ++k) {
                std::string setting = "card" + std::to_string(k) + "/setting";
                if (!row->FindChild(setting)) continue;
                if (n == 7)
                    ui::Wire(row, setting, [this, k] { click_card(k - 1); });
                else
                    ui::Wire(row, setting, [this, k] { click_type(k - 1); });
            }
        }
    }
    UpdateUi();
}

void GiftUI::InitGiftNum() {
    ChoiceScene* choice = ChoiceScene::GetMe();
    // Without a choice screen _giftNum stays 0, and click_add refuses every press.
    if (!choice) return;
    _giftNum = ChoiceScene::PointsLeft(choice->GameGiftData, AccountLevel());
}

void GiftUI::UpdateUi() {
    ChoiceScene* choice = ChoiceScene::GetMe();
    if (!panel || !choice) return;
    GameGiftData& g = choice->GameGiftData;
    int level = AccountLevel();
    ui::SetText(panel.get(), "left",
                "剩余点数：<color='#00ff00'>" + std::to_string(_giftNum) + "</color>/" + std::to_string(level));
    for (int n = 1; n <= 8; ++n) {
        engine::GameObject* row = panel->FindChild(Row(n));
        const GiftData* data = JsonDataMgr::GetGiftDataByName(Row(n));
        if (!row || !data) continue;
        int lv = g.gifts[Row(n)];
        // The label shows the total over the levels bought: a Num of 5 at level 3 gives 15.
        ui::SetText(row, "num", "+" + ui::NumberText(data->Reward.Num * float(lv)));
        ui::SetText(row, "cost", "消耗点数：" + std::to_string(data->Cost));
        ui::SetText(row, "level",
                    "<color='#00ff00'>" + std::to_string(lv) + "</color>/" + std::to_string(data->Maxlevel));
        for (int k = 1; k <= 3 && (n == 7 || n == 8); ++k) {
            std::string slot = "card" + std::to_string(k);
            if (!row->FindChild(slot)) continue;
            // One slot opens per level: at level 2, "card1" and "card2" show and "card3" is
            // hidden.
            ui::SetShown(row, slot, lv >= k);
            std::string name;
            // A list shorter than the slot number leaves the name empty. A card entry without a
            // skill row is shown as its raw text, whereas a tag without a row is shown blank.
            if (n == 7 && k - 1 < int(g.cards.size())) {
                const std::string& entry = g.cards[k - 1];
                const SkillData* skill = entry.empty() ? nullptr : JsonDataMgr::GetSkillDataByName(entry);
                name = skill ? skill->Des_name : entry;
            } else if (n == 8 && k - 1 < int(g.nocardtype.size())) {
                const CardTagData* tag = JsonDataMgr::GetCardTagDataByName(g.nocardtype[k - 1]);
                name = tag ? tag->Des : "";
            }
            ui::SetText(row, slot + "/card name", name);
        }
    }
}

void GiftUI::click_add(engine::GameObject* btn) {
    ChoiceScene* choice = ChoiceScene::GetMe();
    if (_giftNum <= 0 || !choice || !btn || !btn->parent()) return;
    std::string key = btn->parent()->name;
    const GiftData* data = JsonDataMgr::GetGiftDataByName(key);
    if (!data) return;
    // This is a reference into the working copy, so raising lv below is the edit itself.
    int& lv = choice->GameGiftData.gifts[key];
    // With 3 points left, a cost of 2 and level 1 of 3, a press passes and leaves 1 point and
    // level 2; the next press is refused because 1 is less than 2.
    if (lv >= data->Maxlevel || _giftNum < data->Cost) return;
    _giftNum -= data->Cost;
    lv += 1;
    UpdateUi();
}

void GiftUI::click_red(engine::GameObject* btn) {
    ChoiceScene* choice = ChoiceScene::GetMe();
    if (!choice || !btn || !btn->parent()) return;
    std::string key = btn->parent()->name;
    const GiftData* data = JsonDataMgr::GetGiftDataByName(key);
    if (!data) return;
    int& lv = choice->GameGiftData.gifts[key];
    if (lv <= 0) return;
    // The refund equals the price charged by click_add, so adding a level and removing it again
    // restores the same points.
    _giftNum += data->Cost;
    lv -= 1;
    UpdateUi();
}

void GiftUI::click_card(int index) { SceneMgr::GiftCardUi(index); }

void GiftUI::click_type(int index) { SceneMgr::GiftTypeUi(index); }

void GiftUI::Tuichu() {
    if (ChoiceScene* choice = ChoiceScene::GetMe()) choice->UpdateGift();
    engine::Destroy(gameObject());
}

void GiftUI::OnEnable() { BackKey::Listen(this); }

void GiftUI::Update() {
    // An open card or tag picker keeps the panel.
    if (BackKey::Released(this) && BackKey::Uncovered(this)) Tuichu();
}

ENGINE_REGISTER_COMPONENT(GiftUI);
