/*
 * Builds the combatants of a fight, enters them in the rosters, steps them each frame and tears
 * them down. CreatePlayer and CreateRole fill a record, construct the combatant on it, register it
 * and then set its starting values. In each frame Update_1f runs the rules and the periodic tick,
 * and Update_texiao follows with views, states and the dead. With Unattended set, Update_texiao
 * ends by planning a quiet run, a number of frames that both functions then count instead of
 * stepping. Creating a combatant, starting the fight, teardown or a different time step drops that
 * run.
 */
#include "battle/RoleMgr.h"

#include <algorithm>
#include <cassert>

#include "combat/Enemy.h"
#include "combat/Hero.h"
#include "core/config/CommonConfig.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
const char* kHeroGroup = "Hero group";
const char* kEnemyGroup = "Enemy group";

// Missing gift data and an unknown key both give 0, so the result can be added to an attribute
// without a check.
float GiftLevel(const GameData& g, const char* key) {
    if (!g.GameGiftData) return 0.0f;
    for (const auto& [k, v] : g.GameGiftData->gifts)
        if (k == key) return static_cast<float>(v);
    return 0.0f;
}
float Potion(const GameData& g, const char* key) {
    if (!g.BackpackData) return 0.0f;
    for (const auto& [k, v] : g.BackpackData->medics)
        if (k == key) return v;
    return 0.0f;
}
}  // namespace

RoleMgr* RoleMgr::GetMe() {
    static RoleMgr* me = new RoleMgr();  // lives to the end of the process
    // Done on every access, so whoever asks for the manager also makes its rosters the current
    // ones.
    RosterSets::SetCurrent(me);
    return me;
}

RoleProperty RoleMgr::GetRoleByName(const RoleData& config, int level) { return RoleBuilder::GetRoleByName(config, level); }
void RoleMgr::GetNewRoleData(RoleProperty& record, const RoleData& data) { RoleBuilder::GetNewRoleData(record, data); }

void RoleMgr::Init() {
    const auto& g = FileMgr::GameData;
    if (!g || !g->HeroData) return;
    EquipList worn;
    // The list points at the backpack's own entries and keeps a null for an empty slot, so the
    // positions of the pieces do not shift.
    if (g->BackpackData)
        for (const auto& e : g->BackpackData->curEquips) worn.push_back(e ? &*e : nullptr);
    auto p = CreatePlayer(worn, &*g->HeroData, nullptr);
    // CreatePlayer leaves the specials to its caller, whereas CreateRole shows them itself.
    if (p) {
        p->CardSpecials().ShowSpecial();
        p->EquipSpecials().ShowSpecial();
    }
}

// Reuses the record of a combatant that no longer exists before making a new one. A record handed
// out but not yet passed to Hold also has an expired holder; `placed` is what keeps it from being
// given away twice. Each record has its own allocation, so references to it survive growth of the
// list.
RoleMgr::Record& RoleMgr::NewRecord() {
    for (const auto& r : records_)
        if (r->placed && r->holder.expired()) {
            r->placed = false;
            return *r;
        }
    return *records_.emplace_back(std::make_unique<Record>());
}

void RoleMgr::Hold(Record& record, const std::shared_ptr<BaseRole>& role) {
    record.holder = role;
    record.placed = true;
}

// Starts the gauge at a random point so that combatants do not all begin level. Luck widens the
// range: 0 gives up to 0.3, and 50 gives (0.5 + 1) * 0.3 = 0.45.
void RoleMgr::SeedGauge(BaseRole& role) {
    role.RoundTime = engine::Random::Range(0.0f, (role.GetLucky() * 0.01f + 1) * 0.3f);
    if (auto v = role.View()) v->SetGaugeTime(role.RoundTime);
}

void RoleMgr::Place(const std::shared_ptr<BaseRole>& role, const std::string& group, int pos, int facing) {
    made_.push_back(role);
    // Without a factory the combatant gets no view, no state machine and no home point, which is
    // why the code here tests View() and StateControl before using them.
    if (!ViewFactory) return;
    auto view = ViewFactory->CreateView(*role, group, pos, facing);
    if (view) {
        views_.push_back(view);
        role->RoleUi = view;
        role->StateControl = ViewFactory->CreateStates(*role);
    }
    role->KeepPosition = ViewFactory->HomePoint(group, pos);
}

// `data` wins over `battle` when both are given. From `data` the record is rebuilt out of the
// table row and level and then gets the profile's bonuses; `battle` is copied as it stands. With
// neither, or with a name that has no row, the result is null.
std::shared_ptr<::Player> RoleMgr::CreatePlayer(const EquipList& curEquips, const RoleProperty* data,
                                                const RoleProperty* battle) {
    RosterSets::SetCurrent(this);
    DropQuietRun();
    Record* made = nullptr;
    RoleProperty* record = nullptr;
    if (data) {
        const RoleData* row = JsonDataMgr::GetRoleDataByName(data->name);
        if (!row) {
            engine::Log::Error("没有这个role:" + data->name);
            return nullptr;
        }
        made = &NewRecord();
        record = &made->data;
        RoleBuilder::BuildRole(*record, *row, data->level);
        if (const auto& g = FileMgr::GameData) {
            const ::EventProperty e = data->EventProperty ? *data->EventProperty : ::EventProperty{};
            const ::CurGameRoundData r = g->CurGameRoundData ? *g->CurGameRoundData : ::CurGameRoundData{};
            // Flat bonuses are added first and the percentage multiplies the whole sum. Strength
            // 10 with 2 from the event, 3 from the gift, no potion, 5 from the round and
            // StrengthPer 0.1 gives (10 + 5 + 5) * 1.1 = 22. Lucky takes no gift or potion, and
            // Mana_regeneration takes the event's bonus alone.
            for (auto& [key, v] : record->propertys) {
                if (key == "Strength")
                    v = (v + (e.Strength + GiftLevel(*g, "gift2") + Potion(*g, "Strength")) + r.Strength) *
                        (r.StrengthPer + 1);
                else if (key == "Agility")
                    v = (v + (e.Agility + GiftLevel(*g, "gift3") + Potion(*g, "Agility")) + r.Agility) *
                        (r.AgilityPer + 1);
                else if (key == "Intellect")
                    v = (v + (e.Intellect + GiftLevel(*g, "gift4") + Potion(*g, "Intellect")) + r.Intellect) *
                        (r.IntellectPer + 1);
                else if (key == "Lucky")
                    v = (v + e.Luck + r.Luck) * (r.LuckPer + 1);
                else if (key == "Mana_regeneration")
                    v = v + e.Mana_regeneration;
            }
            if (data->CurChangeValue) record->CurChangeValue = *data->CurChangeValue;
            // The player's cards come from the backpack, not from the table row. An empty slot
            // becomes an empty name, which keeps the other cards at their positions.
            record->skills.clear();
            if (g->BackpackData)
                for (const auto& s : g->BackpackData->curSkills) record->skills.push_back(s ? s->Number : "");
            if (g->SceneData && g->SceneData->prayState == 1 && CombatViews::Fight())
                record->skills.push_back("b_3001_1");
        } else if (data->CurChangeValue) {
            record->CurChangeValue = *data->CurChangeValue;
        }
    } else if (battle) {
        made = &NewRecord();
        record = &made->data;
        *record = *battle;
    } else {
        return nullptr;
    }
    auto p = std::make_shared<::Player>(*record, curEquips);
    Hold(*made, p);
    p->RoleIndex = RoleIndex++;
    p->Pos = 5;
    p->Camp = ::Camp::hero;
    Place(p, kHeroGroup, 5, 1);
    // With no stored values the player starts full. The maxima are asked of the finished combatant
    // rather than the record, so this has to wait until it is constructed.
    if (!record->CurChangeValue) {
        ::CurChangeValue c;
        c.curHp = p->GetMaxHp();
        c.curMp = p->GetMaxMp();
        record->CurChangeValue = c;
    }
    Roles.Set(p->RoleIndex, p);
    Heroes.Set(p->RoleIndex, p);
    Player = p;
    SeedGauge(*p);
    if (battle && !data) {
        p->SetCurHp(p->GetMaxHp());
        p->SetCurMp(p->GetMaxMp());
    } else {
        // Stored health is cut to the present maximum, which may have dropped since it was saved.
        // Mana is written straight to the field, so its bar has to be refreshed by hand.
        p->SetCurHp(std::min(record->CurChangeValue->curHp, p->GetMaxHp()));
        p->CurMp = record->CurChangeValue->curMp;
        if (auto v = p->View()) v->SetMpBar(p->CurMp, p->GetMaxMp());
    }
    p->SetCurSheild(p->GetShield());
    return p;
}

std::shared_ptr<BaseRole> RoleMgr::CreateRole(Camp camp, const std::string& name, int pos,
                                              const EquipList& curEquips, const RoleProperty* data, int scenelevel,
                                              bool isCall) {
    RosterSets::SetCurrent(this);
    DropQuietRun();
    if (name == "none") return nullptr;
    RoleSet& side = camp == ::Camp::hero ? Heroes : Enemys;
    bool taken = false;
    // Positions are counted per side: a hero and an enemy may both stand at 5, but a second enemy
    // there is refused with null.
    side.ForEach([&](int, const std::shared_ptr<BaseRole>& r) { taken = taken || (r && r->Pos == pos); });
    if (taken) return nullptr;
    const RoleData* row = JsonDataMgr::GetRoleDataByName(name);
    if (!row) {
        engine::Log::Error("没有这个role:" + name);
        return nullptr;
    }
    const auto& g = FileMgr::GameData;
    const int difficulty = g && g->PlayerData ? g->PlayerData->difficulty : 0;
    static const std::string* const kNandu[] = {&CommonConfig::nandu0, &CommonConfig::nandu1, &CommonConfig::nandu2,
                                                &CommonConfig::nandu3, &CommonConfig::nandu4, &CommonConfig::nandu5,
                                                &CommonConfig::nandu6};
    // A difficulty outside 0 to 6 gives an empty name instead of reading past the table.
    const std::string nandu = difficulty >= 0 && difficulty <= 6 ? *kNandu[difficulty] : std::string();
    std::shared_ptr<BaseRole> role;
    if (camp == ::Camp::enemy) {
        Record& made = NewRecord();
        RoleProperty* record = &made.data;
        if (!data) {
            const int heroLevel = Player && Player->Config ? Player->Config->level : 0;
            const int a = std::max(heroLevel, row->Level);
            // The scene level caps the result. With a level 8 player, an elite row of level 5 and
            // minimum 6, and difficulty 4, this is max(8, 6) + 1 + 3 = 12; a scene level of 10
            // brings it down to 10.
            const int L = std::max(a, row->MIn_level) + (row->Type == "boss" ? 2 : row->Type == "elite" ? 1 : 0) +
                          (difficulty >= 2 ? difficulty - 1 : 0);
            RoleBuilder::BuildRole(*record, *row, std::min(L, scenelevel));
        } else {
            *record = *data;
        }
        // Combatants called in during a fight get neither the difficulty's card nor the bonus
        // card.
        if (!isCall) {
            record->skills.push_back(nandu);
            if (std::optional<std::string> card = DropMgr::GetEnemyBonusCard(difficulty))
                record->skills.push_back(*card);
        }
        role = std::make_shared<Enemy>(*record, curEquips);
        Hold(made, role);
        role->RoleIndex = RoleIndex++;
        role->Pos = pos;
        role->Camp = ::Camp::enemy;
        Enemys.Set(role->RoleIndex, role);
        Roles.Set(role->RoleIndex, role);
        Place(role, kEnemyGroup, pos, -1);
    } else {
        Record& made = NewRecord();
        RoleProperty* record = &made.data;
        if (data)
            *record = *data;
        else
            RoleBuilder::BuildRole(*record, *row, scenelevel);
        role = std::make_shared<Hero>(*record, curEquips);
        Hold(made, role);
        role->RoleIndex = RoleIndex++;
        role->Pos = pos;
        role->Camp = ::Camp::hero;
        Heroes.Set(role->RoleIndex, role);
        Roles.Set(role->RoleIndex, role);
        Place(role, kHeroGroup, pos, 1);
    }
    SeedGauge(*role);
    role->isCalled = isCall;
    // The specials go before the current values are filled, so that any change they make to the
    // maxima counts in the starting health, mana and shield.
    role->CardSpecials().ShowSpecial();
    role->EquipSpecials().ShowSpecial();
    role->SetCurHp(role->GetMaxHp());
    role->SetCurMp(role->GetMaxMp());
    role->SetCurSheild(role->GetShield());
    return role;
}

void RoleMgr::Update_1f(float time) {
    if (_isPause) return;
    RosterSets::SetCurrent(this);
    // The run was measured for one exact frame length. Any other length would make its cards and
    // timers come due on different frames, so such a frame drops the run and is stepped in full.
    if (quietRules_ > 0 && time == quietTime_) {
        // A run may hold ticks; the frame of one ends in it.
        --quietRules_;
        ++countedFrames_;
        rulesRun_.Frame();
        if (rulesRun_.Frames() == rulesRun_.nextDue) rulesRun_.Walk(time);  // cards come due
        // The same float addition as in the full step below, so a tick falls on the same frame
        // whether the frames are counted or stepped.
        _timer += time;
        if (static_cast<double>(_timer) >= kTick) {
            _timer = 0;
            TickInRun(time);
        }
        return;
    }
    DropQuietRun();
    RoleSet::KeyWalk walk(Roles);
    int key = 0;
    // Combatants may come and go while others take their turn. The entry is therefore looked up
    // again by key, and Count() is read anew on each pass.
    for (size_t i = 0; i < Roles.Count() && walk.Next(key); ++i) {
        auto* entry = walk.Entry(key);
        if (!entry || !*entry) continue;
        auto role = *entry;  // keep it alive through its own turn
        role->Update_1f(time);
        role->Update_round(time);
    }
    _timer += time;
    if (static_cast<double>(_timer) >= kTick) {
        _timer = 0;
        Update_1();
        LifeChain();
    }
}

void RoleMgr::TickInRun(float time) {
    // The tick may read any timer: they get their counted frames first.
    SettleQuietRun();
    // Noted after settling and before the tick, so that ReadsHold sees only the differences the
    // tick itself made.
    reads_.timers.clear();
    EachRunTimer([this](const float* t) {
        reads_.timers.push_back(Bits(t));
        return true;
    });
    const int left = quietRules_;
    reads_.wakes = CardClock::Wakes();
    Update_1();
    LifeChain();
    // A tick that changed the run (a new combatant, say) has dropped it.
    if (left == 0 || quietRules_ != left || !ReadsHold(time)) DropQuietRun();
}
// Runs a tick at once and leaves _timer alone, so the next regular tick is not put off.
void RoleMgr::Update_01() {
    Update_1();
    LifeChain();
}

void RoleMgr::Update_1() {
    RoleSet::KeyWalk walk(Roles);
    for (int key = 0; walk.Next(key);) {
        auto* entry = walk.Entry(key);
        if (!entry || !*entry) continue;
        auto role = *entry;
        role->Update_1();
    }
}

void RoleMgr::LifeChain() {
    // Most ticks nobody is chained: look before gathering.
    bool any = false;
    Roles.ForEach([&any](int, const std::shared_ptr<BaseRole>& r) {
        any = any || (r && r->BuffControl->IsLifeChain());
    });
    if (!any) return;
    RoleList chained;
    RoleSet::KeyWalk walk(Roles);
    int key = 0;
    for (size_t i = 0; i < Roles.Count() && walk.Next(key); ++i)
        if (auto* entry = walk.Entry(key))
            if (*entry && (*entry)->BuffControl->IsLifeChain()) chained.push_back(*entry);
    if (chained.empty()) return;
    // The mean is fixed before anyone is hurt or healed, so the order of the combatants does not
    // shift it. With 100, 60 and 20 the mean is 60: the first is above by 40, and the other two
    // count as below, equality included. If LifeChain passes on all 40, each of the two is offered
    // 20.
    float sum = 0;
    for (const auto& r : chained) sum += r->GetCurHp();
    const float mean = sum / static_cast<float>(chained.size());
    RoleList above, below;
    for (const auto& r : chained) (r->GetCurHp() > mean ? above : below).push_back(r);
    float total = 0;
    for (const auto& r : above) {
        const float amount = r->BuffControl->LifeChain(r->GetCurHp() - mean);
        if (amount > 0) r->DealDamage(r.get(), amount, false, nullptr);
        total += amount;
    }
    // Rounding can put the mean below everyone, and the division that follows needs at least one
    // receiver.
    if (below.empty()) return;
    const float share = total / static_cast<float>(below.size());
    for (const auto& r : below) {
        const float gain = r->BuffControl->LifeChain2(share);
        if (gain > 0) r->AddHpOnTip(gain, nullptr);
    }
}

void RoleMgr::Update_texiao(float time) {
    RosterSets::SetCurrent(this);
    // A pause stops the rules but not the presentation: a paused frame falls through here, drops
    // the run and steps the views and states in full.
    if (quietShows_ > 0 && time == quietTime_ && !_isPause) {
        --quietShows_;
        showsRun_.Frame();
        return;
    }
    DropQuietRun();
    for (RoleSet* set : {&Roles, &DeadRoles}) {
        RoleSet::KeyWalk walk(*set);
        int key = 0;
        for (size_t i = 0; i < set->Count() && walk.Next(key); ++i)
            if (auto* entry = walk.Entry(key))
                if (BaseRole* r = entry->get()) {
                    r->Update_1f2(time);  // the view's bars: drops no combatant
                    if (r->StateControl && r->StateControl->HasNoWork()) continue;
                    auto role = *entry;  // a state step may end its own combatant's place
                    role->Update_texiao(time);
                }
    }
    RoleSet::KeyWalk walk(DeadRoles);
    for (int key = 0; walk.Next(key);) {
        auto* entry = walk.Entry(key);
        if (!entry || !*entry) continue;
        auto role = *entry;
        // A true result ends the walk, so the remaining dead are not stepped again in this frame.
        if (role->UpdateSiwang(time)) break;
    }
    // Planned last, when the rules and the presentation of this frame have both settled.
    PlanQuietRun(time);
}

void RoleMgr::PlanQuietRun(float time) {
    DropQuietRun();
    if (!Unattended || _isPause) return;
    // Update_texiao: the state machines (the view hook Update_1f2 draws
    // nothing) must have no work.
    for (RoleSet* set : {&Roles, &DeadRoles}) {
        bool busy = false;
        set->ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
            if (r && r->StateControl && !r->StateControl->HasNoWork()) busy = true;
        });
        if (busy) return;
    }
    rulesRun_.Clear();
    showsRun_.Clear();
    reads_.parts.clear();
    reads_.fading.clear();
    reads_.buffs.clear();
    // Update_1f: every combatant's step; the 0.2-second ticks on the way
    // keep the run when they change nothing of what it read (ReadsHold).
    int limit = QuietRun::kLongest;
    Roles.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        if (!r || limit == 0) return;
        // Each combatant receives the limit left by those before it and returns the new one. If
        // one allows 40 frames and the next only 25, the run is 25; at 0 the rest are not asked.
        limit = r->QuietFrames(time, limit, rulesRun_);
        NoteReads(*r);
    });
    // Update_texiao: the dead, each until its removal.
    DeadRoles.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        if (!r || limit == 0) return;
        // Noted even when IsDead is not set, because ReadsHold must check the state machine of
        // each combatant in DeadRoles.
        reads_.fading.push_back(r.get());
        if (!r->IsDead) return;
        limit = QuietRun::Rising(r->DeadTime, time, limit, [](float t) { return t > BaseRole::kFade; });
        showsRun_.up.push_back(&r->DeadTime);
    });
    reads_.roles = Roles.Stamp();
    reads_.dead = DeadRoles.Stamp();
    reads_.heroes = Heroes.Stamp();
    reads_.enemies = Enemys.Stamp();
    reads_.open = OpenFlag::Revision();
    // Both counters start equal, as each coming frame has one rules step and one presentation
    // step. A limit of 0 means the next frame is stepped in full and planned afresh.
    quietRules_ = quietShows_ = limit;
    quietTime_ = time;
}

void RoleMgr::NoteReads(BaseRole& r) {
    // The serials of all combatants share one flat list, and each PlannedRole keeps the index
    // where its own end. Two buffs followed by three give the ends 2 and 5.
    for (const auto& e : r.BuffControl->Buffs)
        for (const auto& b : *e.list) reads_.buffs.push_back(b->Serial());
    reads_.parts.push_back(PlannedRole{&r, r.PeekView(), r.StatsRevision(), reads_.buffs.size(),
                                       r.BuffControl->IsStun(), r.IsDead, r.IsDying});
}

bool RoleMgr::ReadsHold(float time) {
    // The stamps must be compared first: the plan holds raw pointers, which may be followed only
    // while the rosters are unchanged.
    if (Roles.Stamp() != reads_.roles || DeadRoles.Stamp() != reads_.dead || Heroes.Stamp() != reads_.heroes ||
        Enemys.Stamp() != reads_.enemies || OpenFlag::Revision() != reads_.open)
        return false;
    // The same combatants as planned, so none of them is gone.
    size_t buff = 0;
    int left = quietRules_;
    for (const PlannedRole& p : reads_.parts) {
        BaseRole& r = *p.role;
        if (r.StatsRevision() != p.stats || r.PeekView() != p.view || r.IsDead != p.dead || r.IsDying != p.dying ||
            r.BuffControl->IsStun() != p.stun)
            return false;
        // Reaching buffsEnd here means a buff was added, and testing it first keeps the index
        // inside the list. The check after the loop catches a buff that went away.
        for (const auto& e : r.BuffControl->Buffs)
            for (const auto& b : *e.list)
                if (buff == p.buffsEnd || reads_.buffs[buff++] != b->Serial()) return false;
        if (buff != p.buffsEnd) return false;
        if (r.StateControl && !r.StateControl->HasNoWork()) return false;
    }
    // The card clocks as the tick left them: when it woke none, each still
    // comes due where the run counted (its steps went on with the run's).
    if (CardClock::Wakes() != reads_.wakes) {
        // A woken clock may come due on another frame, so the rest of the run is measured again,
        // starting from the frames still left.
        left = rulesRun_.Recount(time, left);
        if (left == 0) return false;
    } else {
        assert(rulesRun_.Recounts(time, left) && "a card clock changed without waking");
    }
    for (BaseRole* r : reads_.fading)
        if (r->StateControl && !r->StateControl->HasNoWork()) return false;
    // The same buffs as planned: the run's timers are all alive.
    size_t i = 0;
    // Relies on EachRunTimer visiting the timers in the same order as when TickInRun noted them.
    if (!EachRunTimer([&](const float* t) { return Bits(t) == reads_.timers[i++]; })) return false;
    // The frame's presentation step is counted too.
    quietRules_ = left;
    quietShows_ = left + 1;
    return true;
}

void RoleMgr::RemoveDeadRole(BaseRole& role) {
    RosterSets::RemoveDeadRole(role);
    // Tested after the base class has taken the combatant out. The win waits for DeadRoles as
    // well, so it comes once the last body is gone and not at the last kill.
    if (Enemys.Empty() && DeadRoles.Empty())
        if (auto fight = CombatViews::Fight()) fight->OnWin();
}

void RoleMgr::StartFight() {
    RosterSets::SetCurrent(this);
    DropQuietRun();
    for (const auto& r : Roles.Values()) {
        if (!r) continue;
        r->OnStart(nullptr, nullptr, 0);
        // Rings are collected after OnStart, so skills that it adds or removes are taken into
        // account.
        r->RingControl->AddRingsSpecial(r->SkillControl->Skills);
        for (const auto& piece : r->RoleEquip->Equips)
            if (piece) r->RingControl->AddRingsSpecial(piece->CurSkills);
    }
}

void RoleMgr::EndFight() {
    RosterSets::SetCurrent(this);
    for (const auto& r : Roles.Values())
        if (r) r->OnEnd(nullptr, nullptr, 0);
}

void RoleMgr::Shutdown() {
    DropQuietRun();
    // Holds every combatant until the end of the function. Releasing one may drop the last other
    // reference to a second, which must not vanish before its own turn.
    RoleList all;
    for (RoleSet* set : {&Roles, &DeadRoles})
        for (int key : set->Keys())
            if (auto* entry = set->Find(key))
                if (*entry) {
                    (*entry)->Shutdown();
                    all.push_back(*entry);
                }
    // A dead combatant removed during the fight may still be held by its own
    // buffs or by those it gave: released too, it lets go of the others.
    for (const auto& made : made_)
        if (auto r = made.lock()) all.push_back(r);
    made_.clear();
    // A combatant still in a roster is usually listed twice, from the roster and from made_, so
    // Release has to bear a second call.
    for (const auto& r : all) r->Release();
    DeadRoles.Clear();
    Roles.Clear();
    Heroes.Clear();
    Enemys.Clear();
    Player.reset();
    views_.clear();
}
