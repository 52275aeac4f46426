/*
 * Turns ring names found in skill data into numbered aura objects and passes refreshes and
 * shutdown on to them in the order they were added.
 */
#include "combat/RingControl.h"

#include "combat/BaseSkill.h"
#include "core/config/JsonDataMgr.h"
#include <string_view>

using namespace std::string_view_literals;

void RingControl::AddRing(const std::shared_ptr<BaseSkill>& skill) {
    if (!skill || !skill->SkillData) return;
    const std::string& ring = skill->SkillData->Xiaoguo1.Ring;
    if (!ring.empty() && ring != "none"sv) AddRing(ring, skill);
}

void RingControl::AddRing(const std::string& data, std::shared_ptr<BaseSkill> skill) {
    const ::SpecialData* row = JsonDataMgr::GetRingData(data);
    if (!row) return;
    ++Index;
    Rings.push_back(std::make_shared<BaseRing>(Role, Index, row, std::move(skill)));
}

void RingControl::UpdateRings() {
    // The walk uses a copy, so a change to Rings during AddSpecials neither breaks the loop nor
    // frees a ring still in use.
    const auto rings = Rings;
    for (const auto& r : rings) r->AddSpecials();
}

void RingControl::Shutdown() {
    const auto rings = Rings;
    for (const auto& r : rings) r->Shutdown();
}
