/*
 * Runs one beam of a chain of hits. InitBullet2 keeps the first record for this beam and the rest
 * in _damageList; when the beam ends, Shutdown queues its hit and hands the rest to
 * EffectSpawner::LineUi.
 */
#include "battle/LineAnimator.h"

#include "battle/EffectSpawner.h"
#include "combat/BaseRole.h"
#include "combat/HitQueue.h"
#include "core/config/CommonConfig.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/LineRenderer.h"

void LineAnimator::InitBullet2(const AnimatorData*, const StateList& records, engine::Vector3 start,
                               EffectRotation rotation, const TexiaoAnimatorData& cue) {
    _texiao = cue;
    _oldPos = start;
    _quaternion = rotation;
    if (records.empty()) return;
    _damageList = records;
    _stateData = _damageList.front();
    _damageList.erase(_damageList.begin());
    line = GetComponentInChildren<engine::LineRenderer>(true);
    // The line's points must be set before this runs: a beam 6 units long gets a tiling of 2.
    if (line && line->positionCount() >= 2)
        _x = engine::Vector3::Distance(line->GetPosition(0), line->GetPosition(1)) / 3;
}

void LineAnimator::LateUpdate() {
    if (IsShut() || !line) return;
    engine::LineMaterial& m = line->Material();
    m.textureScale = {_x, 1};
    m.textureOffset.x -= engine::Time::deltaTime() * CommonConfig::lineWaveSpeed;
}

void LineAnimator::Event_Texiao() {
    if (_stateData) QueueHit(*_stateData);
}

void LineAnimator::Shutdown() {
    if (IsShut()) return;
    // The hit is queued and the end point read before End, which destroys the object the line
    // belongs to.
    Event_Texiao();
    const engine::Vector3 end = line && line->positionCount() >= 2 ? line->GetPosition(1) : engine::Vector3{};
    End();
    if (_damageList.empty() || !_stateData) return;
    // The next beam starts where this one ended, from the combatant just hit.
    auto hit = _stateData->Target.lock();
    // If the target no longer exists, the remaining records are dropped with it.
    if (hit) EffectSpawner::LineUi(*hit, TexiaoData, _damageList, _texiao, end);
}

ENGINE_REGISTER_COMPONENT(LineAnimator);
