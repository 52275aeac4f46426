// One physical and one magic damage resolution between two combatants that
// each carry 10 specials (5 from cards, 5 from equipment) and 8 buffs.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/Enemy.h"
#include "combat/Hero.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Fills the static config tables with made-up rows, then builds an attacker and a victim that
// refer to those rows by their numbers. The order matters: rows first, then combatants, then
// buffs, then full health.
struct Scene {
    RosterSets sets;
    // Deques, because emplace_back leaves existing elements where they are. The combatants are
    // built on these records, and the worn lists hold plain pointers to the pieces, so a growing
    // vector would leave them dangling.
    std::deque<RoleProperty> records;
    std::deque<EquipProperty> pieces;
    std::shared_ptr<Hero> attacker;
    std::shared_ptr<Enemy> victim;

    Scene() {
        engine::Log::SetQuiet(true);
        // A fixed seed makes the random rolls follow the same sequence in each run, which keeps
        // results comparable.
        engine::Random::InitState(7);
        auto& sc = JsonDataMgr::SkillConfig;
        auto& q = JsonDataMgr::RoleConfig.quality_config;
        q.Strength.Health = 5;
        q.Strength.Att = 1;
        q.Strength.Armor = 0.2f;
        q.Strength.Physical_res = 0.01f;
        q.Agility.Dodge = 0.01f;
        q.Intellect.Magic_res = 0.01f;
        // The order decides who carries what: the first five become sk0 to sk4, which Make puts in
        // the record's own skills, and the last five sk5 to sk9, which go on the worn pieces.
        const std::pair<const char*, std::vector<std::pair<std::string, float>>> specials[] = {
            {"shuxing2", {{"1", 3}, {"2", 2}, {"3", 1}, {"4", 1}}},
            {"shuxing1", {{"1", 0.1f}, {"2", 0.1f}, {"3", 0.1f}, {"4", 0}}},
            {"hujia", {{"1", 5}}},
            {"kuangbao2", {{"1", 0.1f}, {"2", 5}}},
            {"wukang", {{"1", 0.05f}}},
            {"shuxing4", {{"1", 1}, {"2", 0.1f}, {"3", 0.5f}, {"4", 0.2f}, {"5", 0.3f}, {"6", 1}}},
            {"gongji", {{"1", 4}}},
            {"mokang2", {{"1", 0.05f}, {"2", 0.01f}}},
            {"shanbi", {{"1", 0.02f}, {"2", 0.01f}}},
            {"baoji2", {{"1", 0.5f}}},
        };
        int n = 0;
        for (const auto& [type, floats] : specials) {
            // Each special is wrapped in one skill row that names it as its first effect and
            // "none" as its second, so sk3 leads to sp3, of type "kuangbao2".
            SpecialData d;
            d.Number = "sp" + std::to_string(n);
            d.Type = type;
            for (const auto& [k, v] : floats) d.Float[k] = v;
            sc.special_config.push_back(d);
            SkillData s;
            s.Number = "sk" + std::to_string(n);
            s.Quality = "q";
            s.Animator = s.Animator2 = "none";
            s.Xiaoguo1.Special = d.Number;
            s.Xiaoguo2.Special = "none";
            sc.skill_config.push_back(s);
            ++n;
        }
        // The row that the skills above refer to by their Quality "q".
        QualityData qd;
        qd.Number = "q";
        qd.Strength = 1;
        sc.quality_config.push_back(qd);
        const std::pair<const char*, float> buffs[] = {{"attup2", 5},  {"speedup1", 0.2f}, {"shuxing1", 0.1f},
                                                       {"shuxing2", 2}, {"hujia", 3},       {"fushi", 0.1f},
                                                       {"shouhu", 0.05f}, {"hpup1", 0.1f}};
        n = 0;
        for (const auto& [type, v] : buffs) {
            BuffData b;
            b.Number = "bf" + std::to_string(n++);
            b.Type = type;
            // A duration this long keeps the buffs from running out while the benchmark repeats.
            b.Time = 1e9f;
            b.Level = 1;
            b.Texiao = b.Texiao2 = "none";
            // The same value goes under all six keys, so a buff type finds it whichever of them it
            // reads.
            for (const char* k : {"1", "2", "3", "4", "5", "6"}) b.Float[k] = v;
            sc.buff_config.push_back(b);
        }
        // The row numbers are the keys that BM_Physical and BM_Magic pass on to OnDamage.
        for (const char* type : {"physical", "magic"}) {
            DamageData d;
            d.Number = type;
            d.Damage1.animator = "hit";
            d.Damage1.Damage_type = type;
            d.Damage1.Damage_base = 20;
            d.Damage1.att_per = 1;
            d.Damage1.Strength_per = 0.5f;
            d.Damage1.Extra_quality = "none";
            sc.damage_config.push_back(d);
        }
        attacker = Make<Hero>(1, Camp::hero);
        victim = Make<Enemy>(2, Camp::enemy);
        // Makes this roster the current one before any buff is added or damage dealt. It is held
        // by pointer, which stays valid because the scene is a static.
        RosterSets::SetCurrent(&sets);
        for (BaseRole* r : {static_cast<BaseRole*>(attacker.get()), static_cast<BaseRole*>(victim.get())}) {
            // Both combatants get bf0 to bf7 with the attacker as the source, so the attacker
            // buffs itself too.
            for (int i = 0; i < 8; ++i) r->BuffControl->AddBuff("bf" + std::to_string(i), attacker, nullptr);
            // Comes after the buffs, so a maximum they have changed is the one that gets filled.
            r->SetCurHp(r->GetMaxHp());
        }
    }

    // Builds a combatant from a fresh record and five worn pieces, then enters it under its index
    // in the roster and in the set of its camp. The index also goes into the names, giving pieces
    // e10 to e14 for the attacker and e20 to e24 for the victim.
    template <class T>
    std::shared_ptr<T> Make(int index, Camp camp) {
        RoleProperty& rec = records.emplace_back();
        rec.name = "bench" + std::to_string(index);
        rec.level = 10;
        for (const char* k : {"Strength", "Agility", "Intellect", "Lucky"}) rec.propertys[k] = 10;
        rec.propertys["Health"] = 500;
        rec.propertys["Att"] = 10;
        rec.propertys["Armor"] = 3;
        rec.propertys["Crit_rate"] = 0.2f;
        rec.propertys["Crit_rate2"] = 0.2f;
        rec.propertys["Life_steal"] = 0.1f;
        for (int i = 0; i < 5; ++i) rec.skills.push_back("sk" + std::to_string(i));
        EquipList worn;
        for (int i = 0; i < 5; ++i) {
            EquipProperty& p = pieces.emplace_back();
            p.number = "e" + std::to_string(index) + std::to_string(i);
            for (const char* k : {"Strength", "Att", "Armor", "Health"}) p.propertys[k] = 2;
            p.skills.push_back("sk" + std::to_string(5 + i));
            worn.push_back(&p);
        }
        auto r = std::make_shared<T>(rec, worn);
        r->RoleIndex = index;
        r->Camp = camp;
        sets.Roles.Set(index, r);
        (camp == Camp::hero ? sets.Heroes : sets.Enemys).Set(index, r);
        return r;
    }
};

Scene& TheScene() {
    // Built on the first call and shared by both benchmarks, so the table rows are added just once
    // and setup stays outside the timed loop.
    static Scene scene;
    return scene;
}

void Resolve(benchmark::State& state, const char* key) {
    Scene& s = TheScene();
    // One record serves all iterations, which leaves its construction out of the measured time.
    StateData record(s.attacker, s.victim);
    for (auto _ : state) {
        float d = s.victim->OnDamage(s.attacker.get(), key, &record, 0, 1, true, 0);
        // Keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(d);
    }
}

void BM_Physical(benchmark::State& state) { Resolve(state, "physical"); }
void BM_Magic(benchmark::State& state) { Resolve(state, "magic"); }

}  // namespace

BENCHMARK(BM_Physical);
BENCHMARK(BM_Magic);
