#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"
#include "combat/KeptValue.h"
#include "combat/TriggerWord.h"

class BaseRole;
class SkillControl;
class BaseEquip;

// Whether a card is open.  It reads and writes like a bool; every change
// counts one step of a revision shared by all cards, which the kept speeds
// compare (an open card's specials, the bearer's own or an aura's, move
// speed).
class OpenFlag {
public:
    OpenFlag(bool open = true) : open_(open) {}
    OpenFlag(const OpenFlag&) = default;
    OpenFlag& operator=(const OpenFlag& other) { return *this = static_cast<bool>(other); }
    OpenFlag& operator=(bool open) {
        if (open != open_) {
            open_ = open;
            ++revision_;
        }
        return *this;
    }
    operator bool() const { return open_; }
    static uint64_t Revision() { return revision_; }

private:
    bool open_;
    static inline uint64_t revision_ = 0;
};

// The frame count of one stepper of cards (the hand, or the worn pieces).
// A plain card's cooldown only runs down between the frames at which it comes
// due, so the stepper skips the frames before the first card of it comes due
// and the card replays the skipped subtractions when it is read or stepped
// (the same float operations in the same order as stepping every frame).
struct CardClock {
    uint64_t frames = 0;   // steps taken
    float dt = 0;          // the frame time of the steps not yet replayed
    uint64_t nextDue = 0;  // the first step that must walk the cards
    // A card without cooldown that stands ready stays so while the stats
    // revision its cooldown was read at holds: such cards are parked.
    bool parked = false;
    uint64_t parkedRevision = 0;
    size_t cards = 0;  // the length of the list walked last
    bool walking = false;
    bool woken = false;
    bool mixed = false;    // the last walk met a card of another kind than plain
    bool inOrder = false;  // the running walk steps every card in list order
    bool steady = false;   // the running walk has the frame time of the one before
    static inline thread_local uint64_t wakes_ = 0;
    // Walk at the next step (a card was changed, added or removed).
    void Wake() {
        nextDue = 0;
        woken = true;
        ++wakes_;
    }
    // The wakes of every clock of this thread so far: while it stands, no
    // clock's count of quiet steps changed but by the steps themselves
    // (a walk, a skipped step, a replay), since every change of a card's
    // cooldown or of a list wakes its clock.
    static uint64_t Wakes() { return wakes_; }
    // Whether the step with frame time `dt` can be skipped: no card of the
    // list (of length `length`) comes due, the parked ones stay ready.
    template <class Role>
    bool Quiet(float dt, size_t length, const Role* role) {
        if (dt != this->dt || length != cards || frames + 1 >= nextDue) return false;
        if (parked && (!role || role->StatsRevision() != parkedRevision)) return false;
        ++frames;
        return true;
    }
    // How many of the next steps (at most `limit`) Quiet skips, while the
    // frame time stays `dt` and nothing changes the cards.
    template <class Role>
    int QuietSteps(float dt, size_t length, const Role* role, int limit) const {
        if (walking || dt != this->dt || length != cards || nextDue <= frames + 1) return 0;
        if (parked && (!role || role->StatsRevision() != parkedRevision)) return 0;
        const uint64_t n = nextDue - frames - 1;
        return n < static_cast<uint64_t>(limit) ? static_cast<int>(n) : limit;
    }
    // Before a walk, once a new frame time has brought every card up to
    // date (Detach).
    void Begin(float time) {
        inOrder = mixed || nextDue == 0 || time != dt;
        steady = time == dt;
        mixed = false;
        dt = time;
        parked = false;
        woken = false;
        walking = true;
    }
    // After a walk of `length` cards: `due` is the first step a card comes due at.
    void End(uint64_t due, size_t length) {
        ++frames;
        walking = false;
        nextDue = woken ? 0 : due;
        woken = false;
        cards = length;
    }
};

// A card (a skill the combatant holds): its cooldown clock, whether it is open,
// and the gate that manual and AI casts pass through.
class BaseSkill : public std::enable_shared_from_this<BaseSkill> {
public:
    int Index = 0;
    int CardIndex = -1;
    ::SkillControl* SkillControl = nullptr;
    const ::SkillData* SkillData = nullptr;
    const ::QualityData* QualityData = nullptr;
    const ::SpecialData* SpecialData = nullptr;
    std::weak_ptr<BaseRole> CurTarget;
    OpenFlag IsOpen = true;
    float IntervalTime = 0;
    float _intervalTimer = 0;
    EffectHandle texiaoui_interval;
    EffectHandle texiaoui_start;
    // The card's widget in the fight screen's hand; empty while it has none.
    std::shared_ptr<ICardWidget> CardUi;

    BaseSkill(::SkillControl* control, const ::SkillData* data);
    virtual ~BaseSkill() = default;

    static std::shared_ptr<BaseSkill> Create(::SkillControl* control, const ::SkillData* data);

    // Virtual operations, in slot order.
    virtual void UpdateContinueTimer(float dt);
    virtual void Update_1f(float dt);
    virtual bool OnSkill(BaseRole* role, int pos, bool isHeroPos);
    virtual void DealContinued() {}

    void Shutdown();
    // The frame's cooldown step; a plain card's whole frame step.
    void StepCooldown(float dt);
    // The frame step of the hand and of the worn pieces under their clock:
    // a plain card replays the frames it was not stepped and notes when it
    // comes due; any other card takes its virtual step.  Returns the step at
    // which the card must be walked again (the next one for other cards; never
    // for a parked card, which sets the clock's parked mark).
    uint64_t Step(CardClock& clock, const BaseRole* role);
    // Replays the skipped frames and leaves the stepper's schedule.
    void Detach();
    float GetMaxTimer() const;
    void SetTimer();
    void ResetTimer();
    void SetTimer2(float v);
    float GetCurTimer() const {
        Sync();
        return _timer;
    }
    void SetCurTimer(float v) {
        Sync();
        _timer = v;
        Touched();
    }
    bool GetCanCast() const { return _canCast; }
    // Whether the card's frame step is the cooldown alone (see plainSteps_).
    bool PlainSteps() const { return plainSteps_; }
    void SetCanCast(bool v) {
        _canCast = v;
        Touched();
    }
    void SetCanCast2() {
        Sync();
        _canCast = _timer <= 0;
        Touched();
    }

    BaseRole* Caster() const;

    // The row's event word as a number, read again only when the row changes.
    TriggerWord Trigger() const {
        if (triggerOf_ != SkillData) {
            trigger_ = TriggerWordOf(SkillData ? std::string_view(SkillData->Chufa_type) : std::string_view());
            triggerOf_ = SkillData;
        }
#ifndef NDEBUG
        assert(trigger_ == TriggerWordOf(SkillData ? std::string_view(SkillData->Chufa_type) : std::string_view()) &&
               "a card's row changed its event word after the card was made");
#endif
        return trigger_;
    }
    // Whether the card fires on an event of `words` (see FiresOn).
    bool FiresOn(TriggerWords words, const std::string& damageType, const BaseRole* role) const {
        return SkillData && ::FiresOn(words, Trigger(), SkillData->Chufa_type, damageType, role);
    }

protected:
    // The refusal toast of the cast gate: for the player's hero only, unless
    // `always`.
    void Refuse(const char* text, bool always = false) const;
    // Spawns the effect of an animation cue on the caster (none when the cue or
    // its particle row is missing).
    EffectHandle SpawnOnCaster(const std::string& cue) const;
    // Set for the kinds whose continue step is the plain one with no pulse
    // (plain and weapon cards): the frame step then skips its two calls.
    bool plainSteps_ = false;
    bool _canCast = false;

private:
    // The cooldown left, as of `synced_` steps of `clock_` (a card that no
    // clock steps has no skipped frames).
    mutable float _timer = 0;
    mutable uint64_t synced_ = 0;
    CardClock* clock_ = nullptr;
    uint64_t due_ = 0;  // the step of `clock_` at which the card comes due
    mutable float dueFrom_ = 0;  // the countdown at the step before `due_`
    bool parked_ = false;
    mutable TriggerWord trigger_ = TriggerWord::other;
    mutable const ::SkillData* triggerOf_ = nullptr;
    // Replays the steps of the clock since the card was last stepped or read.
    void Sync() const {
        if (!clock_ || synced_ >= clock_->frames) return;
        if (!parked_)
            for (; synced_ < clock_->frames; ++synced_) _timer -= clock_->dt;
        synced_ = clock_->frames;
    }
    // After a change of the cooldown or the ready mark: the stepper walks at
    // the next step.
    void Touched() {
        parked_ = false;
        due_ = 0;
        if (clock_) clock_->Wake();
    }
    // The step at which the countdown from the card's cooldown reaches 0 with
    // the clock's frame time (the next one when it cannot be told).
    uint64_t DueStep() const;

    // The quality record used when the table has none (all bonuses 0).
    static const ::QualityData& ZeroQuality();
    // The cooldown from scratch.
    float ComputeMaxTimer() const;
    // The cooldown is read every frame by a card without one; it is made of
    // the row and the caster's specials (list and seal), so it is kept until
    // the caster's StatsChanged.
    mutable KeptValue<float, uint64_t> maxTimer_;
};

// A channelled card: a cast opens a channel that pulses at the card's target
// every `Time_interval` seconds, `Cishu` times, the first `Time_first` seconds
// after the cast.
class LeaderSkill : public BaseSkill {
public:
    int _count = 0;
    float _cur = 0, _max = 0;

    LeaderSkill(::SkillControl* control, const ::SkillData* data);
    void Update_1f(float dt) override;
    bool OnSkill(BaseRole* role, int pos, bool isHeroPos) override;
    void DealContinued() override;
    void CloseSkill();
};

// A switchable card: a cast switches it on or off; while on it pays `Cost1`
// every `Cost_interval` seconds and closes when it cannot.
class ChangeSkill : public BaseSkill {
public:
    ChangeSkill(::SkillControl* control, const ::SkillData* data);
    bool OnSkill(BaseRole* role, int pos, bool isHeroPos) override;
    void DealContinued() override;
    void Open();
    void Close();
};

// A skill granted by a piece of equipment.
class WeaponSkill : public BaseSkill {
public:
    ::BaseEquip* BaseEquip = nullptr;
    WeaponSkill(::SkillControl* control, const ::SkillData* data, ::BaseEquip* equip)
        : BaseSkill(control, data), BaseEquip(equip) {
        plainSteps_ = true;
    }
};
