#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// A switch.  Clicking flips isOn; in a group, turning one on turns the
// others off, and the last one on stays on unless the group allows none.
// The check mark object (graphic) fades out while off.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Handle<GameObject> graphic;
    Handle<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);              // notifies listeners when it changes
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData&) override;
    void Fields(FieldReader& f) override;

private:
    void Apply(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    std::vector<Handle<Toggle>> toggles;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Another toggle of the group turned on.
    void NotifyOn(Toggle* on);
    bool AnyTogglesOn() const;
    void Fields(FieldReader& f) override;
};

}  // namespace engine
