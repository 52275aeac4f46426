/*
 * Draws one combatant's health, shield and mana as scaled bars and whole numbers. The constructor
 * looks the parts up once by path, and the setters write to them only when a value differs from
 * what is already there. A part that was not found leaves an empty handle, which the helpers skip,
 * so a panel with no root takes every call without effect.
 */
#include "battle/PanelBars.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject* Child(engine::GameObject* root, const char* path) { return root ? root->FindChild(path) : nullptr; }

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* o = Child(root, path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// The share is not clamped on the way here, so a share above 1 draws a bar longer than full.
void Scale(const engine::Handle<engine::GameObject>& bar, float x, float yz) {
    if (!bar) return;
    engine::Transform* t = bar->transform();
    const engine::Vector3 now = t->localScale();
    if (now.x == x && now.y == yz && now.z == yz) return;
    t->SetLocalScale({x, yz, yz});
}

void Write(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// Rounds down, so 12.9 shows as 12; NaN and infinity show as 0.
std::string Floor(float v) { return std::to_string(static_cast<long>(std::floor(std::isfinite(v) ? v : 0))); }

}  // namespace

PanelBars::PanelBars(engine::GameObject* bloodbar) : root_(bloodbar) {
    engine::GameObject* r = bloodbar;
    blood_ = Child(r, "blood");
    blood2_ = Child(r, "blood 2");
    armor_ = Child(r, "bloodarmor");
    armor2_ = Child(r, "bloodarmor 2");
    mana_ = Child(r, "mana");
    marker_ = Child(r, "blood_num/Text (1)");
    hp_ = TextAt(r, "blood_num/hp");
    maxHp_ = TextAt(r, "blood_num/maxhp");
    sheild_ = TextAt(r, "blood_num/shield");
    mp_ = TextAt(r, "mana_num/mp");
    maxMp_ = TextAt(r, "mana_num/maxmpp");
}

void PanelBars::SetHp(float share, float cur, float max) {
    Scale(blood_, share * kBarScale, kBarScale);
    Write(hp_, Floor(cur));
    Write(maxHp_, Floor(max));
}

void PanelBars::SetSheild(float share, float cur) {
    Scale(armor_, share * kBarScale, kBarScale);
    // A shield that rounds down to nothing shows no number (no "+0").
    const bool some = std::isfinite(cur) && cur >= 1;
    // A shield of 0.6 clears the text and hides the marker, while 1.2 shows 1 with it.
    Write(sheild_, some ? Floor(cur) : "");
    if (marker_ && marker_->activeSelf() != some) marker_->SetActive(some);
}

void PanelBars::SetMp(float share, float cur, float max) {
    Scale(mana_, share * kManaScale, kManaScale);
    Write(mp_, Floor(cur));
    Write(maxMp_, Floor(max));
}

// Moves only the trailing bars; the caller supplies their shares, and no number changes.
void PanelBars::SetTrails(float hp, float sheild) {
    Scale(blood2_, hp * kBarScale, kBarScale);
    Scale(armor2_, sheild * kBarScale, kBarScale);
}
