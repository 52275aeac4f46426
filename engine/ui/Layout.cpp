/*
 * Reads the settings of the layout components from field data; it positions nothing itself. Each
 * group class reads its base's fields first, then its own. Settings given by name are matched
 * exactly, and an unknown name is reported while the value set before stays in force.
 */
#include "engine/ui/Layout.h"


#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

// Only the concrete groups are registered; their two shared base classes are not.
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);
ENGINE_REGISTER_COMPONENT(GridLayoutGroup);
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);
ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutGroup::Fields(FieldReader& f) {
    // "padding": [left, right, top, bottom]
    std::vector<int> p;
    // All four numbers or none: [10, 10, 5, 8] gives 10 left and right, 5 on top and 8 below,
    // while a list of another length is reported and leaves the padding alone.
    if (f("padding", p)) {
        if (p.size() == 4) padding = {p[0], p[1], p[2], p[3]};
        else f.Problem("padding", "is not [left, right, top, bottom]");
    }
    std::string s;
    // The name is parsed only when the field was read, so leaving it out is not a problem.
    if (f("childAlignment", s) && !ParseTextAnchor(s, childAlignment))
        f.Problem("childAlignment", "is not an alignment name");
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldReader& f) {
    LayoutGroup::Fields(f);
    f("spacing", spacing);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("childScaleWidth", childScaleWidth);
    f("childScaleHeight", childScaleHeight);
    f("reverseArrangement", reverseArrangement);
}

void GridLayoutGroup::Fields(FieldReader& f) {
    LayoutGroup::Fields(f);
    f("cellSize", cellSize);
    // A pair here, horizontal then vertical, where the line groups take a single number.
    f("spacing", spacing);
    std::string s;
    if (f("startCorner", s)) {
        if (s == "UpperLeft") startCorner = Corner::UpperLeft;
        else if (s == "UpperRight") startCorner = Corner::UpperRight;
        else if (s == "LowerLeft") startCorner = Corner::LowerLeft;
        else if (s == "LowerRight") startCorner = Corner::LowerRight;
        else f.Problem("startCorner", "is not a corner name");
    }
    if (f("startAxis", s)) {
        if (s == "Horizontal") startAxis = Axis::Horizontal;
        else if (s == "Vertical") startAxis = Axis::Vertical;
        else f.Problem("startAxis", "is not Horizontal or Vertical");
    }
    if (f("constraint", s)) {
        if (s == "Flexible") constraint = Constraint::Flexible;
        else if (s == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
        else if (s == "FixedRowCount") constraint = Constraint::FixedRowCount;
        else f.Problem("constraint", "is not Flexible, FixedColumnCount or FixedRowCount");
    }
    // Read whatever the constraint is; the arranger uses it only for the two fixed ones.
    f("constraintCount", constraintCount);
}

namespace {
// Returns true only when a known name was stored. A field that is not read and an unknown name
// both give false and leave out untouched, but only the unknown name is reported.
bool ReadFitMode(FieldReader& f, const char* key, ContentSizeFitter::FitMode& out) {
    std::string s;
    if (!f(key, s)) return false;
    if (s == "Unconstrained") out = ContentSizeFitter::FitMode::Unconstrained;
    else if (s == "MinSize") out = ContentSizeFitter::FitMode::MinSize;
    else if (s == "PreferredSize") out = ContentSizeFitter::FitMode::PreferredSize;
    else return f.Problem(key, "is not Unconstrained, MinSize or PreferredSize"), false;
    return true;
}
}  // namespace

void ContentSizeFitter::Fields(FieldReader& f) {
    // The axes are read independently, so a bad name on one does not stop the other.
    ReadFitMode(f, "horizontalFit", horizontalFit);
    ReadFitMode(f, "verticalFit", verticalFit);
}

void LayoutElement::Fields(FieldReader& f) {
    // For the sizes below, 0 is a real wish and only a negative number means none.
    f("ignoreLayout", ignoreLayout);
    f("minWidth", minWidth);
    f("minHeight", minHeight);
    f("preferredWidth", preferredWidth);
    f("preferredHeight", preferredHeight);
    f("flexibleWidth", flexibleWidth);
    f("flexibleHeight", flexibleHeight);
}

}  // namespace engine
