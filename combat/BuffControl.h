#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseBuff.h"

// A combatant's buffs, filed by type word.  Per type exactly one buff is active:
// the highest level, the earliest among equals.  Types keep the order in which
// they first reached the combatant; a type's entry is never removed.
class BuffControl {
public:
    struct TypeEntry {
        std::string type;
        BuffWord word;
        std::unique_ptr<BuffList> list;
    };

    float Timer1 = 0;
    BaseRole* Role = nullptr;
    std::vector<TypeEntry> Buffs;

    explicit BuffControl(BaseRole* role) : Role(role) {}

    std::shared_ptr<BaseBuff> AddBuff(const std::string& buff, std::shared_ptr<BaseRole> target,
                                      std::shared_ptr<BaseSkill> skill);
    void Update_1f(float time);
    // How many of the next frames of `time` (at most `limit`) the frame step
    // only counts: no buff acts or leaves, and the icon refresh draws
    // nothing.  Hands what it counts to `run`.
    int QuietFrames(float time, int limit, QuietRun& run);
    void Actives();
    void UpdateActiveBuffs();
    void RemoveBuff(BuffList* lists, BaseBuff* b);
    static std::shared_ptr<BaseBuff> ExistBuffByName(const BuffList& buffs, const std::string& name);
    void ClearBuffByType(const std::string& type);
    void ClearBuff();
    void ClearDeBuff();
    void SetBuffTime(float value);
    void SetBuffTimePer(float value);
    void SetDeBuffTime(float value);
    void SetDeBuffTimePer(float value);
    void Shutdown();

    // The list of a type word, made (and entered last) when missing.
    BuffList* ListOf(const std::string& type);
    // The list of a type word, or nothing.
    BuffList* FindList(const std::string& type) const;
    // The list of a listed word, or nothing.
    BuffList* FindList(BuffWord word) const;
    // The active buffs in walk order.
    BuffList ActiveBuffs() const;

    // Queries (active buffs only, walk order).
    bool IsJuedou() const;
    std::shared_ptr<BaseBuff> GetJuedou() const;
    bool IsMomian() const;
    bool IsShanbi() const;
    bool IsFengyin() const { return (present_ & kSeal) && FirstActive(kSeal); }
    bool IsStun() const;
    bool IsSilent() const;
    bool IsJiaoxie() const;
    bool IsWudi() const;
    bool IsDestory() const;
    bool IsLifeChain() const;
    std::shared_ptr<BaseBuff> GetXuli() const;
    std::shared_ptr<BaseBuff> GetXuwu() const;
    std::shared_ptr<BaseBuff> GetJingxiang() const;
    std::shared_ptr<BaseBuff> GetBibao();
    std::shared_ptr<BaseBuff> GetChaofeng();
    // Whether a fire or ice shield may be on: when not, both texts are "none".
    bool HasShields() const {
        return (present_ & Words(BuffWord::fireshield, BuffWord::iceshield)) != 0;
    }
    std::string GetFireshield() const;
    std::string GetIceshield() const;
    float GetHpPer() const;
    float GetStrength() const;
    float GetAgility() const;
    float GetIntellect() const;
    float GetLucky() const;
    float GetStrengthPer() const;
    float GetAgilityPer() const;
    float GetIntellectPer() const;
    float GetLuckyPer() const;
    float GetSpeed() const;
    float GetSpeedPer() const;
    float GetAtt() const;
    float GetAttPer() const;
    float GetArmor() const;
    float GetArmorPer() const;
    float GetCurPhysical_res() const;
    float GetMagic_resPer() const;
    float GetCurDamage_res() const;
    float GetHealth_regeneration() const;
    float GetHealth_regenerationPer() const;
    float GetAttMiss() const;
    float LifeChain(float sub) const;
    float LifeChain2(float sub) const;

    // Seal and silence sets.
    static constexpr BuffWordSet kSeal =
        Words(BuffWord::fengyin, BuffWord::bianyang, BuffWord::jingxiang, BuffWord::jingxiang3);
    static constexpr BuffWordSet kSilence = Words(BuffWord::silent, BuffWord::doom, BuffWord::bianyang,
                                                  BuffWord::jingxiang, BuffWord::jingxiang2);

    // The first active buff of the given words in walk order, or nothing.
    BaseBuff* FirstActive(BuffWordSet words) const;

    // The words of the types this store has an entry for (entries are never
    // removed, so a word missing here has no buff at all).
    BuffWordSet PresentWords() const { return present_; }

private:
    // Seconds between two refreshes of the buff icons.
    static constexpr double kIconRefresh = 0.1;
    // Tells the bearer that the buffs its attributes read have changed.
    void Changed();
    BuffWordSet present_ = 0;
    // The frame step's copies of the type lists and of one list, kept between
    // frames so that the step allocates nothing; a nested step finds them
    // taken and makes its own.
    std::vector<BuffList*> stepTypes_;
    struct StepEntry {
        BaseBuff* buff;
        uint64_t serial;
    };
    std::vector<StepEntry> stepBuffs_;
    bool AnyActive(BuffWordSet words) const { return (present_ & words) && FirstActive(words) != nullptr; }
    std::shared_ptr<BaseBuff> Consume(BuffWordSet words);
};
