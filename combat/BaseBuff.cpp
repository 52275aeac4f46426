/*
 * Turns buff rows into timed statuses and carries them from creation to removal. CreateBuff either
 * refreshes the buff already listed under the row's number or picks a class by the row's type
 * word, sets its time, puts it in the store's list and starts it. From then on the frame step
 * lowers Time until RemoveBuff ends the cue and takes the buff out of the store. The compile-time
 * tables below are indexed by the same type word, so they have to stay in step with each other.
 */
#include "combat/BaseBuff.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "combat/BaseRole.h"
#include "combat/BianshenBuff.h"
#include "combat/BuffControl.h"
#include "combat/CombatCues.h"
#include "combat/ConfigRead.h"
#include "combat/DaduanBuff.h"
#include "combat/DamageBuff.h"
#include "combat/JingxiangBuff.h"
#include "combat/JuedouBuff.h"
#include "combat/ManaBuff.h"
#include "combat/MomianBuff.h"
#include "combat/XianjiBuff.h"
#include "combat/XuliBuff.h"
#include "combat/XuwuBuff.h"
#include "engine/Log.h"

// Keeps the row as a bare pointer, so the row must outlive the buff. Time stays 0 here; CreateBuff
// sets it afterwards, because SetTimer is virtual and a constructor would not reach an override.
BaseBuff::BaseBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
                   std::shared_ptr<BaseSkill> card)
    : Target(std::move(source)),
      BuffData(row),
      BuffControl(store),
      CurLists(list),
      IsActive(true),
      IsXuli(true),
      skill(std::move(card)),
      word_(BuffWordOf(row->Type)) {
    // Copies the single-digit keys into slots so that F() needs no lookup: key "3" with value 2.5
    // gives f_[3] = 2.5 and sets bit 3 (value 8) of fPresent_. Slot 0 stays unused.
    for (const auto& [key, value] : row->Float)
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
            const int i = key[0] - '0';
            if (fPresent_ & (1u << i)) continue;  // the first entry of a key counts
            f_[i] = value;
            fPresent_ |= static_cast<uint8_t>(1u << i);
        }
}

// Reached for every key F() has no slot for, so a key such as "7" or "10" that the row does hold
// is also read here.
float BaseBuff::FMissing(const char* key) const {
    return ReadFloat(BuffData->Float, key, BuffData->Number);  // logs a missing key once
}
std::string BaseBuff::S(const char* key) const { return ReadString(BuffData->String, key, BuffData->Number); }

void BaseBuff::SetTimer(float time) {
    float t = time;
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (Target) {
        // Duration bonuses come from the source's card-and-aura specials only.
        const auto& sourceSpecials = Target->CardSpecials();
        // The flat bonus is added before the factor applies: 10 s with a bonus of 2 and a factor
        // of 1.5 gives 18 s, and a debuff factor of 0.5 on a hostile bearer then makes it 9 s.
        t = (sourceSpecials.GetBuffTime() + time) * sourceSpecials.GetBuffTimePer();
        // Hostile buffs last the bearer's smallest debuff factor as long.
        if (bearer && bearer->IsEnemy(Target.get())) t *= bearer->CardSpecials().GetDebuff1();
    }
    // Replaces the remaining time rather than adding to it. Without a source the given time is
    // taken unchanged.
    Time = t;
}

// Returns true once the buff has left; a Time of exactly 0 already counts as over. No member may
// be touched after RemoveBuff, since the store's handle may have been the last one.
bool BaseBuff::Update_1f(float time) {
    Time -= time;
    if (Time > 0) return false;
    RemoveBuff();
    return true;
}

int BaseBuff::QuietFrames(float time, int limit, QuietRun& run) {
    if (!plainStep_) return 0;  // a kind that forgot its own answer steps every frame
    // The stop test is the exact opposite of the `Time > 0` in Update_1f. Change both together, or
    // frames in which the buff should leave would be counted as quiet.
    limit = QuietRun::Falling(Time, time, limit, [](float t) { return !(t > 0); });
    // Hands out the address of Time, so the run must not be used after this buff is gone.
    run.down.push_back(&Time);
    return limit;
}

void BaseBuff::Start() {
    if (!BuffControl || !BuffControl->Role) return;
    if (auto e = SpawnCue(*BuffControl->Role, BuffData->Texiao)) _special = e;
}

// Dropping the handle makes a second call do nothing.
void BaseBuff::End() {
    if (_special) {
        _special->Shutdown();
        _special.reset();
    }
}

float BaseBuff::GetValue() { return F("1"); }
float BaseBuff::GetValue2() { return F("2"); }
float BaseBuff::GetValue3() { return F("3"); }
float BaseBuff::GetValue4() { return F("4"); }

// Needs a buff held by a shared_ptr, as shared_from_this throws otherwise.
void BaseBuff::RemoveBuff() {
    auto self = shared_from_this();  // stays alive while it leaves the store
    End();
    if (BuffControl) BuffControl->RemoveBuff(CurLists, this);
}

// The bearer takes the hit and the source is passed as its dealer; GetDamage2 differs only in
// reading string "2".
float BaseBuff::GetDamage(float value) {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return 0.0f;
    return bearer->OnDamage(Target.get(), S("1"), nullptr, 1, 1.0f, false, value);
}

float BaseBuff::GetDamage2(float value) {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return 0.0f;
    return bearer->OnDamage(Target.get(), S("2"), nullptr, 1, 1.0f, false, value);
}

namespace {
using MakeBuff = std::shared_ptr<BaseBuff> (*)(::BuffControl*, BuffList*, const ::BuffData*,
                                               std::shared_ptr<BaseRole>, std::shared_ptr<BaseSkill>);
// Gives every buff class one function signature so that all fit in kMakers; each class therefore
// needs a constructor with these five parameters.
template <class T>
std::shared_ptr<BaseBuff> Make(::BuffControl* store, BuffList* list, const ::BuffData* row,
                               std::shared_ptr<BaseRole> source, std::shared_ptr<BaseSkill> skill) {
    return std::make_shared<T>(store, list, row, std::move(source), std::move(skill));
}

// The class of each word, by word; `other` makes a plain buff whose whole
// effect lies in the store's queries.
constexpr MakeBuff kMakers[] = {
    &Make<BaseBuff>,
#define QUORBANT_BUFF_WORD_MAKER(word, cls, ...) &Make<cls>,
    QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_MAKER)
#undef QUORBANT_BUFF_WORD_MAKER
};
// Compares sizes only. The order comes from the shared word list, with `other` first, so a word's
// enum value is its index.
static_assert(std::size(kMakers) == static_cast<size_t>(BuffWord::count_));

// Whether a class keeps the plain frame step: its Update_1f is BaseBuff's own.
template <class T>
constexpr bool kKeepsPlainStep = std::is_same_v<decltype(&T::Update_1f), bool (BaseBuff::*)(float)>;
// A pointer to an inherited member function has the type of the class that declares it, so a class
// without its own Update_1f yields BaseBuff's type and true.
constexpr bool kPlainStep[] = {
    true,
#define QUORBANT_BUFF_WORD_PLAIN(word, cls, ...) kKeepsPlainStep<cls>,
    QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_PLAIN)
#undef QUORBANT_BUFF_WORD_PLAIN
};
static_assert(std::size(kPlainStep) == std::size(kMakers));
static_assert(kKeepsPlainStep<BaseBuff> && !kKeepsPlainStep<DamageBuff> && !kKeepsPlainStep<ManaBuff>);

// A class that steps a frame its own way says how many frames its step only
// counts in the same class (QuietFrames beside Update_1f).
template <class M>
struct OwnerOf;
// Extracts the declaring class from a member function pointer, which for an inherited function is
// the base.
template <class R, class C, class... A>
struct OwnerOf<R (C::*)(A...)> {
    using type = C;
};
template <class T>
constexpr bool kQuietBesideStep = std::is_same_v<typename OwnerOf<decltype(&T::Update_1f)>::type,
                                                 typename OwnerOf<decltype(&T::QuietFrames)>::type>;
#define QUORBANT_BUFF_WORD_QUIET(word, cls, ...) static_assert(kQuietBesideStep<cls>, #cls);
// One check per word: a class that overrides Update_1f but inherits QuietFrames stops the build,
// with its name as the message.
QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_QUIET)
#undef QUORBANT_BUFF_WORD_QUIET
}  // namespace

const std::vector<std::string>& BaseBuff::TypedWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
#define QUORBANT_BUFF_WORD_TYPED(word, cls, ...) \
    if (!std::is_same_v<cls, BaseBuff>) w.emplace_back(#word);
        QUORBANT_BUFF_WORDS(QUORBANT_BUFF_WORD_TYPED)
#undef QUORBANT_BUFF_WORD_TYPED
        return w;
    }();
    return words;
}

std::shared_ptr<BaseBuff> BaseBuff::CreateBuff(::BuffControl* store, const ::BuffData* row,
                                               std::shared_ptr<BaseRole> source, std::shared_ptr<BaseSkill> skill) {
    BuffList* list = store->ListOf(row->Type);
    // On a refresh the passed source and skill go unused: the buff keeps its first source, whose
    // bonuses also scale the new time.
    if (auto existing = ::BuffControl::ExistBuffByName(*list, row->Number)) {
        existing->SetTimer(row->Time);  // a refresh: no second object, no start step
        return existing;
    }
    const auto word = static_cast<size_t>(BuffWordOf(row->Type));
    auto buff = kMakers[word](store, list, row, std::move(source), std::move(skill));
    // Set before the buff enters its list, so the store never finds it there with the default
    // false.
    buff->plainStep_ = kPlainStep[word];
    buff->SetTimer(row->Time);
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug("buff:" + row->Des_name);
    list->push_back(buff);  // type lists live as long as the store
    store->Actives();
    // Runs after the listing, so a start step that searches the store finds the buff; the local
    // handle keeps it alive even if that step removes it.
    buff->Start();
    if (auto fight = CombatViews::Fight()) {
        fight->UpdateRoleDesHero();
        fight->UpdateRoleDesEnemy();
    }
    return buff;
}
