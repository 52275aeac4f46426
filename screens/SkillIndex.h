#pragma once
#include <string>

#include "engine/Component.h"

// The tag of a listed widget: the shop writes id ("card_"/"equip_"/"medic_"
// and the offer's index), the sell screens and the pray node write index.
class SkillIndex : public engine::Component {
public:
    int index = -1;
    std::string id;
};
