/*
 * Update moves the text until it has passed the end mark, then calls End each frame; the player's
 * IsLook flag lets only the first of those calls go through.
 */
#include "screens/MakerUI.h"

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/ScreenMusic.h"
#include "screens/UiFind.h"
#include "screens/UnlockOffer.h"

void MakerUI::Awake() {
    ui::Wire(gameObject(), "center/close", [] { SceneMgr::LoginScene(); });
    _content = gameObject()->FindChild("center/Scroll View/Viewport/Content");
    PlayScreenMusic("bg_maker");
}

void MakerUI::Update() {
    if (!_content) return;
    float y = _content->transform()->localPosition().y;
    // Starting at y 0, the text moves 501 times before End is called.
    if (y > 500) {
        End();
        return;
    }
    _content->transform()->SetLocalPosition({0, y + 1, 0});
}

void MakerUI::End() {
    if (!FileMgr::GameData || !FileMgr::GameData->PlayerData) return;
    PlayerData& player = *FileMgr::GameData->PlayerData;
    if (player.IsLook == 1) return;
    // Marked before the offer is built, so an empty offer uses up the chance too.
    player.IsLook = 1;
    std::vector<SkillData> cards = UnlockOffer();
    if (!cards.empty()) OpenUnlockChooser(cards, nullptr);
}

ENGINE_REGISTER_COMPONENT(MakerUI);
