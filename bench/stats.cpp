// Stat getters of one combatant with 5 pieces of equipment, 10 specials and
// 8 buffs: each getter evaluated 10,000 times, and the whole getter set.
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/Enemy.h"
#include "engine/Log.h"

namespace {

// Builds a single equipped and buffed Enemy from hand-made tables and times its stat getters, one
// by one and as a set. The constructor works in dependency order: skills, specials and buffs go
// into the global configuration, then the record and gear are filled, the role is made and entered
// in the roster, and buffs and current health come last. TheScene keeps this object for the whole
// process, and all benchmarks share its role. RegisterAll creates one benchmark per row of
// kGetters and passes the row index as its argument.
struct Scene {
    RosterSets sets;
    std::deque<RoleProperty> records;
    // Adding at the end of a deque does not move existing elements, so the piece pointers handed
    // to the role stay valid while more are added; a vector could reallocate. Both deques also
    // outlive the role, which is declared after them.
    std::deque<EquipProperty> pieces;
    std::shared_ptr<Enemy> role;

    Scene() {
        engine::Log::SetQuiet(true);
        auto& sc = JsonDataMgr::SkillConfig;
        auto& q = JsonDataMgr::RoleConfig.quality_config;
        q.Strength.Health = 5;
        q.Strength.Att = 1;
        q.Strength.Armor = 0.2f;
        q.Strength.Physical_res = 0.01f;
        q.Agility.Speed = 0.5f;
        q.Agility.Dodge = 0.01f;
        q.Intellect.Mana = 3;
        q.Intellect.Magic_res = 0.01f;
        const std::pair<const char*, std::vector<std::pair<std::string, float>>> specials[] = {
            {"shuxing2", {{"1", 3}, {"2", 2}, {"3", 1}, {"4", 1}}},
            {"shuxing1", {{"1", 0.1f}, {"2", 0.1f}, {"3", 0.1f}, {"4", 0}}},
            {"sudu3", {{"1", 0.1f}}},
            {"hujia", {{"1", 5}}},
            {"kuangbao2", {{"1", 0.1f}, {"2", 5}}},
            {"wukang", {{"1", 0.05f}}},
            {"shuxing4", {{"1", 1}, {"2", 0.1f}, {"3", 0.5f}, {"4", 0.2f}, {"5", 0.3f}, {"6", 1}}},
            {"gongji", {{"1", 4}}},
            {"mokang2", {{"1", 0.05f}, {"2", 0.01f}}},
            {"shanbi", {{"1", 0.02f}, {"2", 0.01f}}},
        };
        // Numbers each special and its skill alike: the first pair is sp0 and sk0, the last sp9
        // and sk9.
        int n = 0;
        for (const auto& [type, floats] : specials) {
            SpecialData d;
            d.Number = "sp" + std::to_string(n);
            d.Type = type;
            for (const auto& [k, v] : floats) d.Float[k] = v;
            sc.special_config.push_back(d);
            SkillData s;
            s.Number = "sk" + std::to_string(n);
            s.Quality = "q";
            // Each skill leads to its own special through the first effect, while the second is
            // set to "none".
            s.Xiaoguo1.Special = d.Number;
            s.Xiaoguo2.Special = "none";
            sc.skill_config.push_back(s);
            ++n;
        }
        QualityData qd;
        // Must equal the Quality given to every skill above.
        qd.Number = "q";
        qd.Strength = 1;
        sc.quality_config.push_back(qd);
        const std::pair<const char*, float> buffs[] = {{"attup2", 5},  {"speedup1", 0.2f}, {"shuxing1", 0.1f},
                                                       {"shuxing2", 2}, {"hujia", 3},       {"fushi", 0.1f},
                                                       {"shouhu", 0.05f}, {"hpup1", 0.1f}};
        // Restarts the count so that the buffs are named bf0 to bf7, the names used by the AddBuff
        // loop below.
        n = 0;
        for (const auto& [type, v] : buffs) {
            BuffData b;
            b.Number = "bf" + std::to_string(n++);
            b.Type = type;
            b.Time = 1000;
            b.Level = 1;
            // Fills all six keys with one value, so a buff type finds a number under whichever of
            // them it reads: speedup1 has 0.2 under "1" to "6".
            for (const char* k : {"1", "2", "3", "4", "5", "6"}) b.Float[k] = v;
            sc.buff_config.push_back(b);
        }
        RoleProperty& rec = records.emplace_back();
        rec.name = "bench";
        rec.level = 10;
        for (const char* k : {"Strength", "Agility", "Intellect", "Lucky"}) rec.propertys[k] = 10;
        rec.propertys["Health"] = 200;
        rec.propertys["Speed"] = 30;
        rec.propertys["Att"] = 10;
        rec.propertys["Armor"] = 3;
        // The role itself carries sk0 to sk5; the gear below adds the rest.
        for (int i = 0; i < 6; ++i) rec.skills.push_back("sk" + std::to_string(i));
        EquipList worn;
        for (int i = 0; i < 5; ++i) {
            EquipProperty& p = pieces.emplace_back();
            p.number = "e" + std::to_string(i);
            for (const char* k : {"Strength", "Att", "Armor", "Health", "Speed", "Crit_rate"}) p.propertys[k] = 2;
            p.attachpropertys["Agility"] = 1;
            // Pieces 0 to 3 bring sk6 to sk9, which makes ten skills in total with none repeated.
            // The fifth piece has only stats.
            if (i < 4) p.skills.push_back("sk" + std::to_string(6 + i));
            worn.push_back(&p);
        }
        role = std::make_shared<Enemy>(rec, worn);
        role->RoleIndex = 1;
        role->Camp = Camp::enemy;
        // The same role is entered in both sets under key 1, matching its RoleIndex.
        sets.Roles.Set(1, role);
        sets.Enemys.Set(1, role);
        // Publishes the address of a member, so this object must stay where it is; the static in
        // TheScene ensures that.
        RosterSets::SetCurrent(&sets);
        for (int i = 0; i < 8; ++i) role->BuffControl->AddBuff("bf" + std::to_string(i), role, nullptr);
        // Set last, so the maximum is asked for with gear and buffs already in place, and the role
        // stands at three quarters of its health.
        role->SetCurHp(role->GetMaxHp() * 0.75f);
    }
};

Scene& TheScene() {
    // Built by the first benchmark that asks for it, not during registration, so the global tables
    // it fills have been initialised by then.
    static Scene scene;
    return scene;
}

using Getter = float (*)(BaseRole&);
// Captureless lambdas convert to plain function pointers, so each row costs one indirect call. The
// row's position is the benchmark argument, and its name serves as the label.
const std::pair<const char*, Getter> kGetters[] = {
    {"GetStrength", [](BaseRole& r) { return r.GetStrength(); }},
    {"GetAgility", [](BaseRole& r) { return r.GetAgility(); }},
    {"GetIntellect", [](BaseRole& r) { return r.GetIntellect(); }},
    {"GetLucky", [](BaseRole& r) { return r.GetLucky(); }},
    {"GetHealth", [](BaseRole& r) { return r.GetHealth(); }},
    {"GetMana", [](BaseRole& r) { return r.GetMana(); }},
    {"GetMaxHp", [](BaseRole& r) { return r.GetMaxHp(); }},
    {"GetMaxMp", [](BaseRole& r) { return r.GetMaxMp(); }},
    {"GetShield", [](BaseRole& r) { return r.GetShield(); }},
    {"GetCurHealth_regeneration", [](BaseRole& r) { return r.GetCurHealth_regeneration(); }},
    {"GetCurMana_regeneration", [](BaseRole& r) { return r.GetCurMana_regeneration(); }},
    {"GetCurSpeed", [](BaseRole& r) { return r.GetCurSpeed(); }},
    {"GetCurAtt", [](BaseRole& r) { return r.GetCurAtt(); }},
    {"GetCurArmor", [](BaseRole& r) { return r.GetCurArmor(); }},
    {"GetCurDodge", [](BaseRole& r) { return r.GetCurDodge(); }},
    {"GetCurPhysical_res", [](BaseRole& r) { return r.GetCurPhysical_res(); }},
    {"GetCurMagic_res", [](BaseRole& r) { return r.GetCurMagic_res(); }},
    {"GetDamage_res", [](BaseRole& r) { return r.GetDamage_res(); }},
    {"GetCrit_rate", [](BaseRole& r) { return r.GetCrit_rate(); }},
    {"GetCrit_damage", [](BaseRole& r) { return r.GetCrit_damage(); }},
    {"GetCrit_rate2", [](BaseRole& r) { return r.GetCrit_rate2(); }},
    {"GetCrit_damage2", [](BaseRole& r) { return r.GetCrit_damage2(); }},
    {"GetLife_steal", [](BaseRole& r) { return r.GetLife_steal(); }},
};

void BM_Getter(benchmark::State& state) {
    BaseRole& r = *TheScene().role;
    // Fetched before the loop, so the table lookup is not part of the measured time.
    const Getter get = kGetters[state.range(0)].second;
    for (auto _ : state) benchmark::DoNotOptimize(get(r));
    state.SetLabel(kGetters[state.range(0)].first);
}

// The whole getter set of one combatant, once per iteration.
void BM_AllGetters(benchmark::State& state) {
    // One iteration makes 23 getter calls, so the reported time is for the whole set, not for one
    // getter.
    BaseRole& r = *TheScene().role;
    for (auto _ : state)
        for (const auto& g : kGetters) benchmark::DoNotOptimize(g.second(r));
}

// Uses the size of the table, so a new row in kGetters gets its own benchmark without changes
// here. The fixed iteration count overrides the library's own choice.
void RegisterAll() {
    for (int i = 0; i < static_cast<int>(std::size(kGetters)); ++i)
        benchmark::RegisterBenchmark((std::string("BM_Getter/") + kGetters[i].first).c_str(), BM_Getter)
            ->Arg(i)
            ->Iterations(10000);
    benchmark::RegisterBenchmark("BM_AllGetters", BM_AllGetters)->Iterations(10000);
}

// The comma expression runs the registration while globals are initialised, before main starts the
// benchmarks, and then yields 0. It must stay below kGetters, since globals in one source file are
// initialised from top to bottom.
const int kRegistered = (RegisterAll(), 0);

}  // namespace
