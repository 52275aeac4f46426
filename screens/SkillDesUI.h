#pragma once
#include <string>

#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

// One skill description block (template "skill des").
class SkillDesUI : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    SkillData _cardData;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const SkillData& cardData);
    // Title with level, type word, effect with its targets, cost and cooldown.
    static std::string GetDes(const SkillData& data);
};
