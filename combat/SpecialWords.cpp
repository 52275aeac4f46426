/*
 * Holds the table that maps a special's type word to the BaseSpecial fields it fills, the flag it
 * sets and the Float keys read later, and offers a lookup by word and a list of the keys a word
 * uses. The table and its index are built on first use and then stay unchanged, so the references
 * and pointers handed out remain valid while the program runs.
 */
#include "combat/SpecialWords.h"

#include <algorithm>
#include <unordered_map>

#include "combat/BaseSpecial.h"

const std::vector<SpecialWord>& SpecialWords() {
    using B = BaseSpecial;
    // Entries follow the member order of SpecialWord: type, amounts, flag, laterKeys,
    // cardListOnly. Left-out members at the end keep their defaults, so an entry that needs a late
    // member must fill the gap, as buff1 does with nullptr and {}. One key may feed several
    // fields: a nandu row with Float "1" at 0.2 puts 0.2 into StrPer, AgiPer and IntPer alike.
    static const std::vector<SpecialWord> words = {
        {"shuxing2", {{"1", &B::Str}, {"2", &B::Agi}, {"3", &B::Int}, {"4", &B::Luck}}},
        {"shuxing1", {{"1", &B::StrPer}, {"2", &B::AgiPer}, {"3", &B::IntPer}, {"4", &B::LuckPer}}},
        {"shuxing3", {{"1", &B::StrPer}, {"2", &B::AgiPer}, {"3", &B::IntPer}, {"4", &B::LuckPer}}, &B::Isshuxing3},
        {"nandu",
         {{"1", &B::StrPer}, {"1", &B::AgiPer}, {"1", &B::IntPer}, {"2", &B::PhyResPer}, {"3", &B::MagResPer},
          {"4", &B::DamageRes}}},
        {"shuxing4",
         {{"1", &B::HpGain}, {"2", &B::ArmorGain}, {"3", &B::AttGain}, {"4", &B::SpdGain}, {"5", &B::AttGain2},
          {"6", &B::MpGain}}},
        {"shengming", {{"1", &B::HpMax}, {"2", &B::HpGain}}},
        {"hpmax", {{"1", &B::HpMaxPer}}},
        {"moli", {{"1", &B::MpMax}, {"2", &B::MpGain}}},
        {"huixue", {{"1", &B::HpRecovery}}},
        {"huimo", {{"1", &B::MpRecovery}}},
        {"shifa1", {{"1", &B::MpReducePer}}},
        {"shifa2", {{"1", &B::MpReduce}}},
        {"gongji", {{"1", &B::Attack}}},
        {"gongji2", {{"1", &B::AttackPer}}},
        {"gongji3", {{"1", &B::Attack}, {"2", &B::AttGain}}},
        {"hujia", {{"1", &B::Armor}}},
        {"hujia2", {{"1", &B::Armor}, {"2", &B::ArmorGain}}},
        {"hujia3", {{"1", &B::ArmorPer}}},
        {"jianci", {{"1", &B::Armor}}, &B::IsJianci},
        {"fangyu", {{"1", &B::Armor}, {"2", &B::DamageRes}, {"3", &B::SpeedPer}}},
        {"sudu", {{"1", &B::Speed}}},
        {"sudu2", {{"1", &B::Speed}, {"2", &B::SpdGain}}},
        {"sudu3", {{"1", &B::SpeedPer}}},
        {"sudu4", {{"1", &B::sudu4}}},
        {"kuangbao5", {{"1", &B::Speed}}},
        {"kuangbao7", {{"1", &B::Speed}}, &B::Isshuxing3},
        {"shanbi", {{"1", &B::Dod}, {"2", &B::DodGain}}},
        {"wukang", {{"1", &B::PhyResPer}}},
        {"wukang2", {{"1", &B::PhyResPer}, {"2", &B::PhyResGain}}},
        {"mokang", {{"1", &B::MagResPer}}},
        {"mokang2", {{"1", &B::MagResPer}, {"2", &B::MagResGain}}},
        {"baoji2", {{"1", &B::CritDamage}}},
        {"cd2", {{"1", &B::cd}}},
        {"cd1", {{"1", &B::cdper}}},
        {"buff1", {{"1", &B::BuffTimePer}}, nullptr, {}, true},
        {"buff2", {{"1", &B::BuffTime}}, nullptr, {}, true},
        {"debuff1", {}, &B::Isdebuff1, {"1"}, true},
        {"jinbi", {{"1", &B::jinbiPer}}},
        {"zhaohuan", {{"1", &B::zhaohuan}}},
        {"zhaohuan2", {{"1", &B::zhaohuanLevel}}},
        {"jiqun", {}, &B::Isjiqun, {"1"}},
        {"xuwu", {}, &B::Isxuwu, {"1"}},
        {"none", {}, &B::Isnone, {"1"}},
        {"siyan", {}, &B::IsSiyan, {"1"}},
        {"p2m", {}, &B::Isp2m, {"1"}},
        {"xinyan", {}, &B::Isxinyan},
        {"momian", {}, &B::Ismomian},
        {"huyou", {}, &B::Ishuyou},
        {"weaponup", {}, &B::Isweaponup, {}, true},
        {"modun", {}, &B::Ismodun},
        {"fanshang", {}, &B::Isfanshang},
        {"fudu", {}, &B::Isfudu},
        {"siwang", {}, &B::Issiwang},
        {"xianji", {}, &B::Isxianji},
        {"zibao", {}, &B::Iszibao},
        // The berserk family: a step of maximum HP lost ("1") and the amounts per step.
        {"kuangbao", {}, nullptr, {"1", "2"}},
        {"kuangbao1", {}, nullptr, {"1", "2"}},
        {"kuangbao2", {}, nullptr, {"1", "2"}},
        {"kuangbao3", {}, nullptr, {"1", "2"}},
        {"kuangbao4", {}, nullptr, {"1", "2", "3"}},
        {"kuangbao6", {}, nullptr, {"1", "2", "3"}},
        // The passives that act outside the fight.
        {"qitu", {}, nullptr, {"1"}},
        {"xingdong", {}, nullptr, {"1"}},
        {"haoyun", {}, nullptr, {"1"}},
        {"tanlan", {}, nullptr, {"1"}},
    };
    return words;
}

const SpecialWord* FindSpecialWord(std::string_view type) {
    // The keys view the table's own words and the values point into the same vector, which holds
    // because that vector is static and const. If a word were listed twice, emplace would keep the
    // first entry.
    static const auto index = [] {
        std::unordered_map<std::string_view, const SpecialWord*> m;
        for (const SpecialWord& w : SpecialWords()) m.emplace(w.type, &w);
        return m;
    }();
    auto it = index.find(type);
    return it == index.end() ? nullptr : it->second;
}

// Joins the keys read at creation with those read later. For nandu the amounts give 1, 1, 1, 2, 3,
// 4 and the result is 1, 2, 3, 4.
std::vector<std::string_view> SpecialFloatKeys(const SpecialWord& word) {
    std::vector<std::string_view> keys;
    // The views refer to the key texts, which in the table are string literals, so the result does
    // not depend on the lifetime of the word passed in.
    for (const auto& [key, amount] : word.amounts) keys.push_back(key);
    for (const char* key : word.laterKeys) keys.push_back(key);
    // unique drops only neighbouring repeats, so the sort must come first. The order is by text: a
    // key 10 would stand before 2.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}
