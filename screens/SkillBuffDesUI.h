#pragma once
#include "core/config/SkillRecords.h"
#include "engine/Component.h"

// One buff description block (template "buffdes2"): "Image/name" and "Image/des".
class SkillBuffDesUI : public engine::Component {
public:
    void UpdateUi(const BuffData& cardData);
};
