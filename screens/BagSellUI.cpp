/*
 * Lists the bag's items as widgets, lets them be toggled for sale and sells them in two stages.
 * Each widget carries an index, and selectEquips maps chosen indexes to widgets; Redraw derives
 * the glows and the total from that map. OnSell prices the chosen widgets and collects their
 * removal through the subclass hooks, leaving payment and removal to OnSellConfirmed once the
 * player agrees. After a sale InitCards must list the bag again, since slots are assigned by item
 * number.
 */
#include "screens/BagSellUI.h"

#include <cmath>

#include "core/config/CommonConfig.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/MainScene.h"
#include "screens/Shop1UI.h"
#include "screens/SkillIndex.h"
#include "screens/UiFind.h"

using engine::GameObject;

void BagSellUI::Awake() {
    selectEquips.clear();
    ui::Wire(gameObject(), ClosePath(), [this] { OnCloseClick(); });
    ui::Wire(gameObject(), "center/sell", [this] { OnSell(); });
    SelectUI::Listen(Kind(), this, [this](GameObject* o) { ChooseCard(o); });
    InitCards();
}

// Points into the shared game data, so fetch it for each use instead of keeping it.
const BackpackData* BagSellUI::Bag() {
    return FileMgr::GameData && FileMgr::GameData->BackpackData ? &*FileMgr::GameData->BackpackData : nullptr;
}

GameObject* BagSellUI::List() const { return gameObject()->FindChild(ListPath()); }

void BagSellUI::InitCards() {
    ui::SetText(gameObject(), "center/Price", "0");
    GameObject* list = List();
    if (!list) {
        engine::Log::Error(std::string("sell screen: no list at ") + ListPath());
        return;
    }
    for (GameObject* slot : list->Children())
        for (GameObject* item : slot->Children()) engine::Destroy(item);
    const int count = ItemCount();
    for (int n = 1; n <= count; ++n) {
        GameObject* slot = list->FindChild(SlotName(n));
        // An item without a slot is logged and left out; the later items keep their own numbers.
        if (!slot) {
            engine::Log::Error("sell screen: no slot " + SlotName(n) + " for item " + std::to_string(n));
            continue;
        }
        GameObject* w = MakeItem(slot, n);
        if (!w) continue;
        w->AddComponent<SelectUI>();
        w->AddComponent<SkillIndex>()->index = IndexOf(n);
    }
}

bool BagSellUI::IsMine(const GameObject* widget) const {
    const GameObject* list = List();
    return list && widget && widget->IsChildOf(list);
}

void BagSellUI::ChooseCard(GameObject* card) {
    SkillIndex* index = card ? card->GetComponent<SkillIndex>() : nullptr;
    // The router hands every listed widget of every open screen to every
    // chooser; only this screen's own items are for sale here.
    if (!index || !IsMine(card)) return;
    // erase returns 0 when the index was not chosen, so a first tap adds the widget and a second
    // one removes it.
    if (selectEquips.erase(index->index) == 0) selectEquips[index->index] = card;
    Redraw();
}

void BagSellUI::Redraw() {
    float sum = 0;
    if (GameObject* list = List()) {
        for (GameObject* slot : list->Children()) {
            for (GameObject* w : slot->Children()) {
                // A destroyed widget can still stand under its slot; it must neither glow nor
                // count.
                if (!w->IsAlive()) continue;
                ui::SetShown(w, "Texiao", false);
                SkillIndex* index = w->GetComponent<SkillIndex>();
                if (!index) continue;
                auto chosen = selectEquips.find(index->index);
                if (chosen == selectEquips.end() || !chosen->second) continue;
                SkillIndex* other = chosen->second->GetComponent<SkillIndex>();
                if (!other || other->index != index->index) continue;
                ui::SetShown(w, "Texiao", true);
                if (std::optional<float> price = UnitPrice(w)) sum += *price * CommonConfig::cost_price;
            }
        }
    }
    // Rounded once, on the sum: at a cost_price of 0.5, prices 15 and 10 give 7.5 + 5 = 12.5,
    // shown as 12.
    ui::SetText(gameObject(), "center/Price", std::to_string(static_cast<long long>(std::floor(sum))));
}

void BagSellUI::OnSell() {
    float gold = 0;
    for (auto& [index, widget] : selectEquips) {
        GameObject* w = widget.get();
        if (!w) continue;
        std::optional<float> price = UnitPrice(w);
        // The price is checked first, so an item without one is never set aside, and an item that
        // cannot be set aside adds no gold.
        if (!price || !TakeForSale(w)) continue;
        gold += *price * CommonConfig::cost_price;
    }
    // Must follow the loop, which sets the items aside. Running the returned function is left to
    // the confirmation.
    std::function<void()> removal = TakeRemoval();
    // The choice is spent on the question: whatever the answer, the screen
    // starts again from no choice.
    selectEquips.clear();
    // A handle, because the screen may be closed before the answer comes; then neither gold nor
    // removal is applied.
    engine::Handle<BagSellUI> me(this);
    SceneMgr::MessageBoxUi(
        BoxText(),
        [me, gold, removal] {
            if (me) me->OnSellConfirmed(gold, removal);
        },
        [me] {
            if (me) me->Redraw();
        });
}

void BagSellUI::OnSellConfirmed(float gold, const std::function<void()>& removal) {
    float added = gold;
    FileMgr::AddGold(added);
    // Has to come before InitCards, which counts the bag afresh.
    if (removal) removal();
    InitCards();
    if (Shop1UI* shop = Shop1UI::_instance.get()) shop->UpdateGold();
    if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
}

void BagSellUI::OnCloseClick() { engine::Destroy(gameObject()); }
