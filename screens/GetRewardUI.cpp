/*
 * Fills the reward popup and closes it. Init keeps the caller's callback, wires the button of each
 * section to OK and shows the one section that the type selects, filled with text, card faces or
 * equipment icons. OK then runs the callback once and destroys the popup.
 */
#include "screens/GetRewardUI.h"

#include <utility>

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/MedicDesUI.h"
#include "screens/SelectUI.h"
#include "screens/UiFind.h"

namespace {
// These are child names under "center", not type strings: the type "gold" selects "Gold" here,
// while "weapon" is spelled the same in both.
constexpr const char* kSections[] = {"Gold", "Card", "weapon", "Medic", "Quality"};
}

void GetRewardUI::Init(const std::string& type, const std::string& des, const std::string& icon,
                       std::function<void()> ok, const std::vector<SkillData>& c,
                       const std::vector<EquipProperty>& w, const std::vector<MedicProperty>& m,
                       const std::string& title) {
    func_ok = std::move(ok);
    engine::GameObject* center = gameObject()->FindChild("center");
    if (!center) return;
    if (!title.empty()) ui::SetText(center, "Card/title/Text", title);
    for (const char* s : kSections) ui::Wire(center, std::string(s) + "/Button", [this] { OK(); });

    const char* shown = nullptr;
    if (type == "gold") shown = "Gold";
    else if (type == "card") shown = "Card";
    else if (type == "weapon") shown = "weapon";
    else if (type == "medic") shown = "Medic";
    else if (type == "quality") shown = "Quality";
    // An unknown type returns before any section is toggled, so the sections keep the state the
    // template gave them, with their buttons already wired.
    if (!shown) return;
    for (const char* s : kSections) ui::SetShown(center, s, std::string(s) == shown);
    engine::GameObject* section = center->FindChild(shown);

    if (type == "gold" || type == "quality") {
        ui::SetText(section, "Text", des);
    } else if (type == "medic") {
        if (!m.empty()) ui::SetText(section, "Text", MedicDesUI::GetDes(m.front()));
        ui::SetText(section, "name/Text", !des.empty() ? des : m.empty() ? "" : m.front().des);
    } else if (type == "card") {
        engine::GameObject* row = section->FindChild("Image/bg");
        for (const SkillData& skill : c)
            if (engine::GameObject* face = SceneMgr::CardUI(row, BackCard{skill, 0})) face->AddComponent<SelectUI>();
    } else if (type == "weapon") {
        engine::GameObject* row = section->FindChild("Image/bg");
        // The joined names are shown only when des is empty; pieces A and B give "A、B".
        std::string names;
        for (const EquipProperty& piece : w) {
            if (engine::GameObject* icon = SceneMgr::EquipUI(row, piece)) icon->AddComponent<SelectUI>();
            names += (names.empty() ? "" : "、") + piece.name;
        }
        ui::SetText(section, "name/Text", !des.empty() ? des : names);
    }
    // The item rows fit their content through their layout components.
    if (!icon.empty() && (type == "gold" || type == "medic" || type == "quality"))
        ui::ShowPicture(section, "Image/Image", "Image/" + icon);
}

// closed_ is set before the callback runs, so a second press, or a call to OK from inside the
// callback, does nothing. The popup object still exists while the callback runs.
void GetRewardUI::OK() {
    if (closed_) return;
    closed_ = true;
    std::function<void()> run = std::move(func_ok);
    func_ok = nullptr;
    if (run) run();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(GetRewardUI);
