/*
 * Animates a level bar frame by frame: Init sets the start and the goal, and Update moves _timer,
 * which is the fill itself, until the goal sets isPause.
 */
#include "screens/SliderUI.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void SliderUI::Fields(engine::FieldReader& f) {
    f("curLevel", curLevel);
    f("nextLevel", nextLevel);
    f("slider", slider);
}

void SliderUI::Init(int cur, int next, float curPer, float nextPer) {
    _cur = cur;
    _next = next;
    _per1 = curPer;
    _per2 = nextPer;
    _timer = curPer;
    isPause = false;
    if (slider) slider->SetValueWithoutNotify(_timer);
    UpdateUi();
}

void SliderUI::Init(const LevelMark& from, const LevelMark& to) {
    Init(from.level, to.level, Fraction(from.exp, from.need), Fraction(to.exp, to.need));
}

void SliderUI::UpdateUi() {
    if (curLevel) curLevel->SetText("lv." + std::to_string(_cur));
    if (nextLevel) nextLevel->SetText("lv." + std::to_string(_next + 1));
}

// From level 2 at 0.5 to level 3 at 0.2, the fill climbs to 1, _cur becomes 3, the labels are
// rewritten and the fill restarts at 0, then stops at about 0.2. The goal fraction counts only
// once _cur has reached _next.
void SliderUI::Update() {
    if (isPause) return;
    _timer += 0.01f;
    if (slider) slider->SetValueWithoutNotify(_timer);
    if (_cur >= _next) {
        if (_timer >= _per2) isPause = true;
    } else if (_timer >= 1) {
        ++_cur;
        UpdateUi();
        _timer = 0;
    }
}

// The test also keeps a need of 0 from being a divisor.
float SliderUI::Fraction(float experience, float need) { return need > 0 ? experience / need : 1.0f; }

ENGINE_REGISTER_COMPONENT(SliderUI);
ENGINE_REGISTER_METHOD(SliderUI, End);
