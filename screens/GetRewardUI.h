#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/config/SkillRecords.h"
#include "core/state/EquipProperty.h"
#include "core/state/MedicProperty.h"
#include "engine/Component.h"

// The reward popup (template "reward scene") that node screens show after
// granting gold, cards, equipment, potions or stat gains.  One of the five
// sections under "center" is shown; any section's button closes it.  The
// equipment and potion sections name what they show ("name/Text"): the
// caller's text, else the pieces' names or the first potion's description.
class GetRewardUI : public engine::Component {
public:
    std::function<void()> func_ok;

    // type: "gold", "card", "weapon", "medic" or "quality".
    void Init(const std::string& type, const std::string& des, const std::string& icon, std::function<void()> ok,
              const std::vector<SkillData>& c, const std::vector<EquipProperty>& w,
              const std::vector<MedicProperty>& m, const std::string& title);
    void OK();

private:
    bool closed_ = false;
};
