/*
 * Turns one piece of equipment into rich text and pictures. UpdateUi stores the piece, adds skill
 * blocks when it is selected, then fills the body from GetEquipDes2 and the header from
 * GetEquipDes1. Stat lines pass through GetStr, which picks a label and a number form from a fixed
 * table. The text builders are static and work from their arguments and the configuration data
 * alone.
 */
#include "screens/WeaponDesUI.h"

#include <cfenv>
#include <cmath>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/FloatToInt.h"
#include "engine/ui/Text.h"
#include "screens/UiFind.h"

namespace {

struct StatLabel {
    const char* key;
    const char* label;
    int form;  // 1: whole number, 2: percentage, 3: whole number and "%"
};

// GetStr reads this top down and takes the first matching key. Form 2 expects a fraction and form
// 3 a number already in percent: Dodge 0.15 gives "闪避率+15%", HpPer 20 gives "生命值+20%".
constexpr StatLabel kLabels[] = {
    {"HpPer", "生命值", 3},
    {"MpPer", "魔法值", 3},
    {"HpMax", "生命值上限", 1},
    {"MpMax", "魔法值上限", 1},
    {"Att", "攻击", 1},
    {"Health", "生命值", 1},
    {"Shield", "护盾", 1},
    {"Armor", "护甲值", 1},
    {"Strength", "力量", 1},
    {"Agility", "敏捷", 1},
    {"Intellect", "智力", 1},
    {"Lucky", "幸运", 1},
    {"Health_regeneration", "生命恢复", 1},
    {"Mana", "魔法值", 1},
    {"Mana_regeneration", "魔法恢复", 1},
    {"Speed", "速度", 1},
    {"Dodge", "闪避率", 2},
    {"Crit_rate", "暴击率", 2},
    {"Crit_damage", "暴击倍率", 2},
    {"Crit_rate2", "魔法暴击率", 2},
    {"Crit_damage2", "魔法暴击倍率", 2},
    {"Damage_res", "伤害减免", 2},
    {"Physical_res", "物理抗性", 2},
    {"Magic_res", "魔法抗性", 2},
    {"Life_steal", "吸血", 2},
};

// Rounds to the nearest whole number, halves to the even neighbour.
std::string EvenRounded(float v) {
    float r = std::nearbyint(v);  // the default rounding mode rounds halves to even
    return ui::NumberText(r == 0 ? 0.0f : r);
}

}  // namespace

void WeaponDesUI::Fields(engine::FieldReader& f) {
    f("text", text);
    f("list", list);
    f("list2", list2);
}

// The sign is taken before rounding and the size from the absolute value, so -2.5 becomes "-2" and
// 0.3 becomes "+0". Zero takes the minus sign; GetEquipDes2 leaves zero values out beforehand.
std::string WeaponDesUI::GetValueStr1(float value) {
    return std::string(value > 0 ? "+" : "-") + EvenRounded(std::fabs(value));
}

std::string WeaponDesUI::GetValueStr2(float value) {
    // Scaling comes before rounding: 0.125 becomes 12.5 and then 12, the even neighbour.
    float percent = std::fabs(value) * 100.0f;
    return std::string(value > 0 ? "+" : "-") + EvenRounded(percent) + "%";
}

std::string WeaponDesUI::GetStr(const std::string& key, float value) {
    for (const StatLabel& l : kLabels) {
        if (key != l.key) continue;
        switch (l.form) {
            case 1: return std::string(l.label) + GetValueStr1(value);
            case 2: return std::string(l.label) + GetValueStr2(value);
            default: return std::string(l.label) + GetValueStr1(value) + "%";
        }
    }
    return "无";
}

std::string WeaponDesUI::GetEquipDes1(const EquipProperty& e) {
    const WeaponRareData* rare = JsonDataMgr::GetWeaponRareDataByName(e.rare);
    std::string color = rare ? rare->Color : std::string("FFFFFF");
    // The tag below supplies its own #, so one in the table's colour is dropped first; "#FF0000"
    // and "FF0000" give the same tag.
    if (!color.empty() && color.front() == '#') color.erase(0, 1);
    std::string s = "<size=50><color=#" + color + ">" + e.name + "</color> </size>\n";
    s += "<color=#FFFE0B>lv" + std::to_string(e.level) + "</color>\n";
    if (e.mode) s += "<color=#A68C00>" + e.mode->Des_name + "</color>";
    return s;
}

std::string WeaponDesUI::GetEquipDes2(const EquipProperty& e, bool weared) {
    std::string s;
    for (const auto& [key, value] : e.propertys)
        if (value != 0) s += "<color=#ffffff>" + GetStr(key, value) + "</color>\n";
    for (const auto& [key, value] : e.attachpropertys)
        if (value != 0) s += "<color=#BC4CFF>" + GetStr(key, value) + "</color>\n";
    bool first = true;
    for (const std::string& name : e.skills) {
        const SkillData* skill = JsonDataMgr::GetSkillDataByName(name);
        if (!skill) continue;
        // One blank line separates the stats from the skills. Names without a record are skipped
        // before this, so it appears only when a skill is really listed.
        if (first) s += "\n";
        first = false;
        s += "<color=#D69700>" + skill->Des_name + "</color>\n";
    }
    s += "\n<color=#FFD600>售价</color> <color=#FFffff>" +
         std::to_string(FloorToInt(e.price * CommonConfig::cost_price)) + "</color>";
    if (weared) s += "<color=#F402FF>(已装备)</color>";
    return s;
}

void WeaponDesUI::UpdateUi(const EquipProperty& e, bool weared, bool isSelect) {
    _equipProperty = e;
    _isWeared = weared;
    if (isSelect) {
        int added = 0;
        for (const std::string& name : e.skills) {
            const SkillData* skill = JsonDataMgr::GetSkillDataByName(name);
            if (!skill) continue;
            // Only skills with a record count towards the split: of four known ones, the first two
            // go to list and the last two to list2.
            SceneMgr::SkillDesUI(added < 2 ? list.get() : list2.get(), *skill);
            ++added;
        }
    }
    // The second column only takes room when it holds something.
    if (list2) list2->SetActive(list2->childCount() > 0);
    if (text) text->SetText(GetEquipDes2(e, weared));
    // The header is a sibling of the body text. When it is missing, the body is already written
    // and only the header is skipped.
    engine::GameObject* header = text && text->gameObject()->parent()
                                     ? text->gameObject()->parent()->FindChild("name")
                                     : nullptr;
    if (!header) return;
    ui::ShowPicture(header, "Image/mask/Image", "Image/" + e.icon);
    ui::SetText(header, "Text", GetEquipDes1(e));
    ui::ShowPicture(header, "Image/bg", "Image/" + e.bg);
}

ENGINE_REGISTER_COMPONENT(WeaponDesUI);
