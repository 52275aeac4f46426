#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/CombatRecords.h"

class BaseRole;
class BaseSkill;
class PreSkill;
enum class Camp;

// A combatant's effect executor: stored one-shot effects, the card put aside by
// a transformation, the fight's attribute changes and the remembered last cast.
// Every effect it runs lands on its own combatant (the recipient); the caster
// is handed in.
class EffectControl {
public:
    BaseRole* Role = nullptr;
    std::vector<std::pair<std::string, std::vector<const EffectData*>>> Effects;
    std::shared_ptr<BaseSkill> tempSkill;
    float jianren = 0;
    float Strength = 0, Agility = 0, Intellect = 0, Luck = 0;
    float StrengthPer = 1, AgilityPer = 1, IntellectPer = 1, LuckPer = 1;
    std::shared_ptr<::PreSkill> PreSkill;  // the remembered cast, set by the cast code

    explicit EffectControl(BaseRole* role) : Role(role) {}

    // Stores a one-shot effect under its type word (the list is made on first use).
    void AddEffect(const std::string& type, const EffectData& data);
    // Drains the effects of a type: their value (table below), and the list is
    // emptied.  A type with no list, or an empty one, drains as 0.
    //   shanbi: 1; gangyi: the smallest Float "1"; zheshe: the product of
    //   (1 - Float "1"); baoji1/2/3, pojia1/2: the sum of Float "1".
    float UseEffect(std::string_view type);

    // Runs an effect record on this combatant for a caster: the record's type
    // word picks the action (a word no rule knows does nothing); afterwards the
    // fight screen's stat texts and both info panels are refreshed.  `pos` is
    // the board position a card was dropped on (0 for none).
    void OnEffect(const std::shared_ptr<BaseSkill>& card, const EffectData& data, BaseRole* caster, int pos,
                  float damageEx);
    // True when the dispatch acts on the type word.
    static bool Knows(std::string_view word);
    // The amount of a hit on this combatant with a damage key (0 when the key
    // names no damage record).
    float GetDamage(BaseRole* caster, const std::string& key, float damageEx);

    // Summons: `num` (plus the bonus of this combatant's specials) combatants of
    // the role row `roleName` in the caster's camp, first at `pos` (when not 0),
    // then on the free places of the caster position's outer ring.
    void OnCallRole(BaseRole* caster, float num, const std::string& roleName, int pos, int level);
    // One summoned combatant at a position: 1 when placed, else 0.
    int CreateCallRole(int pos, BaseRole* caster, const RoleData& record, int level);
    // Clones of this combatant in the caster's camp, each with the buff `buff`.
    void OnJinXian(BaseRole* caster, float num, const std::string& buff, int pos);
    // One clone of `from` at a position: 1 when placed, else 0.
    int CreateRole(int pos, BaseRole& from, const std::string& buff, Camp camp);
    // Every key present in both maps summons Float[key] of String[key], at the
    // level Float "4" (a missing one reads 0, with a log line when the row is named).
    void OnZhaHan(BaseRole* caster, const OrderedMap<std::string, float>& floats,
                  const OrderedMap<std::string, std::string>& strings, int pos, const std::string& owner = "");
    void Onfenlie(BaseRole* caster, const EffectData& data, int pos);
    void Onjiebei(BaseRole* caster, const EffectData& data, int pos);
    void Onbuzhuo(BaseRole* caster);
    // The caster's transformation by the casting card: `type` is the effect's
    // type word (its buffs end first), `strings` holds the new card ("2") and
    // the transformation buff ("3").
    void Onbianshen(BaseRole* caster, const std::shared_ptr<BaseSkill>& card, const std::string& type,
                    const OrderedMap<std::string, std::string>& strings, const std::string& owner);
    void Onbianshen2(BaseRole* caster, const std::shared_ptr<BaseSkill>& card, const EffectData& data);
    void Onbianyang(BaseRole* caster, const EffectData& data);
    // Replaces this combatant's hand by `n` cards of the card roll `roll`.
    void OnRandomSkill(const std::string& roll, float n);
};
