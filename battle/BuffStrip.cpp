/*
 * Keeps a row of buff icons in step with a combatant's active buffs. Show compares the buffs with
 * the icons made last time; on a full match it rewrites only the times, otherwise it clears the
 * strip and builds each icon with its hidden description.
 */
#include "battle/BuffStrip.h"

#include "battle/BuffIconUI.h"
#include "battle/RoleUI.h"
#include "combat/BaseBuff.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetText(engine::GameObject* root, const char* path, const std::string& text) {
    engine::GameObject* o = root ? root->FindChild(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    if (t && t->text != text) t->text = text;
}
}  // namespace

void BuffStrip::Clear() {
    if (engine::GameObject* strip = strip_.get())
        for (engine::GameObject* child : strip->Children()) engine::Destroy(child);
    icons_.clear();
}

void BuffStrip::Show(const std::vector<std::shared_ptr<BaseBuff>>& buffs) {
    engine::GameObject* strip = strip_.get();
    if (!strip) return;
    // A match needs the same count, the same BuffData in the same order and icons that still
    // exist. Two buffs that swap places therefore cause a rebuild.
    bool same = buffs.size() == icons_.size();
    for (size_t i = 0; same && i < buffs.size(); ++i)
        same = buffs[i] && buffs[i]->BuffData == icons_[i].data && icons_[i].icon;
    if (same) {
        for (size_t i = 0; i < buffs.size(); ++i)
            if (auto* t = icons_[i].time ? icons_[i].time->GetComponent<engine::Text>() : nullptr) {
                const std::string text = RoleUI::BuffTimeText(buffs[i]->Time);
                if (t->text != text) t->text = text;
            }
        return;
    }
    Clear();
    for (const auto& buff : buffs) {
        if (!buff || !buff->BuffData) continue;
        const BuffData& data = *buff->BuffData;
        engine::GameObject* icon = engine::Instantiate("Profabs/bufficon", strip);
        // Stopping here leaves icons_ shorter than the buffs, so the next Show with them rebuilds
        // the strip.
        if (!icon) return;
        SetText(icon, "Time", RoleUI::BuffTimeText(buff->Time));
        if (engine::GameObject* pic = icon->FindChild("Image"))
            if (auto* image = pic->GetComponent<engine::Image>()) image->sprite = "Image/" + data.Pic;
        engine::GameObject* des = engine::Instantiate("Profabs/buffdes", icon);
        if (des) {
            SetText(des, "Image/name", data.Des_name);
            SetText(des, "Image/des", data.Des);
            if (engine::RectTransform* r = des->transform()->rect()) {
                // x serves as both anchor and pivot: 1 lines up the right edges of description and
                // icon, so the text extends to the left; 0 lines up the left edges and it extends
                // to the right.
                const float x = opensLeft ? 1.0f : 0.0f;
                r->anchorMin = r->anchorMax = {x, 0};
                r->pivot = {x, 1};
            }
        }
        BuffIconUI* press = icon->AddComponent<BuffIconUI>();
        // Also hides the new description; des may be null here, which BuffIconUI checks before
        // use.
        press->UpdateUi(data, des);
        icons_.push_back({&data, icon, icon->FindChild("Time")});
    }
}
