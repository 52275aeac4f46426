/*
 * Builds a combatant's five equipment slots, steps the skills of the worn pieces and turns an
 * attack into one strike per weapon. Construction fills the slots, registers the skills' specials
 * and notes which slots have skills, and the frame step later visits only those. The step runs
 * through a shared clock that can skip whole frames until a card is due. Strikes and target choice
 * read the attack mode of each weapon slot and use the combatant's own mode when the hands supply
 * none.
 */
#include "combat/RoleEquip.h"

#include <algorithm>
#include <array>
#include <optional>

#include "combat/BaseRole.h"
#include "combat/ConfigRead.h"
#include "engine/Log.h"
#include <string_view>

using namespace std::string_view_literals;

// A null record makes an empty slot with no skills. Skill ids without a row are skipped, so
// CurSkills may be shorter than the id list. A skill whose two effects both name a special
// registers twice, and both registrations share the same WeaponSkill.
BaseEquip::BaseEquip(const EquipProperty* data, BaseRole* role, ::SpecialControl* specialControl)
    : config(data), Role(role) {
    if (!data) return;
    Property = Equip::Property(data->propertys);
    PropertyEx = Equip::Property(data->attachpropertys);
    for (const auto& id : data->skills) {
        const auto* skill = JsonDataMgr::GetSkillDataByName(id);
        if (!skill) continue;
        auto ws = std::make_shared<WeaponSkill>(role->SkillControl.get(), skill, this);
        CurSkills.push_back(ws);
        if (skill->Xiaoguo1.Special != "none"sv) specialControl->AddSpecial(skill->Xiaoguo1.Special, ws);
        if (skill->Xiaoguo2.Special != "none"sv) specialControl->AddSpecial(skill->Xiaoguo2.Special, ws);
    }
}

void BaseEquip::SetTimers() {
    for (auto& s : CurSkills) s->SetTimer();
}

void BaseEquip::Update_1f(float time) {
    // The list is made with the piece and never changes after, and the
    // piece outlives the fight's steps.
    for (size_t i = 0; i < CurSkills.size(); ++i) {
        // This step runs outside the schedule, so the card is taken off it first; otherwise the
        // clock's count and the direct step could both advance it.
        CurSkills[i]->Detach();
        CurSkills[i]->Update_1f(time);
    }
}

namespace {
constexpr size_t kSlots = 5;
// The five slots of a combatant in one allocation; each slot's pointer
// shares it.  Freed in slot order, as five pointers of their own would be.
struct Slots {
    // Each piece is built in place and never moved, because its skills are handed its address in
    // the constructor.
    std::array<std::optional<BaseEquip>, kSlots> slot;
    Slots() = default;
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    // The array left to itself would destroy its elements last to first, hence the explicit loop.
    ~Slots() {
        for (auto& s : slot) s.reset();
    }
};
}  // namespace

RoleEquip::RoleEquip(BaseRole* role, const EquipList& config) : Role(role) {
    SpecialControl = std::make_unique<::SpecialControl>(role);
    auto slots = std::make_shared<Slots>();
    Equips.reserve(kSlots);
    for (size_t slot = 0; slot < kSlots; ++slot) {
        // A short list leaves the remaining slots empty: with three entries, slots 3 and 4 get
        // null. Entries past the fifth are not read.
        const EquipProperty* piece = slot < config.size() ? config[slot] : nullptr;
        BaseEquip& made = slots->slot[slot].emplace(piece, role, SpecialControl.get());
        // The pointer addresses one slot but owns the whole block, so holding any single slot
        // keeps all five alive.
        Equips.push_back(std::shared_ptr<BaseEquip>(slots, &made));
        if (!Equips.back()->CurSkills.empty()) stepping_.push_back(Equips.back().get());
        for (const auto& s : Equips.back()->CurSkills) words_ |= ::Words(s->Trigger());
    }
}

void RoleEquip::SetTimers() {
    for (auto& e : Equips) e->SetTimers();
}

// Cards are detached here, while Clock still exists, because a card held elsewhere can outlive
// this object.
RoleEquip::~RoleEquip() {
    for (auto& e : Equips)
        if (e)
            for (auto& s : e->CurSkills) s->Detach();
}

void RoleEquip::Update_1f(float time) {
    // The worn cards under one schedule (see CardClock); a step inside a step
    // steps them off it.
    if (Clock.walking) {
        Clock.Wake();
        for (::BaseEquip* e : stepping_) e->Update_1f(time);
        return;
    }
    if (Clock.Quiet(time, stepping_.size(), Role)) return;
    // The schedule was made for one step length, so a different length takes the cards off it
    // before a new one begins.
    if (time != Clock.dt)
        for (::BaseEquip* e : stepping_)
            for (auto& s : e->CurSkills) s->Detach();
    Clock.Begin(time);
    // With no card to lower it, due stays at the maximum, meaning nothing is waiting.
    uint64_t due = UINT64_MAX;
    for (::BaseEquip* e : stepping_)
        for (size_t i = 0; i < e->CurSkills.size(); ++i) due = std::min(due, e->CurSkills[i]->Step(Clock, Role));
    Clock.End(due, stepping_.size());
}

// When every skill has plain steps, the run takes over the whole clock and this returns the full
// limit. Otherwise the run gets only the frame counter and a way to ask for the count again, and
// the cards' own quiet count limits the caller.
int RoleEquip::QuietFrames(float time, int limit, QuietRun& run) {
    auto quiet = [](const void* c, float t, int n) { return static_cast<const RoleEquip*>(c)->QuietSteps(t, n); };
    auto plain = [this] {
        for (const ::BaseEquip* e : stepping_)
            for (const auto& s : e->CurSkills)
                if (!s->PlainSteps()) return false;
        return true;
    };
    if (!Clock.walking && plain()) {
        // The last argument is the first frame that needs a real step: with 10 frames counted and
        // 4 quiet ones ahead it is 10 + 1 + 4 = 15. The limit passed to QuietSteps keeps the sum
        // within kFar.
        run.AddClock(this, [](void* c, float t) { static_cast<RoleEquip*>(c)->Update_1f(t); }, quiet, &Clock.frames,
                     run.Frames() + 1 + QuietSteps(time, QuietRun::kFar - run.Frames() - 1));
        return limit;
    }
    run.steps.push_back(&Clock.frames);
    run.caps.push_back({this, quiet});
    return QuietSteps(time, limit);
}

int RoleEquip::QuietSteps(float time, int limit) const {
    return Clock.QuietSteps(time, stepping_.size(), Role, limit);
}

namespace {
const SkillData* ModeOf(const BaseEquip& e) { return e.config ? OptPtr(e.config->mode) : nullptr; }
}  // namespace

void RoleEquip::OnAttack(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    if (auto x = Role->BuffControl->GetXuli())
        if (!x->IsXuli) return;  // this attack is spent charging
    if (!Role->CardSpecials().Isweaponup()) {
        // Both hands are checked before the first strike, so what the left strike does cannot
        // change whether the right one follows.
        const bool left = Equips[0]->HasEquip(), right = Equips[1]->HasEquip();
        if (left) OnAttack1(target, isdouble);
        if (right) OnAttack2(target, isdouble);
        if (!left && !right) OnAttack0(target, isdouble);
        return;
    }
    bool any = false;
    // Slot 4 never strikes; HasEquip is asked again just before each strike.
    for (int slot = 0; slot < 4; ++slot) {
        if (!Equips[static_cast<size_t>(slot)]->HasEquip()) continue;
        any = true;
        switch (slot) {
            case 0: OnAttack1(target, isdouble); break;
            case 1: OnAttack2(target, isdouble); break;
            case 2: OnAttack3(target, isdouble); break;
            default: OnAttack4(target, isdouble); break;
        }
    }
    if (!any) OnAttack0(target, isdouble);
}

void RoleEquip::OnAttack0(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    engine::Log::Debug("空手攻击");
    Role->OnAttackEx(OptPtr(Role->Config->mode), target, 0, isdouble);
}
void RoleEquip::OnAttack1(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    engine::Log::Debug("左手武器攻击");
    Role->OnAttackEx(ModeOf(*Equips[0]), target, 0, isdouble);
}
void RoleEquip::OnAttack2(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    engine::Log::Debug("右手武器攻击");
    Role->OnAttackEx(ModeOf(*Equips[1]), target, 0, isdouble);
}
void RoleEquip::OnAttack3(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    engine::Log::Info("OnAttack3");
    Role->OnAttackEx(ModeOf(*Equips[2]), target, 0, isdouble);
}
void RoleEquip::OnAttack4(const std::shared_ptr<BaseRole>& target, bool isdouble) {
    engine::Log::Info("OnAttack4");
    Role->OnAttackEx(ModeOf(*Equips[3]), target, 0, isdouble);
}

// Later slots override earlier ones: the combatant's own mode, then slots 0 and 1, then 2 and 3
// under weaponup. With modes in slots 0 and 1, slot 1 decides. A piece without a mode leaves the
// earlier choice standing, and the result is null if nothing has one.
const ::Target* RoleEquip::GetTarget() const {
    const ::Target* t = Role->Config->mode ? &Role->Config->mode->Target : nullptr;
    for (size_t slot = 0; slot < 2; ++slot)
        if (const SkillData* m = ModeOf(*Equips[slot])) t = &m->Target;
    if (!Role->CardSpecials().Isweaponup()) return t;
    if (const SkillData* m = ModeOf(*Equips[2])) t = &m->Target;
    if (const SkillData* m = ModeOf(*Equips[3])) return &m->Target;
    return t;
}
