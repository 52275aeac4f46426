/*
 * Arranges children of layout groups and resizes fitted ones by writing rect values that the rect
 * layout reads right afterwards. A static initialiser registers Arrange as a driver, which
 * receives an object's own size before that object's children are placed. Arrange fits children
 * first, then passes the object to ArrangeGrid or ArrangeLine, which both write through Place.
 * Measuring runs down the tree: PreferredSize asks GroupContentSize, which for a line group asks
 * PreferredSize or CurrentSize of the children. No sizes are cached, so the rect values written in
 * one pass are what the next one reads as current sizes.
 */
#include "engine/ui/LayoutArranger.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/TextMeasure.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// Alignment fractions of a text anchor: x from the left, y from the top.
Vector2 AlignmentOf(TextAnchor a) {
    // The cast relies on the anchors being numbered row by row, three to a row from the upper
    // left. Value 5 gives column 2 and row 1, so (1, 0.5): right edge, half way down.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

// Children that fail this test take up no slot and no spacing, both when a group is measured and
// when it is arranged, and the group leaves their rect values alone.
bool TakesPart(const GameObject* c) {
    if (!c->IsAlive() || !c->activeSelf() || !c->rectTransform()) return false;
    const LayoutElement* le = c->GetComponent<LayoutElement>();
    return !(le && le->ignoreLayout);
}

std::vector<GameObject*> PartChildren(const GameObject& obj) {
    std::vector<GameObject*> out;
    for (int i = 0; i < obj.childCount(); ++i)
        if (GameObject* c = obj.GetChild(i); TakesPart(c)) out.push_back(c);
    return out;
}

// Puts a child's rectangle at (x, y) from the parent's upper left corner
// (y downwards) with size (w, h), in a parent of the given size.
void Place(GameObject& child, float x, float y, float w, float h) {
    RectTransform* rt = child.rectTransform();
    // With both anchors on one point the anchor span is zero, so sizeDelta is the size itself.
    // CurrentSize then returns the same size on the next pass, which keeps uncontrolled children
    // stable.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, h};
    // This is the pivot's position, and y grows upwards here, hence the minus sign. For x 10, y
    // 20, size 100 by 40 and a centred pivot it is (60, -40).
    rt->anchoredPosition = {x + rt->pivot.x * w, -(y + (1 - rt->pivot.y) * h)};
}

struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Reads one axis: 0 is x, otherwise y. A controlled child is measured by its content; an
// uncontrolled one by its present rect, with a minimum of 0 because the group will not resize it.
// Force-expand raises the weight to at least 1, so a child without a flexible wish shares spare
// room too.
AxisSizes ChildAxis(const GameObject& c, int axis, bool control, bool expand, Vector2 parentSize) {
    AxisSizes s;
    const LayoutElement* le = c.GetComponent<LayoutElement>();
    Vector2 pref = control ? LayoutArranger::PreferredSize(c, parentSize) : LayoutArranger::CurrentSize(c, parentSize);
    float p = axis == 0 ? pref.x : pref.y;
    if (control && le) {
        float m = axis == 0 ? le->minWidth : le->minHeight;
        if (m >= 0) s.min = m;
    }
    s.preferred = std::max(p, s.min);
    if (le) {
        float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (f >= 0) s.flexible = f;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// A grid wins over a line group, as in Arrange. The present size passed in sets the column count
// of a flexible grid and is the parent size when a line's children are measured. A layout group of
// neither kind gets it back unchanged.
Vector2 GroupContentSize(const GameObject& obj, Vector2 size) {
    std::vector<GameObject*> kids = PartChildren(obj);
    if (auto* grid = obj.GetComponent<GridLayoutGroup>()) {
        const RectOffset& p = grid->padding;
        int n = static_cast<int>(kids.size());
        int cols = 1, rows = 1;
        if (grid->constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
            cols = std::max(1, grid->constraintCount);
            rows = std::max(1, (n + cols - 1) / cols);
        } else if (grid->constraint == GridLayoutGroup::Constraint::FixedRowCount) {
            rows = std::max(1, grid->constraintCount);
            cols = std::max(1, (n + rows - 1) / rows);
        } else {
            float inner = size.x - p.left - p.right;
            // A row needs one gap fewer than it has cells, so one spacing is added before
            // dividing. With 320 inside, cells of 100 and spacing 10, 330 / 110 gives 3. The 0.001
            // stops float rounding from losing a column that fits exactly.
            cols = std::max(1, static_cast<int>(std::floor((inner + grid->spacing.x + 0.001f) / (grid->cellSize.x + grid->spacing.x))));
            if (size.x <= 0) cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
            rows = std::max(1, (n + cols - 1) / cols);
        }
        if (n == 0) cols = rows = 0;
        return {p.left + p.right + cols * grid->cellSize.x + std::max(0, cols - 1) * grid->spacing.x,
                p.top + p.bottom + rows * grid->cellSize.y + std::max(0, rows - 1) * grid->spacing.y};
    }
    auto* group = obj.GetComponent<HorizontalOrVerticalLayoutGroup>();
    if (!group) return size;
    const bool horizontal = dynamic_cast<const HorizontalLayoutGroup*>(group) != nullptr;
    const RectOffset& p = group->padding;
    float along = 0, across = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = (horizontal ? group->childControlWidth : group->childControlHeight)
                        ? LayoutArranger::PreferredSize(*kids[i], size)
                        : LayoutArranger::CurrentSize(*kids[i], size);
        Vector2 t = (horizontal ? group->childControlHeight : group->childControlWidth)
                        ? LayoutArranger::PreferredSize(*kids[i], size)
                        : LayoutArranger::CurrentSize(*kids[i], size);
        Vector3 sc = kids[i]->transform()->localScale();
        float sa = horizontal ? (group->childScaleWidth ? sc.x : 1) : (group->childScaleHeight ? sc.y : 1);
        float sx = horizontal ? (group->childScaleHeight ? sc.y : 1) : (group->childScaleWidth ? sc.x : 1);
        along += (horizontal ? s.x : s.y) * sa + (i > 0 ? group->spacing : 0);
        across = std::max(across, (horizontal ? t.y : t.x) * sx);
    }
    if (horizontal) return {p.left + p.right + along, p.top + p.bottom + across};
    return {p.left + p.right + across, p.top + p.bottom + along};
}

void ArrangeLine(GameObject& obj, HorizontalOrVerticalLayoutGroup& g, Vector2 size, bool horizontal) {
    std::vector<GameObject*> kids = PartChildren(obj);
    if (g.reverseArrangement) std::reverse(kids.begin(), kids.end());
    const RectOffset& p = g.padding;
    const Vector2 align = AlignmentOf(g.childAlignment);
    const float innerAlong = horizontal ? size.x - p.left - p.right : size.y - p.top - p.bottom;
    const float innerAcross = horizontal ? size.y - p.top - p.bottom : size.x - p.left - p.right;
    const int a = horizontal ? 0 : 1;
    const bool controlAlong = horizontal ? g.childControlWidth : g.childControlHeight;
    const bool controlAcross = horizontal ? g.childControlHeight : g.childControlWidth;
    const bool expandAlong = horizontal ? g.childForceExpandWidth : g.childForceExpandHeight;
    const bool expandAcross = horizontal ? g.childForceExpandHeight : g.childForceExpandWidth;
    const bool scaleAlong = horizontal ? g.childScaleWidth : g.childScaleHeight;
    const bool scaleAcross = horizontal ? g.childScaleHeight : g.childScaleWidth;

    std::vector<AxisSizes> sizes;
    float total = 0, flexTotal = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        AxisSizes s = ChildAxis(*kids[i], a, controlAlong, expandAlong, size);
        Vector3 sc = kids[i]->transform()->localScale();
        float k = scaleAlong ? (horizontal ? sc.x : sc.y) : 1;
        s.preferred *= k;
        s.min *= k;
        sizes.push_back(s);
        total += s.preferred + (i > 0 ? g.spacing : 0);
        flexTotal += s.flexible;
    }
    const float extra = innerAlong - total;
    // Without flexible children the block is placed by the alignment.
    float pos = (horizontal ? p.left : p.top) + (flexTotal <= 0 && extra > 0 ? extra * (horizontal ? align.x : align.y) : 0);
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject& c = *kids[i];
        Vector3 sc = c.transform()->localScale();
        float kAlong = scaleAlong ? (horizontal ? sc.x : sc.y) : 1;
        float kAcross = scaleAcross ? (horizontal ? sc.y : sc.x) : 1;
        float slot = sizes[i].preferred;
        // Spare room is shared by weight. With 320 inside, two children of 100 and spacing 20,
        // extra is 100; weights 1 and 3 give slots of 125 and 175.
        if (extra > 0 && flexTotal > 0) slot += extra * sizes[i].flexible / flexTotal;
        if (extra < 0 && controlAlong && total > 0) {
            // Too little room: controlled children shrink towards their minimum.
            float shrinkable = 0;
            for (const auto& s : sizes) shrinkable += s.preferred - s.min;
            // Each child gives up room in proportion to what it has above its minimum, and stops
            // there. With 30 too little, preferred sizes of 100 and minimums of 50 and 100, the
            // slots become 70 and 100.
            if (shrinkable > 0) slot -= std::min(-extra, shrinkable) * (sizes[i].preferred - sizes[i].min) / shrinkable;
        }
        Vector2 cur = LayoutArranger::CurrentSize(c, size);
        float own = horizontal ? cur.x : cur.y;
        // A controlled child fills its slot; dividing by the scale makes the scaled result fit. An
        // uncontrolled one keeps its size and is aligned within the slot: 100 wide and centred in
        // 125, it starts 12.5 in.
        float sizeAlong = controlAlong ? slot / kAlong : own;
        float offAlong = controlAlong ? 0 : (slot - own * kAlong) * (horizontal ? align.x : align.y);

        AxisSizes cross = ChildAxis(c, 1 - a, controlAcross, expandAcross, size);
        float ownAcross = horizontal ? cur.y : cur.x;
        // Across the line children do not compete for room: a controlled one fills the inner size
        // if expanded, otherwise it takes its preferred size up to that limit.
        float sizeAcross = controlAcross ? (expandAcross ? innerAcross : std::min(cross.preferred, innerAcross)) / kAcross
                                         : ownAcross;
        float usedAcross = sizeAcross * kAcross;
        float offAcross = (innerAcross - usedAcross) * (horizontal ? align.y : align.x);
        if (horizontal)
            Place(c, pos + offAlong, p.top + offAcross, sizeAlong, sizeAcross);
        else
            Place(c, p.left + offAcross, pos + offAlong, sizeAcross, sizeAlong);
        pos += slot + g.spacing;
    }
}

void ArrangeGrid(GameObject& obj, GridLayoutGroup& g, Vector2 size) {
    std::vector<GameObject*> kids = PartChildren(obj);
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const RectOffset& p = g.padding;
    const Vector2 cell = g.cellSize, sp = g.spacing;
    int cols, rows;
    if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
        cols = std::max(1, g.constraintCount);
        rows = (n + cols - 1) / cols;
    } else if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount) {
        rows = std::max(1, g.constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        float innerW = size.x - p.left - p.right, innerH = size.y - p.top - p.bottom;
        // The start axis decides which side is divided into cells: the width gives the columns and
        // the rows follow, or the height gives the rows and the columns follow.
        if (g.startAxis == GridLayoutGroup::Axis::Horizontal) {
            cols = std::max(1, static_cast<int>(std::floor((innerW + sp.x + 0.001f) / (cell.x + sp.x))));
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::max(1, static_cast<int>(std::floor((innerH + sp.y + 0.001f) / (cell.y + sp.y))));
            cols = (n + rows - 1) / rows;
        }
    }
    // Cells are filled along the start axis; the used block is aligned.
    const int usedCols = g.startAxis == GridLayoutGroup::Axis::Horizontal ? std::min(cols, n) : cols;
    const int usedRows = g.startAxis == GridLayoutGroup::Axis::Vertical ? std::min(rows, n) : rows;
    // A part-filled single row is aligned by the cells it holds, not by those that would fit. Two
    // cells of 100 with spacing 10 are 210 wide; centred in 430 they have 110 on each side, though
    // 4 would fit.
    const float blockW = usedCols * cell.x + (usedCols - 1) * sp.x;
    const float blockH = usedRows * cell.y + (usedRows - 1) * sp.y;
    const Vector2 align = AlignmentOf(g.childAlignment);
    const float x0 = p.left + (size.x - p.left - p.right - blockW) * align.x;
    const float y0 = p.top + (size.y - p.top - p.bottom - blockH) * align.y;
    const bool fromRight = g.startCorner == GridLayoutGroup::Corner::UpperRight ||
                           g.startCorner == GridLayoutGroup::Corner::LowerRight;
    const bool fromBottom = g.startCorner == GridLayoutGroup::Corner::LowerLeft ||
                            g.startCorner == GridLayoutGroup::Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (g.startAxis == GridLayoutGroup::Axis::Horizontal) {
            col = i % cols;
            row = i / cols;
        } else {
            row = i % rows;
            col = i / rows;
        }
        // Mirroring inside the used block moves the first child to the start corner and keeps the
        // filling order: of 3 columns, column 0 becomes 2.
        if (fromRight) col = usedCols - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*kids[i], x0 + col * (cell.x + sp.x), y0 + row * (cell.y + sp.y), cell.x, cell.y);
    }
}

// Sizes a fitted child to its preferred size on the fitted axes.
void Fit(GameObject& child, Vector2 parentSize) {
    const ContentSizeFitter* fit = child.GetComponent<ContentSizeFitter>();
    RectTransform* rt = child.rectTransform();
    if (!fit || !rt) return;
    using M = ContentSizeFitter::FitMode;
    if (fit->horizontalFit == M::Unconstrained && fit->verticalFit == M::Unconstrained) return;
    Vector2 pref = LayoutArranger::PreferredSize(child, parentSize);
    Vector2 span = Vector2::Scale(rt->anchorMax - rt->anchorMin, parentSize);
    // Solves the formula of CurrentSize for sizeDelta: anchors spanning 200 and a preferred width
    // of 150 give -50. The other axis keeps its value if it is unconstrained.
    if (fit->horizontalFit != M::Unconstrained) rt->sizeDelta.x = pref.x - span.x;
    if (fit->verticalFit != M::Unconstrained) rt->sizeDelta.y = pref.y - span.y;
}

// The constant exists for its initialiser, which registers the driver. The local size is passed,
// without scale, because rect values are in those units.
const bool kRegistered = [] {
    RectLayout::AddDriver([](GameObject& obj, const RectLayout::Node& node, RectLayout&) {
        LayoutArranger::Arrange(obj, node.local.size());
    });
    return true;
}();

}  // namespace

// This must match the size formula in RectLayout::Place, or groups would arrange children by sizes
// that the rect layout does not give them.
Vector2 LayoutArranger::CurrentSize(const GameObject& obj, Vector2 parentSize) {
    const RectTransform* rt = obj.rectTransform();
    if (!rt) return {0, 0};
    return Vector2::Scale(rt->anchorMax - rt->anchorMin, parentSize) + rt->sizeDelta;
}

Vector2 LayoutArranger::PreferredSize(const GameObject& obj, Vector2 parentSize) {
    // Only what an object holds gives it a size: its own rect values are
    // not used (a group that sets them would otherwise feed on itself).
    Vector2 pref{0, 0};
    if (obj.GetComponent<LayoutGroup>()) {
        pref = GroupContentSize(obj, CurrentSize(obj, parentSize));
    } else if (const Text* t = obj.GetComponent<Text>()) {
        Vector2 size = CurrentSize(obj, parentSize);
        Vector2 one = sdl::MeasureText(*t, 0, false);
        // The height is that of the lines the text makes at its present width, while the width
        // asked for is that of the unwrapped text. Without a positive width there is nothing to
        // wrap at, so the unwrapped height stands.
        Vector2 wrapped = t->wrap && size.x > 0 ? sdl::MeasureText(*t, size.x, true) : one;
        pref = {one.x, wrapped.y};
    }
    if (const LayoutElement* le = obj.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) pref.x = le->preferredWidth;
        if (le->preferredHeight >= 0) pref.y = le->preferredHeight;
        pref.x = std::max(pref.x, le->minWidth);
        pref.y = std::max(pref.y, le->minHeight);
    }
    return pref;
}

// Fitting comes first because a group reads an uncontrolled child's current size, which the fitter
// may just have changed. It also covers inactive children and those that ignore layout, which the
// groups skip.
void LayoutArranger::Arrange(GameObject& obj, Vector2 size) {
    // The pass changes rect values only, never the tree.
    if (ContentSizeFitter::Existing() > 0)
        for (int i = 0; i < obj.childCount(); ++i)
            if (GameObject* c = obj.GetChild(i); c->IsAlive() && c->rectTransform()) Fit(*c, size);
    // One look at the components: the first live grid and the first live line group.
    GridLayoutGroup* grid = nullptr;
    HorizontalOrVerticalLayoutGroup* line = nullptr;
    for (const auto& c : obj.components()) {
        Component* k = c.get();
        if (!k->IsAlive()) continue;
        const unsigned parts = UiPartsOf(k);
        if (!(parts & (kGridGroupPart | kLineGroupPart))) continue;
        if (!grid && (parts & kGridGroupPart)) grid = ComponentCast<GridLayoutGroup>(k);
        if (!line && (parts & kLineGroupPart)) line = ComponentCast<HorizontalOrVerticalLayoutGroup>(k);
        // A grid wins even over a line group found earlier, so the search can stop here. A line
        // group must wait for the rest of the list.
        if (grid) break;
    }
    if (grid) {
        ArrangeGrid(obj, *grid, size);
    } else if (line) {
        ArrangeLine(obj, *line, size, ComponentCast<HorizontalLayoutGroup>(static_cast<Component*>(line)) != nullptr);
    }
}

}  // namespace engine
