#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/BuffWord.h"
#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"
#include "combat/QuietRun.h"

class BaseRole;
class BaseSkill;
class BuffControl;
class BaseBuff;
using BuffList = std::vector<std::shared_ptr<BaseBuff>>;

// One timed status on a combatant, made from a buff row.  The store owns it;
// callers may keep a consumed buff alive through their own shared handle.
class BaseBuff : public std::enable_shared_from_this<BaseBuff> {
public:
    std::shared_ptr<BaseRole> Target;  // the source: the combatant that applied it
    float Time = 0;                    // remaining seconds
    const ::BuffData* BuffData = nullptr;
    ::BuffControl* BuffControl = nullptr;  // the bearer's store
    BuffList* CurLists = nullptr;          // the list of its type inside that store
    bool IsActive = true;
    bool IsXuli = true;
    int Count = 0;
    std::shared_ptr<BaseSkill> skill;
    EffectHandle _special;

    BaseBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
             std::shared_ptr<BaseSkill> skill);
    virtual ~BaseBuff() = default;

    // Virtual operations, in slot order.
    virtual void SetTimer(float time);
    virtual bool Update_1f(float time);
    virtual void Start();
    virtual void End();
    virtual float GetValue();
    virtual float GetValue2();
    virtual float GetValue3();
    virtual float GetValue4();
    virtual void DropHp() {}
    virtual float GetDamageEx() { return 0.0f; }
    // How many of the next frames of `time` (at most `limit`) the buff's
    // frame step only counts down (or up) without acting or leaving; hands
    // what it counts to `run`.  A kind with a step of its own answers it too.
    virtual int QuietFrames(float time, int limit, QuietRun& run);

    // The store's frame step of a buff whose kind keeps the plain step (the
    // duration runs down, the buff leaves at its end), without the virtual call.
    bool PlainStep() const { return plainStep_; }
    // Unique among all buffs ever made: tells a buff from a later one made at
    // the same address.
    uint64_t Serial() const { return serial_; }

    void SetTime2(float v) { Time += v; }
    void SetTime2Per(float per) { Time *= per; }
    void RemoveBuff();
    bool IsType(const std::string& type) const { return BuffData->Type == type; }
    float GetDamage(float value);
    float GetDamage2(float value);

    // The row's parameters; a missing key reads as 0 / "none" with one log line.
    float F(const char* key) const {
        if (key[0] >= '1' && key[0] <= '6' && key[1] == '\0' && (fPresent_ & (1u << (key[0] - '0'))))
            return f_[key[0] - '0'];
        return FMissing(key);
    }
    std::string S(const char* key) const;

    // The step of the buffs that act every `interval` seconds while active:
    // the duration runs down (the buff leaves at its end), and the gathered
    // time fires `tick` at most once per frame once it passes the interval;
    // time gathered beyond the interval is dropped.
    template <class Tick>
    bool UpdatePeriodic(float time, float& timer, float interval, Tick&& tick) {
        Time -= time;
        if (Time <= 0) {
            RemoveBuff();
            return true;
        }
        if (!IsActive) return true;
        timer += time;
        if (timer > interval) {
            timer = 0;
            tick();
        }
        return true;
    }

    // QuietFrames of a buff stepped by UpdatePeriodic.
    int QuietPeriodic(float time, float& timer, float interval, int limit, QuietRun& run) {
        limit = QuietRun::Falling(Time, time, limit, [](float t) { return t <= 0; });
        run.down.push_back(&Time);
        if (!IsActive) return limit;
        limit = QuietRun::Rising(timer, time, limit, [interval](float t) { return t > interval; });
        run.up.push_back(&timer);
        return limit;
    }

    // The interned type word of the row.
    BuffWord Word() const { return word_; }

    // Registers a buff row on a store (refresh or new object); returns the buff.
    static std::shared_ptr<BaseBuff> CreateBuff(::BuffControl* store, const ::BuffData* row,
                                                std::shared_ptr<BaseRole> source, std::shared_ptr<BaseSkill> skill);
    // The type words whose row makes a class of its own (every other word
    // makes a plain buff), in table order.
    static const std::vector<std::string>& TypedWords();

private:
    float FMissing(const char* key) const;
    BuffWord word_ = BuffWord::other;
    // The row's Float "1".."6", read once (the row never changes).
    float f_[7] = {};
    uint8_t fPresent_ = 0;
    // Set by CreateBuff for the kinds that keep the plain frame step.
    bool plainStep_ = false;
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
};
