/*
 * Builds the text for a number and hangs it under a combatant's anchor. DropHp is the entry for
 * numbers and misses: it formats through NumberText, then picks a Get function by kind. These,
 * like GetSkillNameUi, end in Make, which finds a free line, instantiates the template and sets
 * the text. No list of texts is kept; FreeLine reads the anchor's living children each time.
 */
#include "battle/DropHpMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/DropHp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/world/TextMesh.h"

namespace {

// Texts over one anchor never cover each other: a new one starts at the
// lowest line that no living text is passing (they all rise at one speed, so
// the gaps stay).
constexpr float kLine = 0.45f;  // world units
// The lines start at 0, 0.45 and so on up to 3.15.
constexpr int kMaxLines = 8;

// Only direct children that carry a DropHp count, at their current height rather than where they
// started.
float FreeLine(const engine::GameObject* anchor) {
    std::vector<float> taken;
    for (engine::GameObject* child : anchor->Children())
        if (engine::IsAlive(child) && child->GetComponent<DropHp>()) taken.push_back(child->transform()->localPosition().y);
    for (int k = 0; k < kMaxLines; ++k) {
        const float y = kLine * static_cast<float>(k);
        if (std::none_of(taken.begin(), taken.end(), [y](float t) { return std::fabs(t - y) < kLine * 0.9f; }))
            return y;
    }
    // With all lines taken the new text starts at the bottom and may overlap.
    return 0;
}

engine::TextMesh* Make(engine::GameObject* anchor, const char* path, const std::string& text) {
    if (!engine::IsAlive(anchor)) return nullptr;
    // Chosen before the object exists, so the new text cannot count itself as taking a line.
    const float line = FreeLine(anchor);
    engine::GameObject* obj = engine::Instantiate(path, anchor);
    if (!obj) return nullptr;
    obj->transform()->SetLocalPosition({0, line, 0});
    auto* mesh = obj->GetComponentInChildren<engine::TextMesh>(true);
    if (!mesh) {
        engine::Log::Error(std::string(path) + " has no text");
        return nullptr;
    }
    mesh->text = text;
    return mesh;
}

}  // namespace

std::string DropHpMgr::NumberText(float value, DropHpType kind, int damageType) {
    // Rounds down, so 12.9 shows as 12. Non-finite values become 0 first, since converting them to
    // an integer is undefined.
    const float whole = std::isfinite(value) ? std::floor(value) : 0.0f;
    const long n = static_cast<long>(whole);
    std::string text;
    switch (kind) {
        case DropHpType::add: text = "<color=#00ff00>+" + std::to_string(n) + "</color>"; break;
        case DropHpType::drop:
        case DropHpType::dead: text = "-" + std::to_string(n); break;
        case DropHpType::crit: text = "暴击-" + std::to_string(n); break;
        case DropHpType::miss:
        case DropHpType::none: return "";
    }
    // Tested after the switch, so miss and none have already returned an empty text. A hit of 0.7
    // rounds down to 0 and ends here, whatever its damage type.
    if (n == 0) return "<color=#878787>-0</color>";
    // Types other than 1 to 3 keep the text as the switch built it.
    switch (damageType) {
        case 3: return "<color=#c9e4ff>" + text + "</color>";
        case 2: return "<color=#8300FF>" + text + "</color>";
        case 1: return "<color=#ff0000>" + text + "</color>";
        default: return text;
    }
}

void DropHpMgr::DropHp(engine::GameObject* anchor, float value, DropHpType kind, int damageType) {
    // Empty for a miss, which is why GetMissUi takes no text and uses kMissText.
    const std::string text = NumberText(value, kind, damageType);
    switch (kind) {
        case DropHpType::add: GetAddHpUi(anchor, text); break;
        case DropHpType::drop:
        case DropHpType::dead: GetDropHpUi(anchor, text); break;
        case DropHpType::crit: GetDropHpCritUi(anchor, text); break;
        case DropHpType::miss: GetMissUi(anchor); break;
        case DropHpType::none: break;
    }
}

engine::TextMesh* DropHpMgr::GetSkillNameUi(engine::GameObject* anchor, const std::string& text) {
    return Make(anchor, "Profabs/skillname", text);
}

engine::TextMesh* DropHpMgr::GetAddHpUi(engine::GameObject* anchor, const std::string& text) {
    return Make(anchor, "Profabs/blood number", text);
}

engine::TextMesh* DropHpMgr::GetDropHpUi(engine::GameObject* anchor, const std::string& text) {
    return Make(anchor, "Profabs/blood number", text);
}

engine::TextMesh* DropHpMgr::GetDropHpCritUi(engine::GameObject* anchor, const std::string& text) {
    return Make(anchor, "Profabs/blood number", text);
}

engine::TextMesh* DropHpMgr::GetMissUi(engine::GameObject* anchor) {
    return Make(anchor, "Profabs/blood number", kMissText);
}
