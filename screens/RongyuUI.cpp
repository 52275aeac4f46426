/*
 * Shows the stored heroes as a scrolling list that reuses its row objects. UpdateScene discards
 * the rows and starts from the top; Update then runs ShowRowsInSight each frame while there are
 * heroes, which picks up scrolling and a viewport size that arrives late. That method works out
 * the wanted window of heroes, returns early if it is unchanged, and otherwise moves, refills,
 * creates or destroys rows and corrects the padding. The members first_ and rows_ describe the
 * same window and must change together.
 */
#include "screens/RongyuUI.h"

#include <algorithm>
#include <cmath>

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "screens/BattleUI.h"
#include "screens/UiFind.h"

engine::Handle<RongyuUI> RongyuUI::_instance;

namespace {
constexpr const char* kList = "center/Scroll View/Viewport/Content";
constexpr const char* kViewport = "center/Scroll View/Viewport";
// Rows made before the viewport's height is known (the first layout pass).
constexpr int kRowsBeforeLayout = 6;
}  // namespace

void RongyuUI::Awake() {
    _instance = this;
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/close", [go] { engine::Destroy(go); });
}

void RongyuUI::UpdateScene() {
    engine::GameObject* go = gameObject();
    engine::GameObject* list = go->FindChild(kList);
    if (!list) return;
    for (engine::GameObject* row : list->Children()) engine::Destroy(row);
    rows_.clear();
    first_ = 0;
    const bool empty = FileMgr::Battles.empty();
    ui::SetShown(go, "center/tishi", empty);
    ShowRowsInSight();
}

void RongyuUI::Update() {
    if (!FileMgr::Battles.empty()) ShowRowsInSight();
}

void RongyuUI::ShowRowsInSight() {
    engine::GameObject* go = gameObject();
    engine::GameObject* list = go->FindChild(kList);
    if (!list || !list->rectTransform()) return;
    auto* group = list->GetComponent<engine::VerticalLayoutGroup>();
    // Has to be read before the first write to the padding below; a later reading would count the
    // space for absent rows as the template's own. A negative padTop_ means not read yet.
    if (group && padTop_ < 0) padTop_ = group->padding.top, padBottom_ = group->padding.bottom;
    const int count = static_cast<int>(FileMgr::Battles.size());
    // A row destroyed from outside: the rows are made again.
    if (std::any_of(rows_.begin(), rows_.end(), [](const engine::Handle<BattleUI>& r) { return !r.get(); })) {
        for (auto& row : rows_)
            if (row.get()) engine::Destroy(row->gameObject());
        rows_.clear();
    }

    // Which heroes are in sight: the list's scroll offset and the viewport's
    // height, in rows.
    int first = 0, shown = std::min(count, kRowsBeforeLayout);
    const auto viewport = engine::RectLayout::Of(go->FindChild(kViewport));
    if (rowStride_ > 0 && viewport && viewport->canvas.height > 0) {
        const float offset = list->rectTransform()->anchoredPosition.y - static_cast<float>(std::max(padTop_, 0));
        first = std::clamp(static_cast<int>(std::floor(offset / rowStride_)), 0, std::max(count - 1, 0));
        // With a stride of 100, a viewport 450 high and an offset of 330, first is 3 and shown is
        // 5 + 1 = 6, so of 10 heroes those at 3 to 8 get rows. The extra row fills the gap when
        // the top one is partly scrolled out.
        shown = std::min(count - first, static_cast<int>(std::ceil(viewport->canvas.height / rowStride_)) + 1);
    }
    if (count == 0) shown = 0;
    if (first == first_ && shown == static_cast<int>(rows_.size())) return;

    // Rows that keep their hero stay; the others are filled anew.
    std::vector<engine::Handle<BattleUI>> next(static_cast<size_t>(shown)), spare;
    // Moving the window from heroes 3 to 8 on to 4 to 9 keeps five rows; the row of hero 3 becomes
    // spare and is refilled with hero 9.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int hero = first_ + static_cast<int>(i);
        if (hero >= first && hero < first + shown) next[static_cast<size_t>(hero - first)] = rows_[i];
        else spare.push_back(rows_[i]);
    }
    for (int i = 0; i < shown; ++i) {
        engine::Handle<BattleUI>& row = next[static_cast<size_t>(i)];
        if (!row.get()) {
            if (!spare.empty()) {
                row = spare.back();
                spare.pop_back();
                row->UpdateUi(first + i);
            } else {
                SceneMgr::BattleUi(list, first + i);
                engine::GameObject* made = list->Children().empty() ? nullptr : list->Children().back();
                BattleUI* ui = made ? made->GetComponent<BattleUI>() : nullptr;
                if (!ui) return;
                row = ui;
            }
        }
        // Walking the window in order and moving each row to the end leaves the siblings in hero
        // order, which is the order the layout group stacks them in.
        row->gameObject()->SetAsLastSibling();
    }
    for (auto& row : spare) engine::Destroy(row->gameObject());
    rows_ = std::move(next);
    first_ = first;

    // The padding stands in for the rows not made.
    if (group && !rows_.empty()) {
        if (rowStride_ <= 0)
            rowStride_ = rows_.front()->gameObject()->rectTransform()->sizeDelta.y + group->spacing;
        const int stride = static_cast<int>(std::lround(rowStride_));
        // With 10 heroes, first 3, shown 6 and stride 100, the top grows by 300 and the bottom by
        // 100, so the list keeps the height of ten rows.
        group->padding.top = padTop_ + first * stride;
        group->padding.bottom = padBottom_ + (count - first - shown) * stride;
    } else if (group) {
        group->padding.top = padTop_;
        group->padding.bottom = padBottom_;
    }
}

ENGINE_REGISTER_COMPONENT(RongyuUI);
