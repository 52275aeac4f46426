#pragma once
#include <memory>
#include <optional>
#include <string>

#include "battle/LiziTexiaoDonghua.h"
#include "combat/CombatViews.h"

namespace engine {
class GameObject;
}
class BulletLizi;
class LineAnimator;

// Places the fight's effects: makes an effect object from its template
// ("Profabs/Partical/...") under the scene object "Effects", and puts a
// particle effect, a projectile, a projectile carrying a list of hits or a
// beam at or from a combatant as a placement cue says.  Combatants without a
// view get nothing; a missing template or "Effects" is logged and gives
// nothing, and the caller goes on without it.
class EffectSpawner {
public:
    static engine::GameObject* CreateTexiaoUi(const std::string& name, engine::Vector3 position,
                                              EffectRotation rotation);
    static LiziTexiaoDonghua* TexiaoUi(BaseRole& role, const ParticalData& particle, const TexiaoAnimatorData& cue);
    static BulletLizi* BulletUi(BaseRole& role, const ParticalData& particle, const std::shared_ptr<StateData>& record,
                                const AnimatorData& data, const TexiaoAnimatorData& cue);
    static BulletLizi* BulletUi2(BaseRole& role, const ParticalData& particle, const StateList& records,
                                 const AnimatorData& data, const TexiaoAnimatorData& cue);
    // A beam from `start` (the zero point: the cue's place at the combatant)
    // to the first record's target.
    static LineAnimator* LineUi(BaseRole& role, const ParticalData& particle, const StateList& records,
                                const TexiaoAnimatorData& cue, engine::Vector3 start);

    // An animation's effect cue played by a combatant over the hits of its
    // request (`records` may be empty): a beam over the hits when the cue
    // names a line, then the particle at the combatant when it names no
    // projectile, else projectiles to the hits (one carrying them all for
    // "chain" and "bullet1", one per hit otherwise).
    static void PlayCue(BaseRole& role, const TexiaoAnimatorData& cue, const StateList& records);

    // Where a cue puts an effect of a combatant.
    struct Placement {
        engine::Vector3 position;  // where the object is made
        engine::Vector3 offset;    // from the combatant's slot, scaled and mirrored by facing
        EffectRotation rotation;
        engine::Vector3 scale{1, 1, 1};  // the view's scale (a following effect takes it)
    };
    static std::optional<Placement> Place(BaseRole& role, const ParticalData& particle,
                                          const TexiaoAnimatorData& cue);
};

// The spawner the combat rules reach (through CombatViews): a cue's particle
// effect on a combatant, as a weak handle.
class BoardEffects : public IEffectSpawner {
public:
    EffectHandle Spawn(BaseRole& on, const std::string& cueName, const std::string& particleName) override;
};
