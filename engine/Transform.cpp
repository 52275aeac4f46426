/*
 * Works out where an object stands in the world by following its chain of parents. TransformPoint
 * goes outward (scale, rotate, add the local position, then hand over to the parent), and
 * InverseTransformPoint undoes those steps from the root inward. No world value is stored, so each
 * call uses the current local values. The tree itself belongs to the GameObject, which answers the
 * parent, child and sibling calls.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Turns counter-clockwise with y pointing up: 90 degrees takes (1, 0) to (0, 1). z is left alone.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vector3 Transform::localPosition() const {
    if (RectTransform* r = owner_->rectTransform()) return {r->anchoredPosition.x, r->anchoredPosition.y, position_.z};
    return position_;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (RectTransform* r = owner_->rectTransform()) {
        r->anchoredPosition = {p.x, p.y};
        // x and y live in anchoredPosition from here on; localPosition joins them with this z.
        position_ = {0, 0, p.z};
        return;
    }
    position_ = p;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, scale_), rotation_) + localPosition();
    if (const Transform* parentT = parent()) return parentT->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    // The parents are undone first, because the local position can only be subtracted from a point
    // in the parent's space.
    if (const Transform* parentT = parent()) p = parentT->InverseTransformPoint(world);
    p = Rotate(p - localPosition(), -rotation_);
    // An axis scaled to 0 cannot be undone and gives 0 instead of a division by zero.
    return {scale_.x != 0 ? p.x / scale_.x : 0, scale_.y != 0 ? p.y / scale_.y : 0,
            scale_.z != 0 ? p.z / scale_.z : 0};
}

Vector3 Transform::position() const {
    Vector3 p = localPosition();
    // The local position is already in the parent's space, so this object's own scale and rotation
    // play no part.
    if (const Transform* parentT = parent()) return parentT->TransformPoint(p);
    return p;
}

void Transform::SetPosition(Vector3 world) {
    if (const Transform* parentT = parent()) {
        SetLocalPosition(parentT->InverseTransformPoint(world));
    } else {
        SetLocalPosition(world);
    }
}

Vector3 Transform::lossyScale() const {
    Vector3 s = scale_;
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->scale_);
    return s;
}

float Transform::rotation() const {
    float r = rotation_;
    for (const Transform* t = parent(); t; t = t->parent()) r += t->rotation_;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { owner_->SetAsLastSibling(); }
RectTransform* Transform::rect() const { return owner_->rectTransform(); }

}  // namespace engine
