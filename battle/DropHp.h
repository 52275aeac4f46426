#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// A floating text object (a number or a name): it rises by `rise` world units
// over `life` seconds, fading out in its last third, and then removes itself
// through End.  It steps with the frame time, so it plays the same headless.
class DropHp : public engine::Component {
public:
    float life = 0.9f;
    float rise = 0.9f;

    // Removes the text object (the end of its animation).
    void End();

    void Update() override;
    void Fields(engine::FieldReader& f) override;

private:
    float age_ = 0;
    bool started_ = false;
    engine::Vector3 start_;
    float alpha_ = 1;
};
