#pragma once
#include <string>

#include "core/state/EquipProperty.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

// One equipment description block (template "weapon des2"): a header
// (the sibling "name" of the body text: icon, background, name and level),
// the stat lines, and, for the pressed piece, its skill blocks.
class WeaponDesUI : public engine::Component {
public:
    engine::Handle<engine::Text> text;         // the body text
    engine::Handle<engine::GameObject> list;   // the first two skill blocks
    engine::Handle<engine::GameObject> list2;  // the further skill blocks
    EquipProperty _equipProperty;
    bool _isWeared = false;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const EquipProperty& equipProperty, bool weared, bool isSelect);

    // Name in its rarity colour, level, basic attack name.
    static std::string GetEquipDes1(const EquipProperty& e);
    // Stat lines, extra stat lines, skill names, sell price, worn mark.
    static std::string GetEquipDes2(const EquipProperty& e, bool weared);
    // One stat line: label and signed value; "无" for a key without a label.
    static std::string GetStr(const std::string& key, float value);
    // Sign and the value rounded to a whole number, halves to even.
    static std::string GetValueStr1(float value);
    // Sign and the value as a rounded percentage.
    static std::string GetValueStr2(float value);
};
