/*
 * Makes effect objects under "Effects" and starts the component that runs each one. PlayCue reads
 * a cue and picks a beam, a plain particle or projectiles. The particle and projectile calls go
 * through Started, which places and creates the object with Spawn, attaches the component and
 * calls Init; any second setup step must follow that Init. LineUi does the same steps by hand
 * because it also needs the target's view and may get its own start point. Place holds the
 * position, mirroring and scale rules for all of them.
 */
#include "battle/EffectSpawner.h"

#include <cmath>

#include "battle/BulletLizi.h"
#include "battle/LineAnimator.h"
#include "battle/RoleUI.h"
#include "combat/BaseRole.h"
#include "core/config/JsonDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/world/LineRenderer.h"

namespace {

const char* kEffects = "Effects";

engine::Vector3 Mul(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Tells LineUi that no start point was given; the small margin absorbs rounding.
bool IsZero(engine::Vector3 p) { return p.magnitude() <= 0.00001f; }

// The template path of an effect name: rows may name "cast" or "Partical/cast".
std::string TemplatePath(const std::string& name) {
    // Both forms lead to the same path, Profabs/Partical/cast.
    return name.rfind("Partical/", 0) == 0 ? "Profabs/" + name : "Profabs/Partical/" + name;
}

// Reuses a component the template already carries, so its object does not end up with two.
template <class T>
T* Attach(engine::GameObject* obj) {
    if (T* t = obj->GetComponent<T>()) return t;
    return obj->AddComponent<T>();
}

}  // namespace

engine::GameObject* EffectSpawner::CreateTexiaoUi(const std::string& name, engine::Vector3 position,
                                                  EffectRotation rotation) {
    engine::GameObject* layer = engine::GameObject::Find(kEffects, true);
    // A missing layer and a missing template both end as a null object and share the error below.
    engine::GameObject* obj = layer ? engine::Instantiate(TemplatePath(name), layer) : nullptr;
    if (!obj) {
        engine::Log::Error(name + " is null!!!");
        return nullptr;
    }
    obj->transform()->SetLocalPosition(position);
    obj->transform()->SetLocalRotation(rotation.z);
    return obj;
}

std::optional<EffectSpawner::Placement> EffectSpawner::Place(BaseRole& role, const ParticalData& particle,
                                                             const TexiaoAnimatorData& cue) {
    RoleUI* view = RoleUI::Of(role);
    if (!view) return std::nullopt;
    const engine::Vector3 s = view->transform()->localScale();
    // Direct acts as the facing factor: it multiplies the x offset and the turn about y, so one
    // cue serves both sides.
    const float d = static_cast<float>(view->Direct);
    Placement p;
    p.scale = s;
    p.rotation = {cue.rot_x, cue.rot_y * d, cue.rot_z};
    // With pos_x 2, facing -1 and a view scale of 0.5, the x offset is 2 * -1 * 0.5 = -1.
    p.offset = {cue.pos_x * d * s.x, cue.pos_y * s.y, cue.pos_z * s.z};
    // PosType 1 starts from the combatant's slot and adds the scaled offset. Other types read the
    // cue's numbers as a place under "Effects", mirrored but neither scaled nor tied to the slot.
    if (particle.PosType == 1) {
        engine::GameObject* slot = view->gameObject()->parent();
        p.position = (slot ? slot->transform()->localPosition() : engine::Vector3{}) + p.offset;
    } else {
        p.position = {cue.pos_x * d, cue.pos_y, cue.pos_z};
    }
    return p;
}

namespace {

// The placement rule: the object at its place, scaled with a following effect.
engine::GameObject* Spawn(BaseRole& role, const ParticalData& particle, const TexiaoAnimatorData& cue,
                          EffectSpawner::Placement& at) {
    auto place = EffectSpawner::Place(role, particle, cue);
    if (!place) return nullptr;
    // Filled in before creation can fail, so callers look at the placement only when they got an
    // effect back.
    at = *place;
    engine::GameObject* obj = EffectSpawner::CreateTexiaoUi(particle.Name, at.position, at.rotation);
    // Multiplies into the template's own scale instead of replacing it.
    if (obj && particle.PosType == 1)
        obj->transform()->SetLocalScale(Mul(obj->transform()->localScale(), at.scale));
    return obj;
}

// The placement rule, then the effect component of kind T, started.
template <class T>
T* Started(BaseRole& role, const ParticalData& particle, const TexiaoAnimatorData& cue,
           EffectSpawner::Placement& at) {
    engine::GameObject* obj = Spawn(role, particle, cue, at);
    if (!obj) return nullptr;
    T* effect = Attach<T>(obj);
    effect->Init(role, particle, cue);
    return effect;
}

}  // namespace

LiziTexiaoDonghua* EffectSpawner::TexiaoUi(BaseRole& role, const ParticalData& particle,
                                           const TexiaoAnimatorData& cue) {
    Placement at;
    auto* effect = Started<LiziTexiaoDonghua>(role, particle, cue, at);
    // Keeps the offset from the slot rather than the final position.
    if (effect) effect->texiaoPos = at.offset;
    return effect;
}

BulletLizi* EffectSpawner::BulletUi(BaseRole& role, const ParticalData& particle,
                                    const std::shared_ptr<StateData>& record, const AnimatorData& data,
                                    const TexiaoAnimatorData& cue) {
    Placement at;
    auto* bullet = Started<BulletLizi>(role, particle, cue, at);
    if (bullet) bullet->InitBullet(record, &data);
    return bullet;
}

BulletLizi* EffectSpawner::BulletUi2(BaseRole& role, const ParticalData& particle, const StateList& records,
                                     const AnimatorData& data, const TexiaoAnimatorData& cue) {
    Placement at;
    auto* bullet = Started<BulletLizi>(role, particle, cue, at);
    // This form also gets the start position and rotation, which the single-hit form does not.
    if (bullet) bullet->InitBullet2(&data, records, at.position, at.rotation, cue);
    return bullet;
}

LineAnimator* EffectSpawner::LineUi(BaseRole& role, const ParticalData& particle, const StateList& records,
                                    const TexiaoAnimatorData& cue, engine::Vector3 start) {
    // The beam aims at the first record alone, though all records are handed on below.
    if (records.empty() || !records.front()) return nullptr;
    // The record does not own its target, which may be gone by now; without a living target and
    // its view there is no beam.
    auto target = records.front()->Target.lock();
    RoleUI* targetView = target ? RoleUI::Of(*target) : nullptr;
    auto place = Place(role, particle, cue);
    if (!place || !targetView) return nullptr;
    // A start at the zero point means "not given", so a beam cannot be asked to begin exactly
    // there.
    if (IsZero(start)) start = place->position;
    engine::GameObject* obj = CreateTexiaoUi(particle.Name, start, place->rotation);
    if (!obj) return nullptr;
    auto* beam = Attach<LineAnimator>(obj);
    if (auto* line = obj->GetComponentInChildren<engine::LineRenderer>(true)) {
        // Points 0 and 1 are written next and must exist.
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, start);
        // Raises the end point above the target's origin in step with its size: at scale 0.5 the
        // lift is 0.6.
        const float lift = 1.2f * targetView->transform()->localScale().y;
        line->SetPosition(1, targetView->transform()->position() + engine::Vector3{0, lift, 0});
    }
    beam->Init(role, particle, cue);
    beam->InitBullet2(nullptr, records, start, place->rotation, cue);
    if (particle.PosType == 1) obj->transform()->SetLocalScale(Mul(obj->transform()->localScale(), place->scale));
    return beam;
}

void EffectSpawner::PlayCue(BaseRole& role, const TexiaoAnimatorData& cue, const StateList& records) {
    // The beam is handled before the name check, so a cue named "none" can still draw its line.
    if (!records.empty())
        if (const ParticalData* line = JsonDataMgr::GetLineData(cue.line)) LineUi(role, *line, records, cue, {});
    if (cue.name == "none") return;
    const ParticalData* particle = JsonDataMgr::GetParticalData(cue.name);
    if (!particle) return;
    if (cue.bullet == "none") {
        TexiaoUi(role, *particle, cue);
        return;
    }
    // Projectiles need hits to fly to; a plain particle, handled above, does not.
    if (records.empty()) return;
    const AnimatorData* data = JsonDataMgr::GetAnimatorDataByName(cue.bullet);
    if (!data) return;
    // These two moves use one projectile for the whole list. Any other move gets one per record,
    // and null records are skipped.
    if (data->Move == "chain" || data->Move == "bullet1") {
        BulletUi2(role, *particle, records, *data, cue);
        return;
    }
    for (const auto& record : records)
        if (record) BulletUi(role, *particle, record, *data, cue);
}

// Both names must be known, or nothing is created and the handle is empty.
EffectHandle BoardEffects::Spawn(BaseRole& on, const std::string& cueName, const std::string& particleName) {
    const AnimatorEventData* cue = JsonDataMgr::GetAnimatorEventDataByName(cueName);
    const ParticalData* particle = JsonDataMgr::GetParticalData(particleName);
    if (!cue || !particle) return nullptr;
    LiziTexiaoDonghua* effect = EffectSpawner::TexiaoUi(on, *particle, cue->Texiao);
    // Init put the effect's handle last in the combatant's list.
    return effect && !on.specials.empty() ? on.specials.back() : nullptr;
}
