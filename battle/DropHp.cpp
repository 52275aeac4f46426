/*
 * Derives a text's height and alpha from its total age, measured against the position and alpha
 * found in the first Update.
 */
#include "battle/DropHp.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/world/TextMesh.h"

ENGINE_REGISTER_COMPONENT(DropHp);

void DropHp::End() {
    if (IsAlive() && engine::IsAlive(gameObject())) engine::Destroy(gameObject());
}

void DropHp::Update() {
    engine::Transform* t = transform();
    auto* mesh = GetComponent<engine::TextMesh>();
    if (!started_) {
        started_ = true;
        start_ = t->localPosition();
        if (mesh) alpha_ = mesh->color.a;
    }
    age_ += engine::Time::deltaTime();
    // A life of zero or less counts as finished, which avoids the division and ends the text at
    // once.
    const float share = life > 0 ? std::clamp(age_ / life, 0.0f, 1.0f) : 1.0f;
    // A steady rise: texts stacked over one anchor keep their gaps.
    t->SetLocalPosition(start_ + engine::Vector3{0, rise * share, 0});
    // Full alpha until two thirds of life, then a linear fall: at share 0.8 the factor is 0.6.
    if (mesh) mesh->color.a = alpha_ * std::clamp((1 - share) * 3, 0.0f, 1.0f);
    if (share >= 1) End();
}

void DropHp::Fields(engine::FieldReader& f) {
    f("life", life);
    f("rise", rise);
}
