#pragma once
// The words the targeting, card and damage rules dispatch on.  A word outside
// these lists takes the rules' neutral branch; the content checker reports it.
#include <string_view>
#include <vector>

namespace targetwords {

// `Target.Target_type`.
const std::vector<std::string_view>& TargetTypes();
// `Target.Target_initial` and `Target_initial2` (the selection words).  The word
// "trigger" is read by triggered casts as "the event's target".
const std::vector<std::string_view>& SelectionWords();
// `Target.Target_scope`.
const std::vector<std::string_view>& Scopes();
// `Target.Special_target` ("none" included).
const std::vector<std::string_view>& SpecialTargets();
// `Target.Teshu` ("none" included).
const std::vector<std::string_view>& Conditions();
// `Damage1.Damage_type`.
const std::vector<std::string_view>& DamageTypes();
// `Damage1.Extra_quality` ("none" takes the caller's amount).
const std::vector<std::string_view>& ExtraQualities();
// `SkillData.Skill_type` values with their own card kind.
const std::vector<int>& SkillTypes();

// `SkillData.Chufa_type`: the event words that fire a card ("none" fires nothing).
const std::vector<std::string_view>& TriggerWords();

bool Contains(const std::vector<std::string_view>& words, std::string_view w);

}  // namespace targetwords
