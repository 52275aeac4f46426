#include "combat/BaseSkill.h"

#include <algorithm>
#include <bit>

#include "combat/BaseRole.h"
#include "combat/CombatCues.h"
#include "combat/Player.h"
#include "combat/SkillControl.h"
#include "engine/Log.h"
#include <string_view>

using namespace std::string_view_literals;

const ::QualityData& BaseSkill::ZeroQuality() {
    static const ::QualityData zero{};
    return zero;
}

BaseSkill::BaseSkill(::SkillControl* control, const ::SkillData* data) : SkillControl(control), SkillData(data) {
    CardIndex = -1;
    Index = control->Index++;
    IsOpen = true;
    IntervalTime = data->Xiaoguo1.Time_interval;
    QualityData = JsonDataMgr::GetQualityDataByName(data->Quality);
    if (!QualityData) {
        engine::Log::Info("没有这个quality_config:" + data->Quality);
        QualityData = &ZeroQuality();
    }
    SpecialData = JsonDataMgr::GetSpecialDataByName(data->Xiaoguo1.Special);
    // A new card may join a list a stepper walks: both of the owner's walk at
    // their next step.
    control->Clock.Wake();
    control->Carry(Trigger());
    if (control->Role && control->Role->RoleEquip) control->Role->RoleEquip->Clock.Wake();
    if (data->Skill_type == 2 && data->Animator2 != "none"sv && control->Role)
        texiaoui_start = SpawnCue(*control->Role, data->Animator2);
}

// The shortcut flag is set only for the plain kind, because the other two override DealContinued
// and would lose their pulses with it.
std::shared_ptr<BaseSkill> BaseSkill::Create(::SkillControl* control, const ::SkillData* data) {
    if (data->Skill_type == 3) return std::make_shared<ChangeSkill>(control, data);
    if (data->Skill_type == 1) return std::make_shared<LeaderSkill>(control, data);
    auto card = std::make_shared<BaseSkill>(control, data);
    card->plainSteps_ = true;
    return card;
}

BaseRole* BaseSkill::Caster() const { return SkillControl ? SkillControl->Role : nullptr; }

void BaseSkill::UpdateContinueTimer(float dt) {
    if (!IsOpen) return;
    _intervalTimer += dt;
    // Time beyond the interval is dropped: with an interval of 1 and steps of 0.4 the pulse comes
    // at 1.2 and counting restarts from 0. An interval of 0 pulses on every step.
    if (!(_intervalTimer < IntervalTime)) {
        _intervalTimer = 0;
        DealContinued();
    }
}

void BaseSkill::Update_1f(float dt) {
    // A plain card pulses nothing, and nothing reads its pulse clock: its step
    // is the cooldown alone.
    if (!plainSteps_) UpdateContinueTimer(dt);
    StepCooldown(dt);
}

uint64_t BaseSkill::Step(CardClock& clock, const BaseRole* role) {
    // The walk of step clock.frames + 1: the clock counts it once the walk is over.
    const uint64_t step = clock.frames + 1;
    if (!plainSteps_) {
        clock.mixed = true;
        Detach();
        Update_1f(clock.dt);
        return step + 1;
    }
    if (clock_ == &clock && step < due_) {
        // Not due at this step.  Among plain cards alone no step reads
        // another card, so its subtraction waits; beside other kinds the walk
        // subtracts in hand order, since their steps may read it.
        if (!clock.inOrder) return due_;
        Sync();
        _timer -= clock.dt;
        synced_ = step;
        return due_;
    }
    if (clock_ != &clock) {
        Detach();
        clock_ = &clock;
        synced_ = clock.frames;
    } else if (step == due_ && synced_ < step - 1) {
        _timer = dueFrom_;  // the countdown up to the step before, as DueStep ran it
        synced_ = step - 1;
    }
    Sync();
    StepCooldown(clock.dt);
    synced_ = step;
    // A card left at 0 was reset to a cooldown of 0: ready at every step
    // while the revision that cooldown was read at holds.
    if (_timer == 0 && _canCast && role && Caster() == role) {
        parked_ = true;
        clock.parked = true;
        clock.parkedRevision = role->StatsRevision();
        due_ = 0;  // stepped at every walk
        return UINT64_MAX;
    }
    parked_ = false;
    if (clock.steady) {
        due_ = DueStep();
    } else {  // a frame time that changes at every step would count ahead in vain
        dueFrom_ = _timer;
        due_ = step + 1;
    }
    return due_;
}

namespace {
// Counts of countdowns run before, shared by all cards: the count depends on
// the countdown and the frame time alone (their bits), and cards start again
// from the same few cooldowns in every fight.
struct DueCount {
    uint32_t start = 0, dt = 0;
    uint64_t steps = 0;  // 0: an empty place
    float before = 0;
};
constexpr size_t kDueCounts = 256;
thread_local DueCount dueCounts[kDueCounts];
DueCount& DueCountOf(uint32_t start, uint32_t dt) {
    const uint32_t h = (start * 0x9E3779B1u) ^ (dt * 0x85EBCA77u);
    return dueCounts[(h >> 24) % kDueCounts];
}
}  // namespace

uint64_t BaseSkill::DueStep() const {
    // The countdown as the steps will run it; a cooldown that does not run
    // down (not finite, or too long to count) is walked at every step.
    const float start = _timer;
    const float dt = clock_->dt;
    const uint32_t startBits = std::bit_cast<uint32_t>(start), dtBits = std::bit_cast<uint32_t>(dt);
    DueCount& known = DueCountOf(startBits, dtBits);
    if (known.steps > 0 && known.start == startBits && known.dt == dtBits) {
        dueFrom_ = known.before;
        return synced_ + known.steps;
    }
    constexpr uint64_t kLongest = uint64_t{1} << 22;
    float t = start;
    for (uint64_t k = 1; k <= kLongest; ++k) {
        const float before = t;
        t -= dt;
        if (t <= 0) {
            dueFrom_ = before;
            known = {startBits, dtBits, k, before};
            return synced_ + k;
        }
    }
    dueFrom_ = _timer;
    return synced_ + 1;
}

void BaseSkill::Detach() {
    Sync();
    clock_ = nullptr;
    parked_ = false;
    due_ = 0;
}

void BaseSkill::StepCooldown(float dt) {
    _timer -= dt;
    if (_timer <= 0) {
        _timer = GetMaxTimer();
        _canCast = true;
    }
}

void BaseSkill::Refuse(const char* text, bool always) const {
    BaseRole* caster = Caster();
    if (!always && !(caster && caster->IsPlayer())) return;
    if (auto fight = CombatViews::Fight()) fight->Toast(text);
}

EffectHandle BaseSkill::SpawnOnCaster(const std::string& cue) const {
    BaseRole* caster = Caster();
    if (!caster || cue == "none"sv) return nullptr;
    return SpawnCue(*caster, cue);
}

bool BaseSkill::OnSkill(BaseRole* role, int pos, bool isHeroPos) {
    BaseRole* caster = Caster();
    if (!caster) return false;
    if (caster->BuffControl->IsJuedou()) {
        Refuse("决斗中");
        return false;
    }
    if (caster->BuffControl->IsSilent() || caster->CardSpecials().IsShuxing3()) {
        Refuse("沉默中");
        return false;
    }
    const ::Target& t = SkillData->Target;
    std::shared_ptr<BaseRole> target = role ? role->shared_from_this() : nullptr;
    if (!target || !caster->CanUseTarget(t, target.get())) target = caster->GetAttTarget(t);
    if (!target) return false;
    if (t.Teshu == "MaxLv"sv && t.TeshuNum + static_cast<float>(caster->Config->level) <
                                   static_cast<float>(target->Config->level)) {
        Refuse("条件不满足", true);
        return false;
    }
    if (t.Teshu == "MaxHpPer"sv && !isHeroPos && target->GetCurHp() / target->GetMaxHp() > t.TeshuNum) {
        Refuse("条件不满足", true);
        return false;
    }
    if (!_canCast) {
        Refuse("冷却中");
        return false;
    }
    if (caster->Cost_Skill(SkillData->Cost)) {
        Refuse("所需消耗不足");
        return false;
    }
    Sync();
    _timer = GetMaxTimer();
    _canCast = _timer <= 0;
    Touched();
    CurTarget = target;
    caster->OnSkillEx(shared_from_this(), *SkillData, target, pos, 0, isHeroPos, false);
    if (SkillData->Animator != "none"sv) {
        // A cast cue the animation table lacks ends the cast's effects here:
        // the cast stands, without a channel cue either.
        if (!JsonDataMgr::GetAnimatorEventDataByName(SkillData->Animator)) return true;
        SpawnOnCaster(SkillData->Animator);
    }
    if (SkillData->Skill_type == 1 && !texiaoui_interval && SkillData->Animator2 != "none"sv)
        texiaoui_interval = SpawnOnCaster(SkillData->Animator2);
    return true;
}

// ---------------------------------------------------------------- channel

LeaderSkill::LeaderSkill(::SkillControl* control, const ::SkillData* data) : BaseSkill(control, data) {
    IsOpen = false;
}

bool LeaderSkill::OnSkill(BaseRole* role, int pos, bool isHeroPos) {
    // The running channel is closed only after the new cast has succeeded, so a refused cast
    // leaves it alone.
    if (!BaseSkill::OnSkill(role, pos, isHeroPos)) return false;
    // A channel that is still running closes before the new one opens, also
    // when it is this very card (it then starts over).
    if (auto running = SkillControl->CurLeaderSkill)
        if (auto* channel = dynamic_cast<LeaderSkill*>(running.get())) channel->CloseSkill();
    IsOpen = true;
    IntervalTime = SkillData->Xiaoguo1.Time_first;
    _count = 0;
    SkillControl->CurLeaderSkill = shared_from_this();
    if (auto v = Caster()->View()) v->ShowChannel(true, SkillData->Des_name);
    // The bar covers all pulses at the regular interval: 0.5 seconds times 6 gives 3.
    _cur = _max = SkillData->Xiaoguo1.Time_interval * static_cast<float>(SkillData->Xiaoguo1.Cishu);
    return true;
}

void LeaderSkill::DealContinued() {
    if (!IsOpen) return;
    _count += 1;
    // The count goes up before the test, so with Cishu 3 the first three calls attack and the
    // fourth closes the channel, one interval after the last pulse.
    if (_count > SkillData->Xiaoguo1.Cishu) {
        CloseSkill();
        return;
    }
    IntervalTime = SkillData->Xiaoguo1.Time_interval;
    BaseRole* caster = Caster();
    caster->OnAttacking_skill(shared_from_this(), *SkillData, CurTarget.lock(), 0, 0, 0, false);
}

void LeaderSkill::Update_1f(float dt) {
    if (_cur > 0) {
        _cur -= dt;
        if (_max != 0)
            if (auto* v = Caster()->PeekView()) v->SetChannelBar(_cur / _max);
    }
    BaseSkill::Update_1f(dt);
}

void LeaderSkill::CloseSkill() {
    IsOpen = false;
    // The slot is cleared only if it still holds this card, so closing an old channel cannot drop
    // another one.
    if (SkillControl->CurLeaderSkill.get() == this) SkillControl->CurLeaderSkill.reset();
    if (BaseRole* caster = Caster())
        if (auto v = caster->View()) v->ShowChannel(false, "");
    if (texiaoui_interval) {
        texiaoui_interval->Shutdown();
        texiaoui_interval.reset();
    }
}

// ---------------------------------------------------------------- toggle

ChangeSkill::ChangeSkill(::SkillControl* control, const ::SkillData* data) : BaseSkill(control, data) {
    IsOpen = false;
    IntervalTime = data->Cost_interval;
}

// Needs no target and does not consult the cooldown. The result is the state after the switch, so
// false means either switched off or could not pay.
bool ChangeSkill::OnSkill(BaseRole*, int, bool) {
    if (IsOpen)
        Close();
    else
        Open();
    if (auto fight = CombatViews::Fight()) {
        fight->UpdateRoleDesHero();
        fight->UpdateRoleDesEnemy();
    }
    return IsOpen;
}

void ChangeSkill::Open() {
    if (Caster()->Cost_Skill(SkillData->Cost)) {
        Refuse("所需消耗不足");
        return;
    }
    IsOpen = true;
    if (!texiaoui_interval && SkillData->Animator2 != "none"sv) texiaoui_interval = SpawnOnCaster(SkillData->Animator2);
}

void ChangeSkill::Close() {
    IsOpen = false;
    if (texiaoui_interval) {
        texiaoui_interval->Shutdown();
        texiaoui_interval.reset();
    }
}

void ChangeSkill::DealContinued() {
    // Upkeep that cannot be paid switches the card off.
    if (Caster()->Cost_Skill(SkillData->Cost1)) Close();
}

// Handles are reset after use, so a second call does nothing.
void BaseSkill::Shutdown() {
    if (texiaoui_start) {
        texiaoui_start->Shutdown();
        texiaoui_start.reset();
    }
    if (texiaoui_interval) {
        texiaoui_interval->Shutdown();
        texiaoui_interval.reset();
    }
}

float BaseSkill::ComputeMaxTimer() const {
    BaseRole* role = Caster();
    if (!role) return std::max(0.0f, SkillData->Cd);
    const auto& C = role->CardSpecials();
    const auto& E = role->EquipSpecials();
    // Flat changes are added before the factors apply: a Cd of 10 with -2 in total and one factor
    // of 0.5 gives 4. The floor of 0 keeps large reductions from going negative.
    return std::max(0.0f, (SkillData->Cd + C.Getcd() + E.Getcd()) * C.GetcdPer() * E.GetcdPer());
}

float BaseSkill::GetMaxTimer() const {
    BaseRole* role = Caster();
    if (!role) return ComputeMaxTimer();
    // The kept value is tied to the caster's stats revision, so a change to the specials must
    // raise that revision or the old cooldown stays in use.
    return maxTimer_.Get(
        role->StatsRevision(), [this] { return ComputeMaxTimer(); },
        [this] { return "cooldown of " + SkillData->Number; });
}

void BaseSkill::SetTimer() {
    Sync();
    _timer = GetMaxTimer();
    _canCast = false;
    Touched();
}

void BaseSkill::ResetTimer() {
    Sync();
    _timer = 0;
    _canCast = true;
    Touched();
}

void BaseSkill::SetTimer2(float v) {
    Sync();
    _timer -= v;
    if (_timer <= 0) _canCast = true;
    Touched();
}
