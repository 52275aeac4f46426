#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutArranger.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A canvas of exactly the reference size (factor 1), so canvas units are
// pixels; rectangles are read back in canvas units (origin lower left).
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App::BuildBareScene();
        canvas = GameObject::Find("Canvas");
        Screen::SetSize(1920, 1080);
    }
    GameObject* Box(const char* name, GameObject* parent, Vector2 size) {
        GameObject* o = GameObject::CreateUI(name, parent);
        o->rectTransform()->sizeDelta = size;
        return o;
    }
    // The rectangle with y measured down from the canvas top, as screens are read.
    Rect TopDown(GameObject* o) {
        RectLayout layout;
        layout.Compute({1920, 1080});
        const RectLayout::Node* n = layout.Get(o);
        EXPECT_TRUE(n);
        if (!n) return {};
        return {n->canvas.x, 1080 - n->canvas.yMax(), n->canvas.width, n->canvas.height};
    }
    Scene scene;
    GameObject* canvas = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

}  // namespace

TEST_F(LayoutFixture, HorizontalGroupFollowsChildrenAsTheyChange) {
    // A 600 x 200 group at the canvas's upper left.
    GameObject* g = Box("group", canvas, {600, 200});
    g->rectTransform()->anchorMin = g->rectTransform()->anchorMax = {0, 1};
    g->rectTransform()->pivot = {0, 1};
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 0, 5, 0};
    h->spacing = 20;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    GameObject* a = Box("a", g, {100, 50});
    GameObject* b = Box("b", g, {80, 60});
    ExpectRect(TopDown(a), 10, 5, 100, 50);
    ExpectRect(TopDown(b), 130, 5, 80, 60);
    // A new child joins the row; a switched-off one leaves it.
    GameObject* c = Box("c", g, {40, 40});
    ExpectRect(TopDown(c), 230, 5, 40, 40);
    b->SetActive(false);
    ExpectRect(TopDown(c), 130, 5, 40, 40);
    // Centred alignment places the block in the middle of the room.
    h->childAlignment = TextAnchor::MiddleCenter;
    Rect ra = TopDown(a);
    EXPECT_NEAR(ra.x, 10 + (590 - 160) / 2.0f, 0.01f);
    EXPECT_NEAR(ra.y, 5 + (195 - 50) / 2.0f, 0.01f);
}

TEST_F(LayoutFixture, VerticalGroupControllingSizesSharesTheRoom) {
    GameObject* g = Box("group", canvas, {300, 400});
    g->rectTransform()->anchorMin = g->rectTransform()->anchorMax = {0, 1};
    g->rectTransform()->pivot = {0, 1};
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = v->childForceExpandHeight = true;
    GameObject* a = Box("a", g, {10, 10});
    GameObject* b = Box("b", g, {10, 10});
    auto* le = b->AddComponent<LayoutElement>();
    le->preferredHeight = 100;
    // Room: 400 - 10 = 390; preferred 0 (a holds nothing) + 100, the rest
    // (290) split evenly. Asking again gives the same: the group does not
    // feed on the sizes it set.
    ExpectRect(TopDown(a), 0, 0, 300, 145);
    ExpectRect(TopDown(b), 0, 155, 300, 245);
    ExpectRect(TopDown(b), 0, 155, 300, 245);
    // Ignored children keep their own rectangle.
    GameObject* free = Box("free", g, {20, 20});
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    ExpectRect(TopDown(b), 0, 155, 300, 245);
    EXPECT_NEAR(TopDown(free).width, 20, 0.01f);
}

TEST_F(LayoutFixture, GridPlacesCellsByCornerAxisAndConstraint) {
    GameObject* g = Box("grid", canvas, {500, 500});
    g->rectTransform()->anchorMin = g->rectTransform()->anchorMax = {0, 1};
    g->rectTransform()->pivot = {0, 1};
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {4, 0, 2, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box(("cell" + std::to_string(i)).c_str(), g, {1, 1}));
    ExpectRect(TopDown(cells[0]), 4, 2, 100, 50);
    ExpectRect(TopDown(cells[1]), 114, 2, 100, 50);
    ExpectRect(TopDown(cells[4]), 4, 112, 100, 50);
    // Down the columns from the upper right.
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;  // 3 columns
    ExpectRect(TopDown(cells[0]), 4 + 2 * 110, 2, 100, 50);
    ExpectRect(TopDown(cells[1]), 4 + 2 * 110, 57, 100, 50);
    ExpectRect(TopDown(cells[2]), 4 + 110, 2, 100, 50);
    // Flexible: as many columns as the width holds (4 of 110 in 496).
    grid->startAxis = GridLayoutGroup::Axis::Horizontal;
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    ExpectRect(TopDown(cells[3]), 4 + 3 * 110, 2, 100, 50);
    ExpectRect(TopDown(cells[4]), 4, 57, 100, 50);
}

TEST_F(LayoutFixture, FitToContentGrowsWithChildrenAndText) {
    // A list that grows downwards as entries come.
    GameObject* list = Box("list", canvas, {400, 0});
    list->rectTransform()->anchorMin = list->rectTransform()->anchorMax = {0, 1};
    list->rectTransform()->pivot = {0, 1};
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 5;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Box("e1", list, {400, 30});
    EXPECT_NEAR(TopDown(list).height, 10 + 30 + 10, 0.01f);
    Box("e2", list, {400, 30});
    GameObject* e3 = Box("e3", list, {400, 30});
    EXPECT_NEAR(TopDown(list).height, 10 + 3 * 30 + 2 * 5 + 10, 0.01f);
    ExpectRect(TopDown(e3), 0, 10 + 2 * 35, 400, 30);
    Destroy(e3);
    scene.FlushDestroyed();
    EXPECT_NEAR(TopDown(list).height, 10 + 2 * 30 + 5 + 10, 0.01f);

    // A text that fits its width to one line and its height to its lines.
    GameObject* label = Box("label", canvas, {0, 0});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 30;
    t->text = "攻击";
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Rect one = TopDown(label);
    EXPECT_GT(one.width, 50);
    EXPECT_LT(one.width, 70);
    EXPECT_GT(one.height, 25);
    t->text = "攻击攻击";
    Rect two = TopDown(label);
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    // Wrapped at a fixed width, the height takes the lines.
    fit->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    label->rectTransform()->sizeDelta.x = one.width + 1;
    Rect wrapped = TopDown(label);
    EXPECT_NEAR(wrapped.height, 2 * one.height, 8);
    EXPECT_NEAR(LayoutArranger::PreferredSize(*label, {1920, 1080}).y, wrapped.height, 0.5f);
}
