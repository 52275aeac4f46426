/*
 * Writes a stored hero into the shared card layout, resolving its name and card names through the
 * config tables. It keeps no state and empties the card strip before refilling it, so the same
 * object can be filled again for another hero.
 */
#include "screens/BattleCard.h"

#include <cmath>
#include <utility>

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/Battle.h"
#include "engine/GameObject.h"
#include "screens/SkillIconUI.h"
#include "screens/UiFind.h"

namespace {

// The row names and the stat keys they show ("Strength " ends in a blank).
constexpr std::pair<const char*, const char*> kStats[] = {
    {"Att", "Att"},         {"Speed", "Speed"},         {"Armor", "Armor"},  {"Strength ", "Strength"},
    {"Agility", "Agility"}, {"Intellect", "Intellect"}, {"Lucky", "Lucky"},
};

// Converting NaN or infinity to an integer is undefined, so those become 0. Rounding goes
// downwards: 2.9 gives "2" and -0.5 gives "-1".
std::string Floor(float v) {
    const double f = std::isfinite(v) ? std::floor(static_cast<double>(v)) : 0.0;
    return std::to_string(static_cast<long long>(f));
}

}  // namespace

void BattleCard::Fill(engine::GameObject* touxiang, const Battle& b) {
    if (!touxiang) return;
    // A name without a config row leaves the portrait as it was; the rest is still filled.
    if (const RoleData* row = JsonDataMgr::GetRoleDataByName(b.name))
        ui::ShowPicture(touxiang, "mask/Image", "Image/" + row->Pic1);
    ui::SetText(touxiang, "Level/Text", std::to_string(b.level));
    for (const auto& [path, key] : kStats) {
        const float* v = b.propertys.Get(std::string(key));
        // A stat the hero lacks is shown as ":0".
        ui::SetText(touxiang, std::string("quality/") + path + "/Text", ":" + Floor(v ? *v : 0.0f));
    }
    if (engine::GameObject* strip = touxiang->FindChild("skill")) {
        for (engine::GameObject* icon : strip->Children()) engine::Destroy(icon);
        // The limit counts places in the list, not icons made: an empty or unknown entry among the
        // first seven uses up its place, and the eighth card does not move up.
        for (size_t i = 0; i < b.skills.size() && i < static_cast<size_t>(kShownCards); ++i) {
            if (!b.skills[i]) continue;
            const SkillData* skill = JsonDataMgr::GetSkillDataByName(std::string_view(*b.skills[i]));
            if (!skill) continue;
            engine::GameObject* obj = SceneMgr::CreateUiToFather(strip, "skillicon");
            if (!obj) continue;
            SkillIconUI* icon = obj->GetComponent<SkillIconUI>();
            if (!icon) icon = obj->AddComponent<SkillIconUI>();
            icon->UpdateUi(*skill);
        }
    }
    ui::SetText(touxiang, "cup/Text", std::to_string(b.win) + "/" + std::to_string(b.all));
}
