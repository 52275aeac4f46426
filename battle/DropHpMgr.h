#pragma once
#include <string>

#include "combat/StateData.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The floating texts over combatants: damage and heal numbers, "miss", the
// names of cast cards and short notes.  Each text is a small object under the
// combatant's number anchor that plays its own rise and fade and then removes
// itself (DropHp).
class DropHpMgr {
public:
    // A damage or heal number (or "miss") over the anchor; kind none shows nothing.
    static void DropHp(engine::GameObject* anchor, float value, DropHpType kind, int damageType);
    // The text DropHp shows for a number; empty for miss and none (a miss has
    // its own text object, none has nothing).
    static std::string NumberText(float value, DropHpType kind, int damageType);

    // The text objects: "Profabs/blood number" for numbers, "Profabs/skillname"
    // for names.  nullptr without an anchor or a template.
    static engine::TextMesh* GetSkillNameUi(engine::GameObject* anchor, const std::string& text);
    static engine::TextMesh* GetAddHpUi(engine::GameObject* anchor, const std::string& text);
    static engine::TextMesh* GetDropHpUi(engine::GameObject* anchor, const std::string& text);
    static engine::TextMesh* GetDropHpCritUi(engine::GameObject* anchor, const std::string& text);
    static engine::TextMesh* GetMissUi(engine::GameObject* anchor);

    static constexpr const char* kMissText = "<color=#878787>miss</color>";
};
