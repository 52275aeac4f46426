// Candidate sets, target choice and the recipients of one attack or cast.
#include "combat/BaseRole.h"
#include "combat/SkillMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

RoleList ListOf(const RoleSet* set) { return set ? set->Values() : RoleList{}; }

float HpShare(BaseRole& r) { return r.GetCurHp() / r.GetMaxHp(); }
float MpShare(BaseRole& r) { return r.GetCurMp() / r.GetMaxMp(); }

// Walks the set and lets a member replace the pick only when `better` holds
// strictly, so the first member wins every tie.
template <class Value, class Better>
std::shared_ptr<BaseRole> Pick(const RoleList& roles, Value value, Better better) {
    std::shared_ptr<BaseRole> pick = roles.front();
    float best = value(*pick);
    for (size_t i = 1; i < roles.size(); ++i) {
        float v = value(*roles[i]);
        if (better(v, best)) {
            best = v;
            pick = roles[i];
        }
    }
    return pick;
}

std::shared_ptr<BaseRole> AtPos(const RoleList& roles, int pos) {
    for (const auto& r : roles)
        if (r->Pos == pos) return r;
    return nullptr;
}

}  // namespace

RoleList BaseRole::GetFriendsNotMe() {
    RoleList out;
    if (RoleSet* f = GetFriends())
        f->ForEach([&](int key, const std::shared_ptr<BaseRole>& r) {
            if (key != RoleIndex) out.push_back(r);
        });
    return out;
}

RoleList BaseRole::GetTargetsMe() { return {shared_from_this()}; }

RoleList BaseRole::GetTargetsByType(const std::string& type) {
    if (type == "all"sv) {
        RosterSets* r = RosterSets::Current();
        return ListOf(r ? &r->Roles : nullptr);
    }
    if (type == "enemy"sv) return ListOf(GetEnemys());
    if (type == "friend"sv) return ListOf(GetFriends());
    if (type == "self"sv) return GetTargetsMe();
    if (type == "friend1"sv) return GetFriendsNotMe();
    return {};
}

std::shared_ptr<BaseRole> BaseRole::GetAttTarget(const Target& config) {
    if (config.Target_type == "self"sv) return shared_from_this();
    const std::string word =
        CardSpecials().Isxinyan() || EquipSpecials().Isxinyan() ? std::string("weak1") : config.Target_initial;
    const std::string& t = config.Target_type;
    RoleList set;
    if (t == "all"sv)
        set = config.Target_moren == "friend"sv ? ListOf(GetFriends()) : ListOf(GetEnemys());
    else if (t == "enemy"sv)
        set = ListOf(GetEnemys());
    else if (t == "friend"sv)
        set = ListOf(GetFriends());
    else if (t == "friend1"sv)
        set = GetFriendsNotMe();
    else
        return nullptr;
    return GetTargetByType(set, word);
}

std::shared_ptr<BaseRole> BaseRole::GetTargetByType(const RoleList& roles, const std::string& type) {
    if (roles.empty()) return nullptr;
    auto lower = [](float a, float b) { return a < b; };
    auto higher = [](float a, float b) { return a > b; };
    if (type == "weak"sv) return Pick(roles, HpShare, lower);
    if (type == "strong"sv) return Pick(roles, HpShare, higher);
    if (type == "weak1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurHp(); }, lower);
    if (type == "strong1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurHp(); }, higher);
    if (type == "mana3"sv) return Pick(roles, MpShare, lower);
    if (type == "mana2"sv) return Pick(roles, MpShare, higher);
    if (type == "mana1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurMp(); }, lower);
    if (type == "mana"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurMp(); }, higher);
    if (type == "random"sv) return roles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(roles.size())))];
    if (type == "close"sv || type == "far"sv) {
        const PosProperty* row = SkillMgr::GetMe()->Find(Pos);
        if (!row) return roles.front();
        if (type == "close"sv) {
            for (int p : row->difang)
                if (auto r = AtPos(roles, p)) return r;
        } else {
            for (auto it = row->difang.rbegin(); it != row->difang.rend(); ++it)
                if (auto r = AtPos(roles, *it)) return r;
        }
        return roles.front();
    }
    return roles.front();
}

std::shared_ptr<BaseRole> BaseRole::GetTargetByTypeNotMe(const RoleList& rs, const std::string& type,
                                                         const BaseRole* r) {
    if (rs.empty()) return nullptr;
    RoleList rest;
    rest.reserve(rs.size());
    for (const auto& m : rs)
        if (!r || m->RoleIndex != r->RoleIndex) rest.push_back(m);
    if (rest.empty()) return nullptr;
    return GetTargetByType(rest, type);
}

std::optional<RoleList> BaseRole::GetTargetsNoTarget(const RoleList& rs, const BaseRole* target) {
    if (rs.empty()) return std::nullopt;
    RoleList out;
    for (const auto& m : rs)
        if (!target || m->RoleIndex != target->RoleIndex) out.push_back(m);
    return out;
}

bool BaseRole::CanUseTarget(const Target& config, const BaseRole* role) {
    if (!role) return false;
    const std::string& t = config.Target_type;
    if (t == "self"sv) return role->RoleIndex == RoleIndex;
    if (t != "all"sv && t != "enemy"sv && t != "friend"sv && t != "friend1"sv) return false;
    for (const auto& m : GetTargetsByType(t))
        if (m->RoleIndex == role->RoleIndex) return true;
    return false;
}

std::string BaseRole::GetBuzhuo() const {
    auto fight = CombatViews::Fight();
    if (fight && fight->IsChallenge()) return buzhuo;
    const auto& g = FileMgr::GameData;
    if (g && g->CurGameRoundData) return g->CurGameRoundData->buzhuo;
    return "none";
}

RoleList BaseRole::OnAttackingTargets(const Target& config, const SkillData& skillData,
                                      const std::shared_ptr<BaseRole>& target, bool isHeroPos) {
    const std::string& t = config.Target_type;
    if (t == "self"sv) return {shared_from_this()};
    std::optional<RoleList> set;
    if (t == "all"sv || t == "enemy"sv || t == "friend"sv || t == "friend1"sv) set = GetTargetsByType(t);

    if (skillData.Target.Special_target == "friend"sv) {
        const std::string captured = GetBuzhuo();
        if (!captured.empty() && captured != "none"sv && isHeroPos) return {shared_from_this()};
        return {target};
    }

    const std::string& scope = config.Target_scope;
    if (scope == "single"sv) return {target};
    if (scope == "all"sv) {
        if (!set) return {};
        RoleList out{target};
        for (const auto& m : *set)
            if (!target || m->RoleIndex != target->RoleIndex) out.push_back(m);
        return out;
    }
    if (scope == "chain"sv || scope == "random"sv || scope == "chain1"sv) {
        if (config.Number < 1) return {};
        if (!set) return {target};
        RoleList out;
        std::shared_ptr<BaseRole> next = target;
        RoleList pool = *set;
        while (static_cast<int>(out.size()) < config.Number) {
            out.push_back(next);
            if (static_cast<int>(out.size()) >= config.Number) break;
            if (scope == "chain1"sv) {
                RoleList rest;
                for (const auto& m : pool)
                    if (!next || m->RoleIndex != next->RoleIndex) rest.push_back(m);
                pool = std::move(rest);
                if (pool.empty()) break;
            }
            next = GetTargetByTypeNotMe(pool, config.Target_initial2, next.get());
            if (!next) break;
        }
        return out;
    }
    if (scope == "area"sv) {
        if (!set || !target) return {};
        const PosProperty* row = SkillMgr::GetMe()->Find(target->Pos);
        const std::vector<int>* ring = row ? row->Ring(config.Number) : nullptr;
        if (!ring) return {};
        RoleList out{target};
        for (const auto& m : *set)
            for (int p : *ring)
                if (m->Pos == p) {
                    out.push_back(m);
                    break;
                }
        return out;
    }
    return {target};
}
