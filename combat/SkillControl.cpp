/*
 * Holds a combatant's hand of cards, steps their timers each frame and decides whether a triggered
 * card may cast. The frame step runs through a clock that skips quiet frames, and it tolerates a
 * hand that changes under it. For that, every change first saves the hand for the running steps,
 * then detaches the old cards, wakes the clock and keeps the leavers alive. Trigger walks end in
 * OnCast, whose checks run in a fixed order before the cost is taken and the cast starts.
 */
#include "combat/SkillControl.h"

#include <algorithm>
#include <cassert>

#include "combat/BaseRole.h"
#include "combat/CastDepth.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

// CardIndex is the place in the id list, not in Skills. An empty id keeps a null slot, while an id
// without a row adds no entry: for a known, an unknown and a known id, the last card sits at
// Skills[1] with CardIndex 2.
SkillControl::SkillControl(BaseRole* role, const std::vector<std::string>& ids) : Role(role) {
    SpecialControl = std::make_unique<::SpecialControl>(role);
    Skills.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) {  // an absent id keeps its hand slot empty
            Skills.push_back(nullptr);
            continue;
        }
        const auto* data = JsonDataMgr::GetSkillDataByName(ids[i]);
        if (!data) {
            engine::Log::Info("skill_config没有这个角色:" + ids[i]);
            continue;
        }
        auto card = BaseSkill::Create(this, data);
        card->CardIndex = static_cast<int>(i);
        Skills.push_back(card);
        if (data->Xiaoguo1.Special != "none"sv) SpecialControl->AddSpecial(data->Xiaoguo1.Special, card);
        if (data->Xiaoguo2.Special != "none"sv) SpecialControl->AddSpecial(data->Xiaoguo2.Special, card);
    }
    EffectControl = std::make_unique<::EffectControl>(role);
}

// Cards are shared and can outlive the hand, so they leave the schedule while Clock still exists.
SkillControl::~SkillControl() {
    for (auto& s : Skills)
        if (s) s->Detach();
}

void SkillControl::SetTimers() {
    for (auto& s : Skills)
        if (s) s->SetTimer();
}

// The spared card is recognised by Index, not by address, so any card with the same Index is
// spared too. A null argument resets the whole hand.
void SkillControl::ResetTimers(const BaseSkill* except) {
    for (auto& s : Skills)
        if (s && (!except || s->Index != except->Index)) s->ResetTimer();
}

void SkillControl::SetTimers2(float v) {
    for (auto& s : Skills)
        if (s) s->SetTimer2(v);
}

void SkillControl::Update_1f(float dt) {
    // A step inside a step steps every card at once, off the schedule, which
    // walks them all at the next step.
    const bool nested = Clock.walking;
    if (nested) {
        Clock.Wake();
    } else {
        if (Clock.Quiet(dt, Skills.size(), Role)) return;
        // Cards scheduled for another step length must come off before the clock starts again with
        // the new one.
        if (dt != Clock.dt)
            for (auto& s : Skills)
                if (s) s->Detach();
        Clock.Begin(dt);
    }
    // A card's step may change the hand.  The step walks the hand as it was
    // at the start: the hand itself while it is unchanged, and from its first
    // change on a list of it that the change takes just before (TakeWalkLists);
    // a card that leaves meanwhile is kept alive until the step ends.
    Walk walk;
    // Running steps form a chain through the stack, innermost first, so a change of the hand can
    // reach each of them.
    walk.outer = _walk;
    _walk = &walk;
    const size_t n = Skills.size();
    uint64_t due = UINT64_MAX;
    for (size_t i = 0; i < n; ++i) {
        // Once the list is copied, a card replaced earlier in this step still gets its turn from
        // the copy, and its replacement waits for the next step.
        BaseSkill* s = walk.copied ? walk.cards[i] : i < Skills.size() ? Skills[i].get() : nullptr;
        if (!s) continue;
        if (nested) {
            s->Detach();
            s->Update_1f(dt);
        } else {
            due = std::min(due, s->Step(Clock, Role));
        }
    }
    if (!nested) Clock.End(due, n);
    _walk = walk.outer;
    // Only the outermost step releases the kept cards, since the lists of outer steps may still
    // point at them.
    if (!_walk) _kept.clear();
}

int SkillControl::QuietFrames(float dt, int limit, QuietRun& run) {
    auto quiet = [](const void* c, float t, int n) { return static_cast<const SkillControl*>(c)->QuietSteps(t, n); };
    // Empty slots count as plain. One card without plain steps is enough to keep the hand's step
    // with the caller, which then gets the hand's own quiet count.
    if (!Clock.walking &&
        std::all_of(Skills.begin(), Skills.end(), [](const auto& s) { return !s || s->PlainSteps(); })) {
        run.AddClock(this, [](void* c, float t) { static_cast<SkillControl*>(c)->Update_1f(t); }, quiet, &Clock.frames,
                     run.Frames() + 1 + QuietSteps(dt, QuietRun::kFar - run.Frames() - 1));
        return limit;
    }
    run.steps.push_back(&Clock.frames);
    run.caps.push_back({this, quiet});
    return QuietSteps(dt, limit);
}

// Must run before the hand changes. A step that already has its list keeps it, because that list
// shows the hand as it was when the step began.
void SkillControl::TakeWalkLists() {
    for (Walk* w = _walk; w; w = w->outer) {
        if (w->copied) continue;
        w->cards.reserve(Skills.size());
        for (const auto& s : Skills) w->cards.push_back(s.get());
        w->copied = true;
    }
}

void SkillControl::Keep(std::shared_ptr<BaseSkill> card) {
    // Outside a step nothing is kept, and the card is released when the argument goes.
    if (card && _walk) _kept.push_back(std::move(card));
}

TriggerWords SkillControl::Words() const {
#ifndef NDEBUG
    for (const auto& s : Skills)
        assert(!(s && (::Words(s->Trigger()) & ~carried_)) && "a card came into the hand unnoted");
#endif
    return carried_;
}

// The order matters: the new card's event word is noted before it enters the hand, as Words
// requires, and the walk lists are taken while the old card is still in place. A null card empties
// the slot; a slot beyond the hand is ignored.
void SkillControl::SetCard(size_t slot, std::shared_ptr<BaseSkill> card) {
    if (slot >= Skills.size()) return;
    if (card) Carry(card->Trigger());
    TakeWalkLists();
    if (Skills[slot]) Skills[slot]->Detach();
    Clock.Wake();
    Keep(std::move(Skills[slot]));
    Skills[slot] = std::move(card);
}

void SkillControl::ClearCards() {
    TakeWalkLists();
    for (auto& s : Skills)
        if (s) s->Detach();
    Clock.Wake();
    for (auto& s : Skills) Keep(std::move(s));
    // No slots remain afterwards, not even empty ones, so SetCard does nothing until Skills is
    // filled again.
    Skills.clear();
}

void SkillControl::Shutdown() {
    for (auto& s : Skills)
        if (s) s->Shutdown();
}

float SkillControl::GetStrength() const {
    float v = 0;
    for (const auto& s : Skills)
        if (s) v += s->QualityData->Strength;
    return v;
}

float SkillControl::GetAgility() const {
    float v = 0;
    for (const auto& s : Skills)
        if (s) v += s->QualityData->Agility;
    return v;
}

float SkillControl::GetIntellect() const {
    float v = 0;
    for (const auto& s : Skills)
        if (s) v += s->QualityData->Intellect;
    return v;
}

void SkillControl::UpdateShowSkills() const {
    auto fight = CombatViews::Fight();
    if (!fight || !Role) return;
    std::vector<const ::SkillData*> cards;
    // Empty slots are left out, so the icons close up and their positions need not match the hand
    // slots.
    for (const auto& s : Skills)
        if (s && s->SkillData) cards.push_back(s->SkillData);
    fight->ShowSkillIcons(*Role, cards);
}

// ---------------------------------------------------------------- trigger gate


void SkillControl::OnCast(bool listEmpty, const std::shared_ptr<BaseSkill>& card, BaseRole* role, BaseRole* target,
                          float damageEx) {
    BaseRole* owner = Role;
    if (!owner || !card || !card->SkillData) return;
    CastDepth depth;  // triggers nest like casts
    if (!depth.Ok()) return;
    if (owner->BuffControl->IsFengyin()) {
        engine::Log::Info("封印...");
        return;
    }
    const ::SkillData& data = *card->SkillData;
    // The first candidate is the event's target for "trigger" and the event's role otherwise. If
    // it is missing or not allowed, the owner picks one by the card's targeting rule.
    BaseRole* first = data.Target.Target_initial == "trigger"sv ? target : role;
    std::shared_ptr<BaseRole> initial = first ? first->shared_from_this() : nullptr;
    if (!initial || !owner->CanUseTarget(data.Target, initial.get())) initial = owner->GetAttTarget(data.Target);
    if (!initial) return;
    // A roll equal to the chance passes: at 0.25, rolls of 0.2 and 0.25 go on and 0.3 stops. The
    // roll comes before the openness and cooldown checks, so a closed card uses up a random number
    // too; moving it would shift every later draw.
    if (!(engine::Random::value() <= owner->GetChufaGailv(target, data.Chufa_gailv))) {
        engine::Log::Debug("不够幸运,无法释放.");
        return;
    }
    if (listEmpty) return;
    if (!card->IsOpen) {
        engine::Log::Info("技能没有打开.");
        return;
    }
    if (!card->GetCanCast() && data.Chufa_type != "start"sv) return;
    // True means the cost was not met. This is the last check, so a cast refused earlier costs
    // nothing.
    if (owner->Cost_Skill(data.Cost2)) {
        engine::Log::Info("所需消耗不足,无法释放");
        return;
    }
    // Timer and cast state are set before the cast, so triggers nested inside it meet the card
    // already updated.
    card->SetTimer();
    card->SetCanCast2();
    owner->OnAttacking_skill(card, data, initial, 0, damageEx, 0, false);
}
