#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/RoleViewFactory.h"
#include "combat/BaseRole.h"
#include "combat/Player.h"
#include "combat/RosterSets.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// The fight roster: creates the combatants with their views, advances them each
// frame, runs the 0.2-second tick and the life chain, removes the dead 0.7 s
// after their death and declares the win.  One instance, made on first request
// and never destroyed; it is the current roster of the combat rules.
class RoleMgr : public RosterSets {
public:
    static RoleMgr* GetMe();

    float _timer = 0;
    float _timer_1 = 0;
    int RoleIndex = 0;
    // The board slot under the pointer while a card is dragged (set by the
    // slots' ChooseUI, read when a card is released), or nothing.
    engine::Handle<engine::GameObject> Target;
    // Makes the views; none: combatants without views.
    std::shared_ptr<IRoleViewFactory> ViewFactory;
    // Set by a caller that touches nothing of the fight between its frames and
    // calls Update_1f and Update_texiao once each a frame (the headless
    // fight): a run of frames in which nothing can happen is then counted
    // (QuietRun) instead of stepped, with the same results bit for bit.
    bool Unattended = false;

    // The player's hero from the saved game.
    void Init();
    // The player's hero: from the saved hero (`data`) or a finished record
    // (`battle`); both absent: nothing.
    std::shared_ptr<::Player> CreatePlayer(const EquipList& curEquips, const RoleProperty* data,
                                           const RoleProperty* battle);
    // An enemy or an ally; nothing for "none", a taken position or an unknown row.
    std::shared_ptr<BaseRole> CreateRole(Camp camp, const std::string& name, int pos, const EquipList& curEquips,
                                         const RoleProperty* data, int scenelevel, bool isCall) override;
    static RoleProperty GetRoleByName(const RoleData& config, int level);
    static void GetNewRoleData(RoleProperty& record, const RoleData& data);

    // The rule step of one frame (nothing while paused).
    void Update_1f(float time);
    // One tick without the timer, then the life chain.
    void Update_01();
    // The presentation step and the removal of the dead (also while paused).
    void Update_texiao(float time);
    void RemoveDeadRole(BaseRole& role) override;
    // The fight's set-up step for every combatant present: its "start"
    // triggers, then the rings of its hand and of each worn piece's skills.
    void StartFight();
    // The "end" triggers of every living combatant (a won fight).
    void EndFight();
    void Shutdown();
    void OnPause(bool pause) { _isPause = pause; }
    bool IsPause() const { return _isPause; }
    // Frames of Update_1f counted rather than stepped in full, so far.
    long CountedFrames() const { return countedFrames_; }
    // Adds the frames counted so far to the fight's timers, for a caller
    // that reads the fight between frames; the quiet run goes on.
    void SettleCounted() { SettleQuietRun(); }
    // The combatant records held: those of living combatants and the rooms
    // left by the others for later ones.
    size_t RecordsHeld() const { return records_.size(); }

private:
    RoleMgr() = default;
    // After a whole frame: the quiet frames that follow, if unattended.
    void PlanQuietRun(float time);
    static constexpr double kTick = 0.2;  // seconds between two ticks (Update_1)
    // Adds the frames counted so far to the run's timers.
    void SettleQuietRun() {
        rulesRun_.Settle(quietTime_);
        showsRun_.Settle(quietTime_);
    }
    void DropQuietRun() {
        SettleQuietRun();
        quietRules_ = quietShows_ = 0;
    }
    // The tick inside a run: the run goes on when the tick changed nothing
    // that its plan read.
    void TickInRun(float time);
    void NoteReads(BaseRole& role);
    bool ReadsHold(float time);
    // Each timer of the two runs, in one order, while `f` says true; false
    // when it stopped.
    template <class F>
    bool EachRunTimer(F f) const {
        for (const float* t : rulesRun_.up)
            if (!f(t)) return false;
        for (const float* t : rulesRun_.down)
            if (!f(t)) return false;
        for (const auto& w : rulesRun_.wraps)
            if (!f(w.timer)) return false;
        for (const float* t : showsRun_.up)
            if (!f(t)) return false;
        return true;
    }
    static uint32_t Bits(const float* t) {
        uint32_t bits;
        std::memcpy(&bits, t, sizeof bits);
        return bits;
    }
    QuietRun rulesRun_;  // what Update_1f counts in a quiet frame
    QuietRun showsRun_;  // what Update_texiao counts
    int quietRules_ = 0, quietShows_ = 0;  // quiet frames left for each
    float quietTime_ = 0;                  // their frame time
    // What the plan of the run read besides the run's timers: the roster,
    // each combatant's stats revision, view, buffs and marks.
    struct PlannedRole {
        BaseRole* role;
        const IRoleView* view;
        uint64_t stats;
        size_t buffsEnd;  // its buffs' serials end here in `buffs`
        bool stun, dead, dying;
    };
    struct PlanReads {
        uint64_t roles = 0, dead = 0, heroes = 0, enemies = 0, open = 0;
        uint64_t wakes = 0;  // the card clocks' wakes before the tick
        std::vector<PlannedRole> parts;
        std::vector<BaseRole*> fading;   // the dead, fading out
        std::vector<uint64_t> buffs;     // serials, combatant by combatant
        std::vector<uint32_t> timers;    // the run's timers just before a tick
    } reads_;
    long countedFrames_ = 0;
    void Update_1();
    void LifeChain();
    void Place(const std::shared_ptr<BaseRole>& role, const std::string& group, int pos, int facing);
    void SeedGauge(BaseRole& role);
    // A combatant's record (the combatant points into it), kept while the
    // combatant lives; then its room takes the record of a later one, so the
    // roster holds no more records than combatants live.
    struct Record {
        RoleProperty data;
        std::weak_ptr<BaseRole> holder;
        bool placed = false;  // false while its combatant is being made
    };
    Record& NewRecord();
    static void Hold(Record& record, const std::shared_ptr<BaseRole>& role);
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::shared_ptr<IRoleView>> views_;
    // Every combatant placed in the fight, so the teardown reaches those that
    // already left the roster.
    std::vector<std::weak_ptr<BaseRole>> made_;
};
