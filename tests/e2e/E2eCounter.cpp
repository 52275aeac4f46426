// A component for the driver scripts: counts the presses of a button and
// shows the count in a label.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Text.h"

class E2eCounter : public engine::Component {
public:
    engine::Handle<engine::Text> label;
    int presses = 0;

    void Fields(engine::FieldReader& f) override { f("label", label); }
    void OnPress() {
        ++presses;
        if (label) label->text = "按下 " + std::to_string(presses) + " 次";
    }
};

ENGINE_REGISTER_COMPONENT(E2eCounter);
ENGINE_REGISTER_METHOD(E2eCounter, OnPress);
