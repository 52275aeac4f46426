#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A level as the bar shows it: the level, the experience gathered in it and
// the experience the level needs.
struct LevelMark {
    int level = 0;
    float exp = 0;
    float need = 0;
};

// The animated level bar of the settlement and the run end: the fill climbs
// 0.01 a frame from the old fraction, wraps once per level gained and stops at
// the new fraction.  The left label shows the level being filled, the right
// one the level after the final level.
class SliderUI : public engine::Component {
public:
    engine::Handle<engine::Text> curLevel;   // left label
    engine::Handle<engine::Text> nextLevel;  // right label
    engine::Handle<engine::Slider> slider;   // the fill, 0 to 1
    bool isPause = false;
    int _cur = 0;
    int _next = 0;
    float _per1 = 0;
    float _per2 = 0;
    float _timer = 0;

    void Fields(engine::FieldReader& f) override;
    void Update() override;
    void Init(int cur, int next, float curPer, float nextPer);
    // From one level mark to another.
    void Init(const LevelMark& from, const LevelMark& to);
    // Writes the two labels.
    void UpdateUi();
    // Stops the animation (templates may call it by name).
    void End() { isPause = true; }

    // experience / need, the fraction of a level the bar shows; a level
    // without a row (need 0 or less) shows a full bar.
    static float Fraction(float experience, float need);
};
