/*
 * Builds a table of board positions from the configuration rows and answers lookups by position
 * number. Init has to run before Find can return a row; until then, and for an unknown number,
 * Find gives nullptr.
 */
#include "combat/SkillMgr.h"

#include "core/config/JsonDataMgr.h"

const std::vector<int>* PosProperty::Ring(int number) const {
    switch (number) {
        case 1: return &fanwei1;
        case 2: return &fanwei2;
        case 3: return &fanwei3;
        case 4: return &fanwei4;
        default: return nullptr;
    }
}

SkillMgr* SkillMgr::GetMe() {
    static SkillMgr me;
    return &me;
}

void SkillMgr::Init() {
    if (PosProperties) return;
    PosProperties = std::make_unique<std::map<int, PosProperty>>();
    for (const PosData& row : JsonDataMgr::SkillConfig.pos_config) {
        PosProperty& p = (*PosProperties)[row.Number];
        // Clears the entry first, so a repeated Number replaces the earlier row instead of
        // appending to its rings.
        p = PosProperty{};
        p.wofang = {row.c1, row.c2, row.c3, row.c4, row.c5, row.c6, row.c7, row.c8};
        p.difang = {row.f1, row.f2, row.f3, row.f4, row.f5, row.f6, row.f7, row.f8, row.f9};
        auto add = [](const OrderedMap<std::string, int>& round, std::initializer_list<std::vector<int>*> into) {
            for (const auto& entry : round)
                if (entry.second != 0)
                    for (auto* list : into) list->push_back(entry.second);
        };
        // Rings are cumulative and drop zeros: round1 values 2, 5 and round2 values 0, 7 give
        // fanwei1 2, 5 and fanwei2 2, 5, 7.
        add(row.round1, {&p.fanwei1, &p.fanwei2, &p.fanwei3, &p.fanwei4});
        add(row.round2, {&p.fanwei2, &p.fanwei3, &p.fanwei4});
        add(row.round3, {&p.fanwei3, &p.fanwei4});
        add(row.round4, {&p.fanwei4});
    }
}

const PosProperty* SkillMgr::Find(int number) const {
    if (!PosProperties) return nullptr;
    auto it = PosProperties->find(number);
    return it == PosProperties->end() ? nullptr : &it->second;
}
