#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// A short keyframed animation of a UI object (a toast rising and fading, a
// pulsing label), written in the template:
//   {"type": "UiAnimator", "target": "center", "duration": 1.5, "loop": false,
//    "move":  [[0, 0, 0], [1.5, 0, 120]],       time, x, y: offset from the start position
//    "alpha": [[0, 0], [0.2, 1], [1.5, 0]],     time, alpha of the target's CanvasGroup
//    "scale": [[0, 1], [0.1, 1.2], [0.3, 1]],   time, uniform scale
//    "events": [{"time": 1.5, "method": "End"}]}
// target is a path from the template's root ("" or absent: this object).
// Events call a registered method by name on the components of this object
// (ENGINE_REGISTER_METHOD), once each time the play head passes their time.
// The clip plays while the object is active, at `speed` (0 freezes it).
class UiAnimator : public Component {
public:
    struct Key {
        float time = 0;
        float a = 0, b = 0;
    };
    struct Cue {
        float time = 0;
        std::string method;
    };

    float duration = 1;
    float speed = 1;
    bool loop = false;
    std::vector<Key> move, alpha, scale;
    std::vector<Cue> events;
    Handle<GameObject> target;

    // Seconds into the clip.
    float playTime() const { return time_; }
    // Back to the start of the clip.
    void Restart();

    void Fields(FieldReader& f) override;
    void Awake() override;
    void Update() override;

private:
    void Apply();
    void Fire(float from, float to);
    GameObject* Target() const;

    float time_ = 0;
    Vector2 startPos_{0, 0};
    bool haveStart_ = false;
};

}  // namespace engine
