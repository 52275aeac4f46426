/*
 * Files a combatant's buffs by type, counts them down each frame, and answers the rules' questions
 * about them. AddBuff hands a found row to BaseBuff::CreateBuff, and ListOf makes a type's list on
 * first use. Actives marks the highest-level buff of each type, the mark that nearly all queries
 * read, and RemoveBuff runs it again after taking a buff out. The word mask `present_` lets
 * queries return without walking the lists. Expiry goes through the buff's own RemoveBuff, while
 * the Clear methods call End and empty the lists themselves.
 */
#include "combat/BuffControl.h"

#include <algorithm>

#include "combat/BaseRole.h"
#include "combat/CombatCues.h"
#include "engine/Log.h"
#include <string_view>

using namespace std::string_view_literals;

void BuffControl::Changed() {
    if (Role) Role->StatsChanged();
}

BuffList* BuffControl::FindList(const std::string& type) const {
    for (const auto& e : Buffs)
        if (e.type == type) return e.list.get();
    return nullptr;
}

BuffList* BuffControl::FindList(BuffWord word) const {
    if (!(present_ & WordBit(word))) return nullptr;
    for (const auto& e : Buffs)
        if (e.word == word) return e.list.get();
    return nullptr;
}

BuffList* BuffControl::ListOf(const std::string& type) {
    if (BuffList* l = FindList(type)) return l;
    // Each list sits behind its own pointer, so growing Buffs moves the entries but not the lists,
    // and a BuffList* taken earlier, such as those Update_1f holds, stays valid.
    Buffs.push_back(TypeEntry{type, BuffWordOf(type), std::make_unique<BuffList>()});
    present_ |= WordBit(Buffs.back().word);
    return Buffs.back().list.get();
}

// Returns nullptr for "none" and for a name without a row, and neither plays a cue. For a real row
// the cue comes before CreateBuff, so it does not depend on what CreateBuff returns.
std::shared_ptr<BaseBuff> BuffControl::AddBuff(const std::string& buff, std::shared_ptr<BaseRole> target,
                                               std::shared_ptr<BaseSkill> skill) {
    if (buff == "none"sv) return nullptr;
    const auto* row = JsonDataMgr::GetBuffDataByName(buff);
    if (!row) return nullptr;
    if (Role) SpawnCue(*Role, row->Texiao2);  // the one-shot cue plays on every application
    return BaseBuff::CreateBuff(this, row, std::move(target), std::move(skill));
}

void BuffControl::Update_1f(float time) {
    Timer1 += time;
    if (static_cast<double>(Timer1) >= kIconRefresh) {
        // Restarts from 0 and drops the excess: with steps of 0.04 the refresh comes at 0.12, on
        // the third step, and the next count starts at 0, not 0.02.
        Timer1 = 0;
        UpdateActiveBuffs();
    }
    // A store whose lists are all empty steps nothing (its entries stay).
    if (std::all_of(Buffs.begin(), Buffs.end(), [](const TypeEntry& e) { return e.list->empty(); })) return;
    // Types that first appear during the step wait for the next frame, and so do
    // buffs added during it; a buff that left the store before its turn is skipped.
    auto types = std::move(stepTypes_);
    auto snapshot = std::move(stepBuffs_);
    types.clear();
    for (const auto& e : Buffs) types.push_back(e.list.get());
    for (BuffList* list : types) {
        if (list->empty()) continue;
        snapshot.clear();
        // The raw pointer may dangle by the time its turn comes, so it is only compared until the
        // search below finds it in the list.
        for (const auto& b : *list) snapshot.push_back(StepEntry{b.get(), b->Serial()});
        for (const auto& [buff, serial] : snapshot) {
            // Still in its list (the one found there is alive, so its serial
            // tells it from a later buff at the same address).
            auto at = std::find_if(list->begin(), list->end(), [b = buff](const auto& p) { return p.get() == b; });
            if (at == list->end() || (*at)->Serial() != serial) continue;
            if (buff->PlainStep()) {
                // A plain buff only counts down: with Time 0.05 and a step of 0.1 it reaches -0.05
                // and leaves, and landing on exactly 0 also ends it.
                buff->Time -= time;
                if (buff->Time > 0) continue;
                buff->RemoveBuff();  // holds itself while it leaves
                continue;
            }
            const std::shared_ptr<BaseBuff> keep = *at;  // alive through its own step
            keep->Update_1f(time);
        }
    }
    snapshot.clear();
    types.clear();
    stepTypes_ = std::move(types);
    stepBuffs_ = std::move(snapshot);
}

int BuffControl::QuietFrames(float time, int limit, QuietRun& run) {
    const IRoleView* view = Role ? Role->PeekView() : nullptr;
    if (view && view->ShowsBuffs()) {
        // Icons are shown, so the frame on which Timer1 reaches the interval redraws them and is
        // not quiet; the test must match the one in Update_1f.
        limit = QuietRun::Rising(Timer1, time, limit, [](float t) { return static_cast<double>(t) >= kIconRefresh; });
        run.up.push_back(&Timer1);
    } else {
        // Without visible icons the refresh draws nothing, so Timer1 does not restrict the count
        // and is handed over as a timer that wraps at the interval.
        run.wraps.push_back({&Timer1, kIconRefresh});
    }
    for (const auto& e : Buffs)
        for (const auto& b : *e.list) {
            if (limit == 0) return 0;
            limit = b->QuietFrames(time, limit, run);
        }
    return limit;
}

// Emptied lists are passed over, but the change report and the icon redraw still happen, which is
// how the icon of the last buff goes away.
void BuffControl::Actives() {
    if (Buffs.empty()) return;
    for (const auto& e : Buffs) {
        BuffList& list = *e.list;
        if (list.empty()) continue;
        BaseBuff* best = list.front().get();
        for (const auto& b : list) {
            b->IsActive = false;
            // The strict comparison keeps the earlier buff among equals: levels 2, 3, 3 make the
            // second one active.
            if (best->BuffData->Level < b->BuffData->Level) best = b.get();
        }
        best->IsActive = true;
    }
    Changed();
    UpdateActiveBuffs();
}

BuffList BuffControl::ActiveBuffs() const {
    BuffList out;
    for (const auto& e : Buffs)
        for (const auto& b : *e.list)
            if (b->IsActive) out.push_back(b);
    return out;
}

void BuffControl::UpdateActiveBuffs() {
    if (!Role) return;
    if (auto* view = Role->PeekView(); view && view->ShowsBuffs()) view->UpdateBuff(ActiveBuffs());
}

// Only unfiles the buff; End is not called here. A null list or a buff already gone changes
// nothing. The erase may drop the last reference, so a caller that still needs `b` must hold it.
void BuffControl::RemoveBuff(BuffList* lists, BaseBuff* b) {
    if (!lists) return;
    auto it = std::find_if(lists->begin(), lists->end(), [&](const auto& p) { return p.get() == b; });
    if (it == lists->end()) return;
    lists->erase(it);
    Changed();
    // The removed buff may have been the active one, so the next best of its type has to take
    // over: with levels 3 and 2, losing the 3 activates the 2.
    Actives();
}

std::shared_ptr<BaseBuff> BuffControl::ExistBuffByName(const BuffList& buffs, const std::string& name) {
    for (const auto& b : buffs)
        if (b->BuffData->Number == name) return b;
    return nullptr;
}

// ---------------------------------------------------------------- removals

void BuffControl::ClearBuffByType(const std::string& type) {
    BuffList* list = FindList(type);
    if (!list) return;
    // The copy holds the buffs alive and keeps the walk valid if an End changes the list. The
    // clear afterwards also drops a buff of this type that an End added.
    const BuffList snapshot = *list;
    for (const auto& b : snapshot) b->End();
    list->clear();
    Changed();
}

void BuffControl::ClearBuff() {
    // The set of types is fixed before the first End, so a type first filed by an End is not
    // visited, and Buffs may grow without breaking the loop.
    std::vector<BuffList*> types;
    for (const auto& e : Buffs) types.push_back(e.list.get());
    for (BuffList* list : types) {
        const BuffList snapshot = *list;
        for (const auto& b : snapshot) b->End();
        list->clear();
        Changed();
    }
}

// A buff counts as a debuff when its Target is an enemy of the bearer; buffs without a Target
// stay, and without a Role nothing is removed.
void BuffControl::ClearDeBuff() {
    std::vector<BuffList*> types;
    for (const auto& e : Buffs) types.push_back(e.list.get());
    for (BuffList* list : types) {
        const BuffList snapshot = *list;
        for (const auto& b : snapshot) {
            if (!b->Target || !Role || !Role->IsEnemy(b->Target.get())) continue;
            b->End();
            // Searched for again by identity, since End may have changed the list and an iterator
            // from before it could be invalid.
            auto it = std::find(list->begin(), list->end(), b);
            if (it != list->end()) list->erase(it);
            Changed();
        }
    }
}

// ---------------------------------------------------------------- durations

namespace {
template <class F>
void ForEachBuff(const std::vector<BuffControl::TypeEntry>& buffs, F&& f) {
    for (const auto& e : buffs)
        for (const auto& b : *e.list) f(*b);
}
}  // namespace

// Reaches the buffs whose Target shares the bearer's Camp; a negative value shortens them. Nothing
// is removed here: a plain buff pushed to 0 or below leaves on its next frame step.
void BuffControl::SetBuffTime(float value) {
    ForEachBuff(Buffs, [&](BaseBuff& b) {
        if (b.Target && Role && b.Target->Camp == Role->Camp) b.Time += value;
    });
}

// A factor, not an added share: 1.5 turns 4 seconds into 6, and 1 changes nothing.
void BuffControl::SetBuffTimePer(float value) {
    ForEachBuff(Buffs, [&](BaseBuff& b) {
        if (b.Target && Role && b.Target->Camp == Role->Camp) b.Time *= value;
    });
}

void BuffControl::SetDeBuffTime(float value) {
    ForEachBuff(Buffs, [&](BaseBuff& b) {
        if (b.Target && Role && b.Target->Camp != Role->Camp) b.Time += value;
    });
}

void BuffControl::SetDeBuffTimePer(float value) {
    ForEachBuff(Buffs, [&](BaseBuff& b) {
        if (b.Target && Role && b.Target->Camp != Role->Camp) b.Time *= value;
    });
}

// Destroys what each `_special` holds but leaves the buffs filed and does not call End. Resetting
// the handle makes a second call find nothing to destroy.
void BuffControl::Shutdown() {
    ForEachBuff(Buffs, [](BaseBuff& b) {
        if (b._special) {
            b._special->Destroy();
            b._special.reset();
        }
    });
}

// ---------------------------------------------------------------- queries

BaseBuff* BuffControl::FirstActive(BuffWordSet words) const {
    // With several words the order of the type entries decides, not the order in `words`: if
    // juedou2 was filed before juedou1, its active buff is returned.
    if (!(present_ & words)) return nullptr;
    for (const auto& e : Buffs) {
        if (!(words & WordBit(e.word))) continue;
        for (const auto& b : *e.list)
            if (b->IsActive) return b.get();
    }
    return nullptr;
}

std::shared_ptr<BaseBuff> BuffControl::Consume(BuffWordSet words) {
    BaseBuff* b = FirstActive(words);
    if (!b) return nullptr;
    // Taken before RemoveBuff, since the store may own the last reference and the caller gets the
    // buff after it has left.
    auto keep = b->shared_from_this();
    keep->RemoveBuff();
    return keep;
}

namespace {
std::shared_ptr<BaseBuff> Shared(BaseBuff* b) { return b ? b->shared_from_this() : nullptr; }
}  // namespace

bool BuffControl::IsJuedou() const { return AnyActive(Words(BuffWord::juedou1, BuffWord::juedou2)); }
std::shared_ptr<BaseBuff> BuffControl::GetJuedou() const {
    return Shared(FirstActive(Words(BuffWord::juedou1, BuffWord::juedou2)));
}
bool BuffControl::IsMomian() const { return AnyActive(WordBit(BuffWord::momian)); }
bool BuffControl::IsShanbi() const { return AnyActive(WordBit(BuffWord::shanbi)); }
bool BuffControl::IsStun() const { return AnyActive(WordBit(BuffWord::stun)); }
bool BuffControl::IsSilent() const { return AnyActive(kSilence); }
bool BuffControl::IsJiaoxie() const { return AnyActive(WordBit(BuffWord::jiaoxie)); }
bool BuffControl::IsWudi() const { return AnyActive(WordBit(BuffWord::wudi)); }
bool BuffControl::IsDestory() const { return AnyActive(WordBit(BuffWord::destory)); }
bool BuffControl::IsLifeChain() const { return AnyActive(WordBit(BuffWord::lifechain)); }

std::shared_ptr<BaseBuff> BuffControl::GetXuli() const {
    BuffList* list = FindList(BuffWord::fanbei);
    if (!list || list->empty()) return nullptr;
    return list->front();
}

std::shared_ptr<BaseBuff> BuffControl::GetXuwu() const { return Shared(FirstActive(WordBit(BuffWord::xuwu))); }
std::shared_ptr<BaseBuff> BuffControl::GetJingxiang() const {
    return Shared(FirstActive(Words(BuffWord::jingxiang, BuffWord::jingxiang2, BuffWord::jingxiang3)));
}
// Asking uses the buff up: the active one is removed as it is returned, so a second call finds
// another buff or nothing.
std::shared_ptr<BaseBuff> BuffControl::GetBibao() { return Consume(WordBit(BuffWord::bibao)); }
std::shared_ptr<BaseBuff> BuffControl::GetChaofeng() { return Consume(WordBit(BuffWord::chaofeng)); }

// Gives the buff name in String "1"; "none" is also the word AddBuff ignores, so the result can be
// passed to it unchecked.
std::string BuffControl::GetFireshield() const {
    BaseBuff* b = FirstActive(WordBit(BuffWord::fireshield));
    return b ? b->S("1") : "none";
}
std::string BuffControl::GetIceshield() const {
    BaseBuff* b = FirstActive(WordBit(BuffWord::iceshield));
    return b ? b->S("1") : "none";
}

// Sums over the active buffs in walk order; `part` gives a buff's contribution
// by its word.
template <class Part>
static float Accumulate(const BuffControl& store, BuffWordSet words, float start, Part&& part) {
    // `start` is also the answer when no listed buff is active: 0 for sums, 1 for factors.
    // Contributions add up and do not compound.
    float v = start;
    if (!(store.PresentWords() & words)) return v;
    for (const auto& e : store.Buffs) {
        if (!(words & WordBit(e.word))) continue;
        for (const auto& b : *e.list)
            if (b->IsActive) v += part(*b);
    }
    return v;
}

float BuffControl::GetHpPer() const {
    return Accumulate(*this, WordBit(BuffWord::bianshen), 1.0f, [](BaseBuff& b) { return b.F("6"); });
}
float BuffControl::GetStrength() const {
    return Accumulate(*this, WordBit(BuffWord::shuxing2), 0.0f, [](BaseBuff& b) { return b.F("1"); });
}
float BuffControl::GetAgility() const {
    return Accumulate(*this, WordBit(BuffWord::shuxing2), 0.0f, [](BaseBuff& b) { return b.F("2"); });
}
float BuffControl::GetIntellect() const {
    return Accumulate(*this, WordBit(BuffWord::shuxing2), 0.0f, [](BaseBuff& b) { return b.F("3"); });
}
float BuffControl::GetLucky() const {
    return Accumulate(*this, WordBit(BuffWord::shuxing2), 0.0f, [](BaseBuff& b) { return b.F("4"); });
}
float BuffControl::GetStrengthPer() const {
    return Accumulate(*this, Words(BuffWord::shuxing1, BuffWord::bianshen), 1.0f,
                      [](BaseBuff& b) { return b.Word() == BuffWord::shuxing1 ? b.F("1") : b.F("3"); });
}
float BuffControl::GetAgilityPer() const {
    return Accumulate(*this, Words(BuffWord::shuxing1, BuffWord::bianshen), 1.0f,
                      [](BaseBuff& b) { return b.Word() == BuffWord::shuxing1 ? b.F("2") : b.F("4"); });
}
float BuffControl::GetIntellectPer() const {
    return Accumulate(*this, Words(BuffWord::shuxing1, BuffWord::bianshen), 1.0f,
                      [](BaseBuff& b) { return b.Word() == BuffWord::shuxing1 ? b.F("3") : b.F("5"); });
}
float BuffControl::GetLuckyPer() const {
    return Accumulate(*this, WordBit(BuffWord::shuxing1), 1.0f, [](BaseBuff& b) { return b.F("4"); });
}
float BuffControl::GetSpeed() const {
    return Accumulate(*this, Words(BuffWord::ice2, BuffWord::speedup2, BuffWord::speeddown2), 0.0f,
                      [](BaseBuff& b) { return b.GetValue(); });
}

// Does not use Accumulate because yaozhu1 and yaozhu2 set the total instead of adding to it. Entry
// order therefore matters: speedup1 with 0.3, then yaozhu1, then longjuan with 0.1 gives 1, 1.3,
// 0, 0.1, while yaozhu1 last gives 0.
float BuffControl::GetSpeedPer() const {
    float v = 1;
    constexpr BuffWordSet kSpeedWords =
        Words(BuffWord::ice1, BuffWord::speedup1, BuffWord::speeddown1, BuffWord::longjuan, BuffWord::juedou1,
              BuffWord::juedou2, BuffWord::bianshen, BuffWord::hujia, BuffWord::shuimian, BuffWord::yaozhu1,
              BuffWord::yaozhu2);
    if (!(present_ & kSpeedWords)) return v;
    for (const auto& e : Buffs) {
        for (const auto& bp : *e.list) {
            if (!bp->IsActive) continue;
            BaseBuff& b = *bp;
            switch (e.word) {
                case BuffWord::ice1:
                case BuffWord::speedup1:
                case BuffWord::speeddown1:
                case BuffWord::longjuan:
                case BuffWord::juedou1:
                case BuffWord::juedou2:
                    v += b.GetValue();
                    break;
                case BuffWord::bianshen:
                    v += b.F("2");
                    break;
                case BuffWord::hujia:
                case BuffWord::shuimian:
                    v += b.GetValue2();
                    break;
                case BuffWord::yaozhu1:
                case BuffWord::yaozhu2:
                    v = 0;  // later buffs of the walk still add
                    break;
                default:
                    break;
            }
        }
    }
    return v;
}

float BuffControl::GetAtt() const {
    return Accumulate(*this, Words(BuffWord::attup2, BuffWord::attdown2, BuffWord::xianji), 0.0f,
                      [](BaseBuff& b) { return b.Word() == BuffWord::xianji ? b.GetValue2() : b.GetValue(); });
}
float BuffControl::GetAttPer() const {
    return Accumulate(*this, Words(BuffWord::attup1, BuffWord::attdown1, BuffWord::bianshen), 1.0f,
                      [](BaseBuff& b) { return b.GetValue(); });
}
float BuffControl::GetArmor() const {
    return Accumulate(*this, Words(BuffWord::fuchou, BuffWord::xianji, BuffWord::shouhu, BuffWord::hujia), 0.0f,
                      [](BaseBuff& b) {
                          // xianji gives attack through GetValue2 and armor through GetValue3;
                          // shouhu and hujia fall to GetValue.
                          switch (b.Word()) {
                              case BuffWord::fuchou: return b.F("1");
                              case BuffWord::xianji: return b.GetValue3();
                              default: return b.GetValue();
                          }
                      });
}
float BuffControl::GetArmorPer() const {
    return Accumulate(*this, WordBit(BuffWord::fushi), 1.0f, [](BaseBuff& b) { return b.GetValue(); });
}
float BuffControl::GetCurPhysical_res() const {
    return Accumulate(*this, WordBit(BuffWord::shouhu), 0.0f, [](BaseBuff& b) { return b.GetValue2(); });
}
float BuffControl::GetMagic_resPer() const {
    return Accumulate(*this, Words(BuffWord::fuchou, BuffWord::shouhu), 0.0f,
                      [](BaseBuff& b) { return b.Word() == BuffWord::fuchou ? b.F("2") : b.GetValue3(); });
}
float BuffControl::GetCurDamage_res() const {
    return Accumulate(*this, WordBit(BuffWord::shouhu), 0.0f, [](BaseBuff& b) { return b.GetValue4(); });
}
float BuffControl::GetHealth_regeneration() const {
    return Accumulate(*this, Words(BuffWord::hpup2, BuffWord::hpdown2), 0.0f,
                      [](BaseBuff& b) { return b.GetValue(); });
}
float BuffControl::GetHealth_regenerationPer() const {
    return Accumulate(*this, Words(BuffWord::hpup1, BuffWord::hpdown1), 1.0f,
                      [](BaseBuff& b) { return b.GetValue(); });
}
float BuffControl::GetAttMiss() const {
    return Accumulate(*this, WordBit(BuffWord::longjuan), 0.0f, [](BaseBuff& b) { return b.F("2"); });
}

// Capped at `sub`: a GetDamage of 50 against a `sub` of 30 gives 30. Without an active lifechain
// it is 0.
float BuffControl::LifeChain(float sub) const {
    BaseBuff* b = FirstActive(WordBit(BuffWord::lifechain));
    if (!b) return 0.0f;
    return std::min(b->GetDamage(0), sub);
}

// Hands `sub` to GetDamage2 and applies no cap of its own.
float BuffControl::LifeChain2(float sub) const {
    BaseBuff* b = FirstActive(WordBit(BuffWord::lifechain));
    if (!b) return 0.0f;
    return b->GetDamage2(sub);
}
