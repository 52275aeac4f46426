#pragma once
#include <atomic>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Layout data.  The window back end's layout pass arranges children from
// these values (the same pass runs headless for hit tests).
class LayoutGroup : public Component {
public:
    RectOffset padding;
    // Decides where leftover room goes, both for the whole block and for a child smaller than its
    // slot.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    void Fields(FieldReader& f) override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Forcing expansion gives each child a flexible weight of at least 1 on that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // Without control a child keeps its current size on that axis and is only moved.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // When set, a child counts with its size times its local scale.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
    void Fields(FieldReader& f) override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};
// The arranger recognises the horizontal type and treats any other line group as vertical.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Values below 1 count as 1.
    int constraintCount = 2;
    void Fields(FieldReader& f) override;
};

// Sizes its object to its content (fit-to-content).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    ContentSizeFitter() { made_.fetch_add(1, std::memory_order_relaxed); }
    ~ContentSizeFitter() override { made_.fetch_sub(1, std::memory_order_relaxed); }
    void Fields(FieldReader& f) override;
    // How many fitters are made and not yet freed: with none, a layout pass
    // has no child to fit.
    static int Existing() { return made_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int> made_{0};
};

// Per-child layout wishes (-1 = none).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    // Weights for sharing spare room, not sizes.
    float flexibleWidth = -1, flexibleHeight = -1;
    void Fields(FieldReader& f) override;
};

}  // namespace engine
