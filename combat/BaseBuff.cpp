/*
 * Builds a timed status from a buff row and carries it from creation to removal. CreateBuff either
 * refreshes the buff already listed under the row's number or makes the class chosen by the type
 * word, sets its time, lists it in the store and starts it. Update_1f then counts Time down until
 * RemoveBuff ends the cue and takes the buff off its list. The bearer is reached through
 * BuffControl->Role, while Target is the combatant that applied the buff.
 */
#include "combat/BaseBuff.h"

#include <algorithm>

#include "combat/BaseRole.h"
#include "combat/BianshenBuff.h"
#include "combat/DaduanBuff.h"
#include "combat/DamageBuff.h"
#include "combat/JingxiangBuff.h"
#include "combat/JuedouBuff.h"
#include "combat/ManaBuff.h"
#include "combat/MomianBuff.h"
#include "combat/XianjiBuff.h"
#include "combat/XuliBuff.h"
#include "combat/XuwuBuff.h"
#include "combat/BuffControl.h"
#include "combat/CombatCues.h"
#include "combat/ConfigRead.h"
#include "engine/Log.h"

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
    // Only the one-character keys "1" to "6" go into the array; a key such as "10" is still read
    // from the row through FMissing. Slot and bit share the digit, so key "3" fills f_[3] and sets
    // bit 3, and slot 0 stays unused.
    for (const auto& [key, value] : row->Float)
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
            const int i = key[0] - '0';
            if (fPresent_ & (1u << i)) continue;  // the first entry of a key counts
            f_[i] = value;
            fPresent_ |= static_cast<uint8_t>(1u << i);
        }
}

float BaseBuff::FMissing(const char* key) const {
    return ReadFloat(BuffData->Float, key, BuffData->Number);  // logs a missing key once
}
std::string BaseBuff::S(const char* key) const { return ReadString(BuffData->String, key, BuffData->Number); }

// With 5 seconds asked, a source bonus of 1 and a factor of 1.5, Time becomes (1 + 5) * 1.5 = 9; a
// hostile source and a bearer factor of 0.5 make that 4.5. Without a source the time is taken as
// given. The old Time is replaced, not extended.
void BaseBuff::SetTimer(float time) {
    float t = time;
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (Target) {
        // Duration bonuses come from the source's card-and-aura specials only.
        const auto& sourceSpecials = Target->CardSpecials();
        t = (sourceSpecials.GetBuffTime() + time) * sourceSpecials.GetBuffTimePer();
        // Hostile buffs last the bearer's smallest debuff factor as long.
        if (bearer && bearer->IsEnemy(Target.get())) t *= bearer->CardSpecials().GetDebuff1();
    }
    Time = t;
}

// Returns true when this tick removed the buff; a Time of exactly 0 counts as run out.
bool BaseBuff::Update_1f(float time) {
    Time -= time;
    if (Time > 0) return false;
    RemoveBuff();
    return true;
}

void BaseBuff::Start() {
    if (!BuffControl || !BuffControl->Role) return;
    if (auto e = SpawnCue(*BuffControl->Role, BuffData->Texiao)) _special = e;
}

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

// End runs while the buff is still listed. shared_from_this needs an owning shared_ptr, so buffs
// have to be created through make_shared.
void BaseBuff::RemoveBuff() {
    auto self = shared_from_this();  // stays alive while it leaves the store
    End();
    if (BuffControl) BuffControl->RemoveBuff(CurLists, this);
}

float BaseBuff::GetDamage(float value) {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return 0.0f;
    // The bearer is the victim and the source the attacker; the row's string "1" is the key of the
    // damage to deal.
    return bearer->OnDamage(Target.get(), S("1"), nullptr, 1, 1.0f, false, value);
}

float BaseBuff::GetDamage2(float value) {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return 0.0f;
    return bearer->OnDamage(Target.get(), S("2"), nullptr, 1, 1.0f, false, value);
}

// The class of a buff row by its type word; every other word is a plain buff
// whose whole effect lies in the store's queries.
static std::shared_ptr<BaseBuff> NewBuffForType(::BuffControl* store, BuffList* list, const ::BuffData* row,
                                                std::shared_ptr<BaseRole> source, std::shared_ptr<BaseSkill> skill) {
    // T appears in no parameter, so callers name it through operator(). The call moves source and
    // skill away, so only one make may run per invocation.
    auto make = [&]<class T>() -> std::shared_ptr<BaseBuff> {
        return std::make_shared<T>(store, list, row, std::move(source), std::move(skill));
    };
    const std::string& t = row->Type;
    if (t == "fire" || t == "blood") return make.operator()<DamageBuff>();
    if (t == "mana") return make.operator()<ManaBuff>();
    if (t == "stun" || t == "silent") return make.operator()<DaduanBuff>();
    if (t == "bianshen") return make.operator()<BianshenBuff>();
    if (t == "bianyang") return make.operator()<BianYangBuff>();
    if (t == "doom") return make.operator()<DoomBuff>();
    if (t == "posion") return make.operator()<PosionBuff>();
    if (t == "xianji") return make.operator()<XianjiBuff>();
    if (t == "momian") return make.operator()<MomianBuff>();
    if (t == "xuwu") return make.operator()<XuwuBuff>();
    if (t == "jingxiang") return make.operator()<JingxiangBuff>();
    if (t == "yaozhu1" || t == "yaozhu2") return make.operator()<YaozhuBuff>();
    if (t == "juedou1" || t == "juedou2") return make.operator()<JuedouBuff>();
    if (t == "fanbei") return make.operator()<XuliBuff>();
    if (t == "shuimian" || t == "cure") return make.operator()<ShuimianBuff>();
    return make.operator()<BaseBuff>();
}

const std::vector<std::string>& BaseBuff::TypedWords() {
    // Keep this list in step with the branches of NewBuffForType.
    static const std::vector<std::string> words = {
        "fire", "blood", "mana", "stun", "silent", "bianshen", "bianyang", "doom", "posion", "xianji",
        "momian", "xuwu", "jingxiang", "yaozhu1", "yaozhu2", "juedou1", "juedou2", "fanbei", "shuimian", "cure"};
    return words;
}

std::shared_ptr<BaseBuff> BaseBuff::CreateBuff(::BuffControl* store, const ::BuffData* row,
                                               std::shared_ptr<BaseRole> source, std::shared_ptr<BaseSkill> skill) {
    BuffList* list = store->ListOf(row->Type);
    // A buff found here keeps its first source and skill, so the refreshed duration is worked out
    // with the first source's bonuses.
    if (auto existing = ::BuffControl::ExistBuffByName(*list, row->Number)) {
        existing->SetTimer(row->Time);  // a refresh: no second object, no start step
        return existing;
    }
    auto buff = NewBuffForType(store, list, row, std::move(source), std::move(skill));
    // Time is set and the buff is listed before Start, so a Start override already works on a
    // complete, stored buff.
    buff->SetTimer(row->Time);
    engine::Log::Info("buff:" + row->Des_name);
    list->push_back(buff);  // type lists live as long as the store
    store->Actives();
    buff->Start();
    if (auto fight = CombatViews::Fight()) {
        fight->UpdateRoleDesHero();
        fight->UpdateRoleDesEnemy();
    }
    return buff;
}
