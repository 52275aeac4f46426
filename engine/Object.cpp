/*
 * Creates an object's shared life flag on first request and clears it at death, so handles can
 * outlive the object.
 */
#include "engine/Object.h"

namespace engine {

Object::~Object() {
    if (life_) *life_ = false;
}

const std::shared_ptr<bool>& Object::LifeToken() const {
    // A flag first requested after death starts out false.
    if (!life_) life_ = std::make_shared<bool>(!dead_);
    return life_;
}

void Object::MarkDead() {
    if (!dead_) NoteTreeChange();
    dead_ = true;
    if (life_) *life_ = false;
}

}  // namespace engine
