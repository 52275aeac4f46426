/*
 * Offers a UiAnimator two methods it can call by name from its cues, one closing the popup and one
 * freezing the clip. The registrations at the end make those names callable.
 */
#include "screens/AnimaEvent.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnimator.h"

void AnimaEvent::End() {
    engine::GameObject* parent = gameObject()->parent();
    engine::GameObject* popup = parent ? parent->parent() : nullptr;
    // A misplaced element must not take the root canvas with it.
    if (!popup || popup->GetComponent<engine::Canvas>()) {
        engine::Log::Error("animation end event without a popup two levels up: " + gameObject()->Path());
        return;
    }
    engine::Destroy(popup);
}

void AnimaEvent::Stop() {
    // UiAnimator::Update returns early at speed 0, so the pose holds.
    if (engine::UiAnimator* animator = GetComponent<engine::UiAnimator>()) animator->speed = 0;
}

ENGINE_REGISTER_COMPONENT(AnimaEvent);
ENGINE_REGISTER_METHOD(AnimaEvent, End);
ENGINE_REGISTER_METHOD(AnimaEvent, Stop);
