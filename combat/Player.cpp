#include "combat/Player.h"

#include <string>

#include "engine/FloatToInt.h"

namespace {

// The whole number below the value, into the fight screen's text and, when the
// map screen exists, into its text of the same name.
void WriteWhole(const char* field, float value, bool alsoMap) {
    const std::string text = std::to_string(FloorToInt(value));
    if (auto fight = CombatViews::Fight()) fight->SetStatText(field, text);
    if (alsoMap)
        if (auto map = CombatViews::Map()) map->SetStatText(field, text);
}

void WritePercent(const char* field, float value) {
    if (auto fight = CombatViews::Fight()) fight->SetStatText(field, std::to_string(FloorToInt(value * 100)) + "%");
}

}  // namespace

float Player::GetCurSpeed() {
    const float v = BaseRole::GetCurSpeed();
    WriteWhole("speed", v, false);
    return v;
}

float Player::GetCurAtt() {
    const float v = BaseRole::GetCurAtt();
    WriteWhole("att", v, true);
    return v;
}

float Player::GetCurArmor() {
    const float v = BaseRole::GetCurArmor();
    WriteWhole("armor", v, true);
    return v;
}

float Player::GetStrength() {
    const float v = BaseRole::GetStrength();
    WriteWhole("strength", v, true);
    return v;
}

float Player::GetAgility() {
    const float v = BaseRole::GetAgility();
    WriteWhole("agility", v, true);
    return v;
}

float Player::GetIntellect() {
    const float v = BaseRole::GetIntellect();
    WriteWhole("intellect", v, true);
    return v;
}

float Player::GetLucky() {
    const float v = BaseRole::GetLucky();
    WriteWhole("lucky", v, true);
    return v;
}

float Player::GetDamage_res() {
    const float v = BaseRole::GetDamage_res();
    WritePercent("damageRes", v);
    return v;
}

float Player::GetCurPhysical_res() {
    const float v = BaseRole::GetCurPhysical_res();
    WritePercent("physicalRes", v);
    return v;
}

float Player::GetCurMagic_res() {
    const float v = BaseRole::GetCurMagic_res();
    WritePercent("magicRes", v);
    return v;
}

float Player::GetHealth() {
    float v = BaseRole::GetHealth();
    if (const auto* c = OptPtr(Config->CurChangeValue)) v += c->maxHp;
    return v;
}

float Player::GetMana() {
    float v = BaseRole::GetMana();
    if (const auto* c = OptPtr(Config->CurChangeValue)) v += c->maxMp;
    return v;
}
