#pragma once
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;

// The rectangle of a UI object, relative to its parent's rectangle.  The
// anchors are fractions of the parent's rectangle (0,0 = its lower left), the
// pivot a fraction of this rectangle; anchoredPosition places the pivot
// relative to the anchor reference point, sizeDelta adds to the anchored size.
// RectLayout turns these values into canvas and screen rectangles.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Anchors at the parent's corners, no offsets: fills the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }
};

// Position, scale and rotation (degrees about the screen normal) of an object
// relative to its parent, plus the tree operations that Unity-style code
// reaches through "transform".  For UI objects the local position's x and y
// are the rect's anchoredPosition (exact when the anchor reference point is
// the parent's pivot, the usual case).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) { scale_ = s; }
    // Rotation about z in degrees.
    float localRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    Vector3 localEulerAngles() const { return {0, 0, rotation_}; }
    void SetLocalEulerAngles(Vector3 e) { rotation_ = e.z; }

    // World values, through the chain of parents.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;

    // Converts a point between this object's local space and world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Tree operations (delegating to the object).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // The rect values of a UI object, nullptr for a world object.
    RectTransform* rect() const;

private:
    GameObject* owner_;
    Vector3 position_{0, 0, 0};  // z only, for UI objects
    Vector3 scale_{1, 1, 1};
    float rotation_ = 0;
};

}  // namespace engine
