/*
 * Lists the hand's cards as faces, each tagged with its slot number, and empties the slot of the
 * chosen one on confirmation. UpdateUi builds the faces from the profile, ChooseCard keeps the
 * choice, and OnEnter uses the tag to reach back into the same hand. The dialog closes after
 * OnEnter whether or not a card was dropped.
 */
#include "screens/SkillDropUI.h"

#include <algorithm>

#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/PraySceneUI.h"
#include "screens/SelectUI.h"
#include "screens/SkillIndex.h"
#include "screens/UiFind.h"

engine::Handle<SkillDropUI> SkillDropUI::instance;

namespace {
// Upper limit of faces shown; of a longer hand the first seven slots are listed.
constexpr int kHandSlots = 7;
}

void SkillDropUI::Awake() {
    instance = this;
    engine::GameObject* root = gameObject();
    ui::Wire(root, "center/Button", [this] { OnEnter(); });
    btn2 = ui::Wire(root, "center/close", [this] { onClose(); });
    panel = root->FindChild("center/Card");
    SelectUI::Listen(SelectUI::Chooser::SkillDrop, this, [this](engine::GameObject* o) { ChooseCard(o); });
}

void SkillDropUI::OnEnable() { BackKey::Listen(this); }

void SkillDropUI::Update() {
    if (panel && btn2) {
        // The panel has a fixed size (its anchors meet), so its size is its size delta.
        if (engine::RectTransform* rect = panel->rectTransform()) {
            const engine::Vector2 size = rect->sizeDelta;
            // Keeps the close button 15 units inside the panel's corner: a 400 by 300 panel puts
            // it at (185, 135). Done in each Update, so it follows a change of the panel's size.
            btn2->gameObject()->transform()->SetLocalPosition({size.x * 0.5f - 15, size.y * 0.5f - 15, 0});
        }
    }
    if (BackKey::Released(this)) onClose();
}

void SkillDropUI::OnDestroy() {
    // A newer dialog may already have put itself into instance in its Awake; the test keeps the
    // older one from clearing that.
    if (instance.get() == this) instance.reset();
}

void SkillDropUI::UpdateUi(const SceneGameData& data) {
    _sceneGameData = data;
    const auto& g = FileMgr::GameData;
    engine::GameObject* list = gameObject()->FindChild("center/Card/Image");
    if (!g || !g->BackpackData || !list) return;
    const auto& hand = g->BackpackData->curSkills;
    const int slots = std::min(kHandSlots, static_cast<int>(hand.size()));
    for (int i = 0; i < slots; ++i) {
        // Empty slots get no face but still count in the tag: a hand of card, empty, card yields
        // the tags 1 and 3. Counting faces instead would make OnEnter drop the wrong card.
        if (!hand[static_cast<size_t>(i)]) continue;
        engine::GameObject* face = SceneMgr::CardUI(list, BackCard{*hand[static_cast<size_t>(i)], 1});
        if (!face) continue;
        if (!face->GetComponent<SelectUI>()) face->AddComponent<SelectUI>();
        SkillIndex* mark = face->GetComponent<SkillIndex>();
        if (!mark) mark = face->AddComponent<SkillIndex>();
        mark->index = i + 1;
    }
}

void SkillDropUI::ChooseCard(engine::GameObject* card) {
    ui::ToggleChoice(selectCard, card);
}

// Without a chosen card this just closes the dialog. The range check refuses a tag left at its
// default of -1, and the pray screen charges only when a slot in range was emptied.
void SkillDropUI::OnEnter() {
    SkillIndex* mark = selectCard ? selectCard->GetComponent<SkillIndex>() : nullptr;
    auto& g = FileMgr::GameData;
    if (mark && g && g->BackpackData) {
        auto& hand = g->BackpackData->curSkills;
        const int slot = mark->index;
        if (slot >= 1 && slot <= static_cast<int>(hand.size())) {
            // The slot stays, empty: the hand keeps its length.
            hand[static_cast<size_t>(slot - 1)].reset();
            if (PraySceneUI* pray = PraySceneUI::GetMe()) pray->Cost();
        }
    }
    onClose();
}

void SkillDropUI::onClose() { engine::Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(SkillDropUI);
