/*
 * Builds a skill's description as one rich-text string and writes it to a Text: the one bound
 * through Fields, or else one found among the children.
 */
#include "screens/SkillDesUI.h"

#include "core/config/CommonConfig.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Text.h"
#include "screens/UiFind.h"

void SkillDesUI::Fields(engine::FieldReader& f) { f("text", text); }

void SkillDesUI::UpdateUi(const SkillData& cardData) {
    _cardData = cardData;
    if (!text) text = GetComponentInChildren<engine::Text>(true);
    if (text) text->SetText(GetDes(cardData));
}

std::string SkillDesUI::GetDes(const SkillData& d) {
    std::string s;
    s += CommonConfig::CardTittleFont(d.Des_name, d.Level) + CommonConfig::WeaponTittleRareFont(d.Level) + "\n";
    s += "<size=30><color=#A68C00>" + d.Des_type + "</color></size>\n";
    s += "\n";
    // The row uses the word "none" for an absent tip, which must not reach the player.
    std::string tip = d.Target.Teshu_tishi == "none" ? std::string() : d.Target.Teshu_tishi;
    s += "<color=#D69700>" + d.Des2 + tip + "(" + d.Des_tar_2 + ")\n<" + d.Des_tar_3 + "></color>";
    bool cost = !d.Des_cost.empty();
    if (cost) s += "\n\n<color=#0B9FFF>消耗</color> <color=#FFffff>" + d.Des_cost + "</color>";
    // A blank line parts the first of cost and cooldown from the effect. With a cost shown, the
    // cooldown follows on the next line; without one, it brings the blank line itself.
    if (d.Cd != 0) {
        s += cost ? "\n<color=#FFE228>冷却时间</color> <color=#FFffff>"
                  : "\n\n<color=#FFE228>冷却时间</color> <color=#FFffff>";
        s += ui::NumberText(d.Cd) + "</color>";
    }
    return s;
}

ENGINE_REGISTER_COMPONENT(SkillDesUI);
