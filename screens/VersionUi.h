#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

// The version label: "版本号：" and the application's version text.
class VersionUi : public engine::Component {
public:
    engine::Handle<engine::Text> text;

    void Fields(engine::FieldReader& f) override;
    void Start() override;
};
