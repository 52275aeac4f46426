#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine
class SliderUI;

// The run end (template "end").  Its creation books the finished run, pays
// the account experience, writes the summary, puts the hero into the hall of
// fame, ends the run and saves; then the continue button walks through the
// earned card unlocks and opens the title.
class EndUI : public engine::Component {
public:
    static engine::Handle<EndUI> instance;
    static EndUI* GetMe() { return instance.get(); }

    engine::Handle<SliderUI> slider;            // the account level bar
    engine::Handle<engine::Text> text;          // the summary
    engine::Handle<engine::GameObject> ad;      // the bonus button
    float Exp = 0;                              // account experience paid for this run
    int num = 1;                                // card-unlock choices still to offer

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    // Pays Exp to the account and animates the level bar.
    void UpdateExp();
    // The bonus button: the run's experience a second time, once.
    void AdExp();
    void AdCallback();
    // The continue button, and what each unlock choice leads to.
    void OnEnd();
    // Offers the next card unlock; false when none is due or none is left.
    bool UnlockCardUi(std::function<void()> callback);

    // 2^-prayNum x (boss x 30 + elite x 20 + common x 10 + level x 10).
    static float RunExp(int common, int elite, int boss, int heroLevel, int prayNum);

private:
    bool adTaken_ = false;
    bool left_ = false;
};
