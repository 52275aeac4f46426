/*
 * One hero tile of the choice screen. UpdateUi stores the hero, lets CostText decide whether it
 * can be used and what condition to print, and wires the clicks once; a click hands the stored
 * hero to ChoiceScene.
 */
#include "screens/PlayerUI.h"

#include "core/config/CommonConfig.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ChoiceScene.h"
#include "screens/UiFind.h"

void PlayerUI::Fields(engine::FieldReader& f) {
    f("icon", icon);
    f("text", text);
    f("cost", cost);
    f("jiesuo", jiesuo);
}

std::string PlayerUI::CostText(const RoleData& data, bool& available) {
    // Stands in when no player data is loaded, so the conditions are tested against default
    // values.
    const PlayerData empty;
    const PlayerData& p = FileMgr::GameData && FileMgr::GameData->PlayerData ? *FileMgr::GameData->PlayerData : empty;
    if (data.Name == CommonConfig::secretHero) {
        available = p.secretHero > 0;
        return "可使用" + std::to_string(p.secretHero) + "次";
    }
    if (data.Name == "h_6") {
        available = p.hero5 >= 1;
        return available ? "" : "通关噩梦";
    }
    if (data.Name == "h_7") {
        available = true;
        return "福利赠送";
    }
    if (data.Name == "h_8") {
        available = p.Level >= 40;
        return available ? "" : "天赋等级40";
    }
    if (data.Name == "h_9") {
        available = p.hero7 >= 1;
        return available ? "" : "通关深渊";
    }
    // Heroes without a rule above need a number of rounds: unlock 5 with 3 played leaves 2 and
    // stays locked; 5 or more played gives 0 or less and opens it.
    int n = data.unlock - p.GameRoundNum;
    available = n <= 0;
    return available ? "" : "通关" + std::to_string(n) + "次后解锁";
}

void PlayerUI::UpdateUi(const RoleData& data) {
    roleData = data;
    gameObject()->name = data.Name;  // tiles are told apart by their hero
    std::string picture = "Image/" + data.Pic;
    // Without its picture the tile keeps the new hero and name, but texts, lock and clicks are
    // left as they were.
    if (!engine::Resources::Exists(picture)) return;
    if (icon) icon->sprite = picture;
    if (text) text->SetText(data.Desname);
    bool available = false;
    std::string condition = CostText(data, available);
    if (cost) cost->SetText(condition);
    if (jiesuo) jiesuo->SetActive(!available);
    bool secret = data.Name == CommonConfig::secretHero;
    ui::SetShown(gameObject(), "movie", secret && !available);
    // Has to run before wired_ is set below; the flag keeps repeated updates from adding the
    // listeners again.
    if (secret && !wired_)
        ui::Wire(gameObject(), "movie", [] {
            if (ChoiceScene* choice = ChoiceScene::GetMe()) choice->SecretHeroVideo();
        });
    if (!wired_) {
        wired_ = true;
        if (engine::Button* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { click(); });
    }
}

// Refreshes only what depends on the secret hero's remaining uses; other tiles return at once.
void PlayerUI::UpdateUi2() {
    if (roleData.Name != CommonConfig::secretHero) return;
    bool available = false;
    std::string condition = CostText(roleData, available);
    if (cost) cost->SetText(condition);
    if (jiesuo) jiesuo->SetActive(!available);
    ui::SetShown(gameObject(), "movie", !available);
}

void PlayerUI::click() {
    if (ChoiceScene* choice = ChoiceScene::GetMe()) choice->UpdateUi(roleData);
}

ENGINE_REGISTER_COMPONENT(PlayerUI);
