#pragma once
#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

// One tag button of the gift8 tag picker (template "card tag").
class CardTagUI : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    CardTagData cardTagData;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const CardTagData& data);
    void click();
};
