/*
 * Flies a projectile to its goal and plays its row's events there. InitBullet picks the goal and
 * collects the events; Step moves the projectile through UpdatePos until it arrives or loses its
 * goal, and both end in Shutdown. Shutdown plays the events, which show cues and queue hits, then
 * ends the effect and, for a chain, launches the next projectile with the records left.
 */
#include "battle/BulletLizi.h"

#include <cmath>

#include "battle/EffectSpawner.h"
#include "battle/RoleUI.h"
#include "combat/BaseRole.h"
#include "combat/HitQueue.h"
#include "core/config/JsonDataMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

BulletType BulletTypeOf(const std::string& move) {
    static const std::pair<const char*, BulletType> kinds[] = {
        {"bullet1", BulletType::bullet1}, {"bullet2", BulletType::bullet2}, {"bullet3", BulletType::bullet3},
        {"bullet4", BulletType::bullet4}, {"chain", BulletType::chain},     {"forward", BulletType::forward}};
    for (const auto& [word, kind] : kinds)
        if (move == word) return kind;
    // An unknown word gives none, which still homes in on the record's target like bullet1.
    return BulletType::none;
}

void BulletLizi::InitBullet(const std::shared_ptr<StateData>& record, const AnimatorData* data) {
    _stateData = record;
    _animatorData = data;
    _type = data ? BulletTypeOf(data->Move) : BulletType::none;
    // bullet2 and bullet4 fly back to the acting combatant; the others to the target.
    std::shared_ptr<BaseRole> goal;
    if (record) goal = (_type == BulletType::bullet2 || _type == BulletType::bullet4) ? record->Role.lock()
                                                                                       : record->Target.lock();
    // Without a goal the handle stays empty, and the first UpdatePos shuts the projectile down.
    _targetUi = goal ? RoleUI::Of(*goal) : nullptr;
    _eventDatas.clear();
    if (data)
        for (const auto& [key, name] : data->Event)
            if (const AnimatorEventData* e = JsonDataMgr::GetAnimatorEventDataByName(name)) _eventDatas.push_back(e);
}

void BulletLizi::InitBullet2(const AnimatorData* data, const StateList& records, engine::Vector3 start,
                             EffectRotation rotation, const TexiaoAnimatorData& cue) {
    _texiao = cue;
    _oldPos = start;
    _quaternion = rotation;
    if (records.empty()) return;
    _damageList = records;
    // The first record becomes the carried one and the rest wait: from A, B, C the projectile
    // carries A and _damageList keeps B, C.
    auto first = _damageList.front();
    _damageList.erase(_damageList.begin());
    InitBullet(first, data);
}

void BulletLizi::Step() {
    LiziTexiaoDonghua::Step();
    // The base step may already have ended the effect, so movement is checked again.
    if (!IsShut()) UpdatePos();
}

void BulletLizi::UpdatePos() {
    if (IsShut()) return;
    RoleUI* goal = _targetUi.get();
    if (!goal) {
        Shutdown();
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (_type == BulletType::forward) {
        engine::Vector3 p = t->position();
        // Moves along x only, against the sign of the goal's Direct: at speed 5, a frame time of
        // 0.02 and Direct 1, x falls by 0.1 per call.
        p.x -= Speed() * dt * static_cast<float>(goal->Direct);
        t->SetPosition(p);
        if (timer == 10) Shutdown();
        return;
    }
    const engine::Vector3 aim = goal->ImpactPoint();
    const engine::Vector3 d = aim - t->position();
    const float distance = d.magnitude();
    // Guards the division by distance below when the projectile already sits on the point.
    if (distance > 0.00001f) {
        // At speed 5 and a frame time of 0.02 the step is 1; with 4 left to go, the projectile
        // covers a quarter of d.
        const float step = Speed() * dt * 10;
        // A step longer than the way left lands on the point instead of
        // flying past it (and swinging round it for ever).
        t->SetPosition(step >= distance ? aim : t->position() + d * (step / distance));
    }
    // Measured after the move, so a step that lands on the point ends the flight in the same call.
    if (engine::Vector3::Distance(aim, t->position()) < 0.1f) Shutdown();
}

void BulletLizi::Shutdown() {
    // Keeps the events and their hits from playing twice.
    if (IsShut()) return;
    // The events come before the chain continues, so this link's hit is queued before the next
    // projectile is made.
    EventTexiao();
    End();
    // A chain stops when no records are left.
    if (_type != BulletType::chain || _damageList.empty() || !_stateData || !_animatorData) return;
    if (auto role = _stateData->Role.lock())
        EffectSpawner::BulletUi2(*role, TexiaoData, _damageList, *_animatorData, _texiao);
}

void BulletLizi::EventTexiao() {
    for (const AnimatorEventData* e : _eventDatas)
        if (e) Event(*e);
}

void BulletLizi::Event(const AnimatorEventData& event) {
    TexiaoCue(event.Texiao);
    if (event.Event == "shanghai") Event_Texiao();
}

void BulletLizi::TexiaoCue(const TexiaoAnimatorData& cue) {
    if (!_stateData) return;
    auto role = Role.lock();
    if (!role) return;
    // Only the carried record is passed on, so the cue's beam or projectile covers this one hit
    // and not the waiting records.
    const StateList list{_stateData};
    if (const ParticalData* line = JsonDataMgr::GetLineData(cue.line))
        EffectSpawner::LineUi(*role, *line, list, cue, {});
    // Checked after the beam, so a cue without a particle can still draw its line.
    if (cue.name == "none") return;
    const ParticalData* particle = JsonDataMgr::GetParticalData(cue.name);
    if (!particle) return;
    auto target = _stateData->Target.lock();
    // Without a bullet the particle plays on the target itself; otherwise the cue fires a further
    // projectile from the effect's Role.
    if (cue.bullet == "none") {
        if (target) EffectSpawner::TexiaoUi(*target, *particle, cue);
        return;
    }
    const AnimatorData* data = JsonDataMgr::GetAnimatorDataByName(cue.bullet);
    if (!data) return;
    if (data->Move == "chain")
        EffectSpawner::BulletUi2(*role, *particle, list, *data, cue);
    else
        EffectSpawner::BulletUi(*role, *particle, _stateData, *data, cue);
}

void BulletLizi::Event_Texiao() {
    // Tests the carried record alone: if its target is gone or it has no hit animation, bullet1's
    // other records are not queued either.
    if (!_stateData || _stateData->Target.expired() || !HasHitAnimation(*_stateData)) return;
    if (_type == BulletType::bullet1)
        for (const auto& record : _damageList)
            if (record) QueueHit(*record);
    QueueHit(*_stateData);
}

ENGINE_REGISTER_COMPONENT(BulletLizi);
