/*
 * Runs the life of an effect tied to a combatant. Init lists it in the role's specials and tints
 * the body, Update counts frames, and End undoes the tint and destroys the object. Expiry goes
 * through the virtual Shutdown, where a derived effect can add its hit, while Destroy goes
 * straight to End. Both paths meet at shut_, which lets the end happen once.
 */
#include "battle/LiziTexiaoDonghua.h"

#include <algorithm>

#include "battle/RoleUI.h"
#include "combat/BaseRole.h"
#include "core/state/FileMgr.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace {

// What the combat rules hold of an effect: forwards while it lives.
class TexiaoHandle : public IEffectHandle {
public:
    explicit TexiaoHandle(LiziTexiaoDonghua* e) : e_(e) {}
    bool Alive() const override { return e_ && !e_->IsShut(); }
    void Shutdown() override {
        if (Alive()) e_->Shutdown();
    }
    void Destroy() override {
        if (Alive()) e_->Destroy();
    }

private:
    engine::Handle<LiziTexiaoDonghua> e_;
};

}  // namespace

void LiziTexiaoDonghua::Init(BaseRole& role, const ParticalData& particle, const TexiaoAnimatorData& cue) {
    TexiaoData = particle;
    // Held weakly, so a running effect does not keep its combatant alive.
    Role = role.weak_from_this();
    Texiao = cue;
    _time = particle.Time;
    _isLoop = particle.isloop == 1;
    // The combatant's list of effects: its teardown ends them.  Ended ones
    // leave the list here, so a long fight does not pile them up.
    std::erase_if(role.specials, [](const EffectHandle& e) { return !e || !e->Alive(); });
    role.specials.push_back(std::make_shared<TexiaoHandle>(this));
    if (auto* sound = GetComponent<engine::AudioSource>()) {
        const auto& g = FileMgr::GameData;
        if (g && g->PlayerData) sound->SetVolume(g->PlayerData->audioVolume);
    }
    // A scale of 0 means no tint at all; End makes the same test, which also keeps the undo from
    // dividing by 0.
    if (Texiao.Scale != 0) Tint(true);
}

// Applying multiplies and undoing divides, so overlapping tints can end in either order: factors
// 0.5 and 0.8 give 0.4, and dividing by 0.5 leaves 0.8.
void LiziTexiaoDonghua::Tint(bool apply) {
    auto role = Role.lock();
    RoleUI* view = role ? RoleUI::Of(*role) : nullptr;
    if (!view) return;
    engine::SpriteRenderer* sprite = view->RoleSprite();
    engine::Transform* body = view->RoleBody();
    const float k[4] = {Texiao.R, Texiao.G, Texiao.B, Texiao.A};
    if (apply) {
        if (tinted_) return;
        tinted_ = true;
        if (sprite) {
            before_ = sprite->color;
            engine::Color& c = sprite->color;
            c = {c.r * k[0], c.g * k[1], c.b * k[2], c.a * k[3]};
        }
        if (body) body->SetLocalScale(body->localScale() * Texiao.Scale);
        return;
    }
    if (!tinted_) return;
    tinted_ = false;
    if (sprite) {
        // Division undoes a channel; one tinted by 0 takes back its old value.
        float* c[4] = {&sprite->color.r, &sprite->color.g, &sprite->color.b, &sprite->color.a};
        const float old[4] = {before_.r, before_.g, before_.b, before_.a};
        for (int i = 0; i < 4; ++i) *c[i] = k[i] != 0 ? *c[i] / k[i] : old[i];
    }
    if (body) body->SetLocalScale(body->localScale() / Texiao.Scale);
}

void LiziTexiaoDonghua::Update() {
    if (shut_) return;
    // An effect whose combatant has left the board ends with it.
    auto role = Role.lock();
    if (!role || !RoleUI::Of(*role)) {
        // Destroy rather than Shutdown, so no derived hit is played for a combatant that is gone.
        Destroy();
        return;
    }
    Step();
}

void LiziTexiaoDonghua::Step() {
    UpdatePos();
    // UpdatePos is virtual and may end the effect itself, so this is checked again before
    // counting.
    if (shut_) return;
    ++timer;
    ++timer2;
    // With a _time of 3 the third step ends the effect, or restarts timer if it loops.
    if (timer >= _time) {
        timer = 0;
        if (!_isLoop) Shutdown();
    }
}

void LiziTexiaoDonghua::UpdatePos() {
    if (TexiaoData.PosType != 1) return;
    auto role = Role.lock();
    RoleUI* view = role ? RoleUI::Of(*role) : nullptr;
    if (!view || !view->gameObject()->parent()) return;
    transform()->SetLocalPosition(view->gameObject()->parent()->transform()->localPosition() + texiaoPos);
}

void LiziTexiaoDonghua::Shutdown() { End(); }

void LiziTexiaoDonghua::End() {
    if (shut_) return;
    // Set before the teardown below, so a nested call stops at the check above.
    shut_ = true;
    if (Texiao.Scale != 0) Tint(false);
    engine::Destroy(gameObject());
}

void LiziTexiaoDonghua::Destroy() { End(); }

ENGINE_REGISTER_COMPONENT(LiziTexiaoDonghua);
