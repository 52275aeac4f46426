#pragma once
#include <vector>
#include "engine/Component.h"

namespace engine {

// The root of a UI tree.  Its rectangle covers the screen in canvas units.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    void Fields(FieldReader& f) override;

    Canvas();
    ~Canvas() override;
    // Every canvas made and not yet freed, in no particular order (dead
    // ones and ones outside any scene included).
    static const std::vector<Canvas*>& Made();
};

// Maps canvas units to screen pixels: the scale is the screen's width ratio
// and height ratio to the reference resolution, blended geometrically by
// matchWidthOrHeight (0 = width, 1 = height).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize
    void Fields(FieldReader& f) override;
};

// An orthographic camera: orthographicSize is half the view height in world
// units; the view is centred on the camera's position.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};
    int depth = 0;

    // The first enabled camera on an active object (nullptr when none).
    static Camera* main();

    // Screen pixels (origin lower left) <-> world units, for the current screen size.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    void Fields(FieldReader& f) override;
};

// A pickable area of a world object (a board slot, a combatant): a box of
// size around the object's position plus offset, in world units.  Pointer
// events reach it when no UI target lies above the point.
class PickArea : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    int order = 0;  // higher wins among overlapping areas
    bool Contains(Vector2 world) const;
    void Fields(FieldReader& f) override;
};

}  // namespace engine
