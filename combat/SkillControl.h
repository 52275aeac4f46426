#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseSkill.h"
#include "combat/QuietRun.h"
#include "combat/EffectControl.h"
#include "combat/SpecialControl.h"

// A combatant's cards: built from its list of skill ids, ticked every frame.
// It owns the effect executor and the card-and-aura list of specials.
class SkillControl {
public:
    int Index = 0;
    BaseRole* Role = nullptr;
    std::unique_ptr<::EffectControl> EffectControl;
    std::unique_ptr<::SpecialControl> SpecialControl;
    std::vector<std::shared_ptr<BaseSkill>> Skills;  // hand slots; may hold empty entries
    std::shared_ptr<BaseSkill> CurLeaderSkill;

    // The hand's schedule (see CardClock).
    CardClock Clock;

    SkillControl(BaseRole* role, const std::vector<std::string>& ids);
    ~SkillControl();
    SkillControl(const SkillControl&) = delete;
    SkillControl& operator=(const SkillControl&) = delete;

    void SetTimers();
    void ResetTimers(const BaseSkill* s);
    void SetTimers2(float v);
    void Update_1f(float dt);
    // How many of the next frames (at most `limit`) the hand's step skips;
    // hands its clock's count to `run`.
    int QuietFrames(float dt, int limit, QuietRun& run);
    // The same count, nothing handed over.
    int QuietSteps(float dt, int limit) const { return Clock.QuietSteps(dt, Skills.size(), Role, limit); }
    void Shutdown();
    float GetStrength() const;
    float GetAgility() const;
    float GetIntellect() const;
    // Redraws the icon strip of the fight screen's info panel that shows this
    // combatant (nothing without a fight screen).
    void UpdateShowSkills() const;

    // Changes of the hand during a fight go through these: a card that leaves
    // while the frame step runs stays alive until the step ends.
    void SetCard(size_t slot, std::shared_ptr<BaseSkill> card);
    void ClearCards();

    // Every event word of a card made for this combatant or set into its hand
    // so far: the hand's cards carry no other word, so a trigger walk for
    // none of these fires nothing.  Debug builds check it at every read.
    TriggerWords Words() const;
    void Carry(TriggerWord word) { carried_ |= ::Words(word); }

private:
    // A running frame step: the hand as it was, once a change has made the
    // list (a nested step has its own).
    struct Walk {
        Walk* outer = nullptr;
        bool copied = false;
        std::vector<BaseSkill*> cards;
    };
    void TakeWalkLists();
    void Keep(std::shared_ptr<BaseSkill> card);
    Walk* _walk = nullptr;
    // The cards that left the hand during the running steps.
    std::vector<std::shared_ptr<BaseSkill>> _kept;
    TriggerWords carried_ = 0;

public:

    // The trigger walk over one list of cards for an event of `words` (see
    // FiresOn), place by place with the length read again at every step: a
    // card that a triggered cast brings into the list is visited in the same
    // walk, one it takes out before its place is not.
    template <class Card>
    void Chufa(const std::vector<std::shared_ptr<Card>>& list, TriggerWords words, const std::string& damageType,
               BaseRole* role, BaseRole* target, float damageEx);
    // The trigger gate: seal, initial target, chance, openness, cooldown (not
    // for "start"), the trigger cost; then the cast resolves at once.
    // `listEmpty` tells whether the walked list was empty.
    void OnCast(bool listEmpty, const std::shared_ptr<BaseSkill>& card, BaseRole* role, BaseRole* target,
                float damageEx);
};

template <class Card>
void SkillControl::Chufa(const std::vector<std::shared_ptr<Card>>& list, TriggerWords words,
                         const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx) {
    if (list.empty()) return;
    // Most events match no card: look before walking (a walk that casts
    // nothing cannot change the list).
    bool any = false;
    for (const auto& card : list)
        if (card && card->FiresOn(words, damageType, role)) {
            any = true;
            break;
        }
    if (!any) return;
    for (size_t i = 0; i < list.size(); ++i) {
        // Held here: a cast that takes its own card out of the list (a new
        // hand, a transformation) does not free it while it runs.
        const std::shared_ptr<BaseSkill> card = list[i];
        if (!card || !card->FiresOn(words, damageType, role)) continue;
        OnCast(list.empty(), card, role, target, damageEx);
    }
}
