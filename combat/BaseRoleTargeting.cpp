// Candidate sets, target choice and the recipients of one attack or cast.
#include <array>
#include <optional>

#include "combat/BaseRole.h"
#include "combat/SkillMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

// A missing set counts as an empty one, so callers can walk the result without a check.
RoleList ListOf(const RoleSet* set) { return set ? set->Values() : RoleList{}; }

float HpShare(BaseRole& r) { return r.GetCurHp() / r.GetMaxHp(); }
float MpShare(BaseRole& r) { return r.GetCurMp() / r.GetMaxMp(); }

// The members of a list or a set, in its order, as plain pointers: a pick
// only reads them, so it needs no list of shared owners (a dozen members
// stay off the heap).
class Members {
public:
    // The pointers own nothing: the list or set must outlive this object and keep its members
    // meanwhile.
    explicit Members(const RoleList& roles) {
        for (const auto& r : roles) Add(r.get());
    }
    // The set's members, but the one under `skip` when there is one.
    Members(const RoleSet& set, std::optional<int> skip) {
        set.ForEach([&](int key, const std::shared_ptr<BaseRole>& r) {
            // An empty optional is unequal to every int, so without a skip key all members are
            // added.
            if (key != skip) Add(r.get());
        });
    }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    // Once the members have spilled over, big_ holds all of them, so one test picks the right
    // storage for every index.
    BaseRole* operator[](size_t i) const { return big_.empty() ? small_[i] : big_[i]; }

private:
    void Add(BaseRole* r) {
        if (big_.empty() && n_ < small_.size()) {
            small_[n_++] = r;
            return;
        }
        // The 17th member moves the walk to the heap: the first 16 are copied over, so the order
        // stays unbroken.
        if (big_.empty()) big_.assign(small_.begin(), small_.end());
        big_.push_back(r);
        ++n_;
    }
    std::array<BaseRole*, 16> small_{};
    std::vector<BaseRole*> big_;
    size_t n_ = 0;
};

// Walks the members and lets one replace the pick only when `better` holds
// strictly, so the first member wins every tie.
template <class Value, class Better>
BaseRole* Pick(const Members& roles, Value value, Better better) {
    // Needs at least one member; PickByType returns before this for an empty list.
    BaseRole* pick = roles[0];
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

// Returns the first member standing at the position, or null when it holds none of them.
BaseRole* AtPos(const Members& roles, int pos) {
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i]->Pos == pos) return roles[i];
    return nullptr;
}

// The member that the selection word `type` picks, seen from board position
// `from` (for "close" and "far").
BaseRole* PickByType(const Members& roles, const std::string& type, int from) {
    if (roles.empty()) return nullptr;
    auto lower = [](float a, float b) { return a < b; };
    auto higher = [](float a, float b) { return a > b; };
    // The plain words compare shares, those ending in 1 absolute HP. Between 300 of 1000 and 200
    // of 400, "weak" takes the first (0.3 against 0.5) and "weak1" the second.
    if (type == "weak"sv) return Pick(roles, HpShare, lower);
    if (type == "strong"sv) return Pick(roles, HpShare, higher);
    if (type == "weak1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurHp(); }, lower);
    if (type == "strong1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurHp(); }, higher);
    // The mana words do not follow that pattern: mana3 and mana2 are lowest and highest share,
    // mana1 and mana lowest and highest amount.
    if (type == "mana3"sv) return Pick(roles, MpShare, lower);
    if (type == "mana2"sv) return Pick(roles, MpShare, higher);
    if (type == "mana1"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurMp(); }, lower);
    if (type == "mana"sv) return Pick(roles, [](BaseRole& r) { return r.GetCurMp(); }, higher);
    if (type == "random"sv) return roles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(roles.size())))];
    if (type == "close"sv || type == "far"sv) {
        // No distance is computed: the order of the row's positions decides, read forwards for
        // "close" and backwards for "far". With positions 4, 5, 6 and members at 5 and 6, "close"
        // gives 5 and "far" gives 6.
        const PosProperty* row = SkillMgr::GetMe()->Find(from);
        if (!row) return roles[0];
        if (type == "close"sv) {
            for (int p : row->difang)
                if (auto* r = AtPos(roles, p)) return r;
        } else {
            for (auto it = row->difang.rbegin(); it != row->difang.rend(); ++it)
                if (auto* r = AtPos(roles, *it)) return r;
        }
        // No member stands on a listed position, so the first one is taken rather than none.
        return roles[0];
    }
    // An unknown word also takes the first member, so a non-empty list always gives a pick.
    return roles[0];
}

// Turns the plain pick back into an owner. This works because the lists and sets hold the
// combatants by shared_ptr.
std::shared_ptr<BaseRole> Shared(BaseRole* r) { return r ? r->shared_from_this() : nullptr; }

// A named string lets GetAttTarget bind a reference to either word without a copy.
const std::string kWeak1 = "weak1";

}  // namespace

RoleList BaseRole::GetFriendsNotMe() {
    RoleList out;
    if (RoleSet* f = GetFriends())
        f->ForEach([&](int key, const std::shared_ptr<BaseRole>& r) {
            // The sets are keyed by RoleIndex, so comparing the key is enough to leave this
            // combatant out.
            if (key != RoleIndex) out.push_back(r);
        });
    return out;
}

RoleList BaseRole::GetTargetsMe() { return {shared_from_this()}; }

// Unlike GetAttTarget, "all" here means the whole current roster, both sides. An unknown word or a
// missing set gives an empty list.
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

// Picks the first target of an attack or cast. The result is null for an unknown target type, a
// missing set or a set with nobody left after the skip.
std::shared_ptr<BaseRole> BaseRole::GetAttTarget(const Target& config) {
    if (config.Target_type == "self"sv) return shared_from_this();
    // The xinyan special on a card or piece replaces the configured word, so the lowest absolute
    // HP is picked; the set to pick from stays the configured one.
    const std::string& word = CardSpecials().Isxinyan() || EquipSpecials().Isxinyan() ? kWeak1 : config.Target_initial;
    const std::string& t = config.Target_type;
    const RoleSet* set = nullptr;
    std::optional<int> skip;
    // For "all" only one side is searched: friends when Target_moren says so, otherwise enemies.
    if (t == "all"sv)
        set = config.Target_moren == "friend"sv ? GetFriends() : GetEnemys();
    else if (t == "enemy"sv)
        set = GetEnemys();
    else if (t == "friend"sv)
        set = GetFriends();
    else if (t == "friend1"sv) {
        set = GetFriends();
        skip = RoleIndex;
    } else
        return nullptr;
    if (!set) return nullptr;
    return Shared(PickByType(Members(*set, skip), word, Pos));
}

std::shared_ptr<BaseRole> BaseRole::GetTargetByType(const RoleList& roles, const std::string& type) {
    return Shared(PickByType(Members(roles), type, Pos));
}

// Members are compared by RoleIndex, and a null r leaves nobody out. If r was the only candidate
// the result is null, which ends the chain in OnAttackingTargets.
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

// Two kinds of nothing: an empty input gives nullopt, while a list holding only the target gives
// an empty list.
std::optional<RoleList> BaseRole::GetTargetsNoTarget(const RoleList& rs, const BaseRole* target) {
    if (rs.empty()) return std::nullopt;
    RoleList out;
    for (const auto& m : rs)
        if (!target || m->RoleIndex != target->RoleIndex) out.push_back(m);
    return out;
}

// Checks membership in the set the target type names. For "all" that is the whole roster, wider
// than the one side GetAttTarget picks from.
bool BaseRole::CanUseTarget(const Target& config, const BaseRole* role) {
    if (!role) return false;
    const std::string& t = config.Target_type;
    if (t == "self"sv) return role->RoleIndex == RoleIndex;
    const RoleSet* set = nullptr;
    std::optional<int> skip;
    if (t == "all"sv) {
        RosterSets* r = RosterSets::Current();
        set = r ? &r->Roles : nullptr;
    } else if (t == "enemy"sv) {
        set = GetEnemys();
    } else if (t == "friend"sv) {
        set = GetFriends();
    } else if (t == "friend1"sv) {
        set = GetFriends();
        skip = RoleIndex;
    } else {
        return false;
    }
    if (!set) return false;
    bool found = false;
    set->ForEach([&](int key, const std::shared_ptr<BaseRole>& m) {
        // The callback cannot stop ForEach, so the flag just spares the comparisons after a match.
        if (!found && key != skip && m->RoleIndex == role->RoleIndex) found = true;
    });
    return found;
}

// A challenge fight reads this combatant's own field; otherwise the word comes from the saved
// round. Without a round it is "none", which OnAttackingTargets treats like an empty string.
std::string BaseRole::GetBuzhuo() const {
    auto fight = CombatViews::Fight();
    if (fight && fight->IsChallenge()) return buzhuo;
    const auto& g = FileMgr::GameData;
    if (g && g->CurGameRoundData) return g->CurGameRoundData->buzhuo;
    return "none";
}

RoleList BaseRole::OnAttackingTargets(const Target& config, const SkillData& skillData,
                                      const std::shared_ptr<BaseRole>& target, bool isHeroPos) {
    RoleList out;
    OnAttackingTargets(config, skillData, target, isHeroPos, out);
    return out;
}

// Fills out with the recipients, the chosen target first where there is one. Some scopes list the
// target without a null check, so a null target can end up as an entry.
void BaseRole::OnAttackingTargets(const Target& config, const SkillData& skillData,
                                  const std::shared_ptr<BaseRole>& target, bool isHeroPos, RoleList& out) {
    // Since target is a reference, it must not refer to an element of out, or this would destroy
    // it.
    out.clear();
    const std::string& t = config.Target_type;
    if (t == "self"sv) {
        out.push_back(shared_from_this());
        return;
    }
    // The candidate set, listed only by the scopes that walk it (nothing in
    // between changes the sets).
    const bool hasSet = t == "all"sv || t == "enemy"sv || t == "friend"sv || t == "friend1"sv;

    // Decided before the scope, so such a skill has exactly one recipient whatever its scope says.
    if (skillData.Target.Special_target == "friend"sv) {
        const std::string captured = GetBuzhuo();
        out.push_back(!captured.empty() && captured != "none"sv && isHeroPos ? shared_from_this() : target);
        return;
    }

    const std::string& scope = config.Target_scope;
    if (scope == "single"sv) {
        out.push_back(target);
        return;
    }
    if (scope == "all"sv) {
        if (!hasSet) return;
        // The target leads and the rest keep the set's order: target 2 in a set of 1, 2, 3 gives
        // 2, 1, 3.
        out.push_back(target);
        for (const auto& m : GetTargetsByType(t))
            if (!target || m->RoleIndex != target->RoleIndex) out.push_back(m);
        return;
    }
    // "chain" and "random" leave out only the previous recipient, so they can return to earlier
    // ones; "chain1" never repeats. Picking the weakest of A, B, C in rising HP with Number 4
    // gives A, B, A, B for "chain", but A, B, C for "chain1".
    if (scope == "chain"sv || scope == "random"sv || scope == "chain1"sv) {
        if (config.Number < 1) return;
        if (!hasSet) {
            out.push_back(target);
            return;
        }
        std::shared_ptr<BaseRole> next = target;
        RoleList pool = GetTargetsByType(t);
        while (static_cast<int>(out.size()) < config.Number) {
            out.push_back(next);
            // Leaves before another pick is made, so no random draw is spent on a recipient that
            // would not be used.
            if (static_cast<int>(out.size()) >= config.Number) break;
            if (scope == "chain1"sv) {
                RoleList rest;
                for (const auto& m : pool)
                    if (!next || m->RoleIndex != next->RoleIndex) rest.push_back(m);
                // Shrinks the pool for the rest of the chain, so it ends early once everyone has
                // been listed.
                pool = std::move(rest);
                if (pool.empty()) break;
            }
            // Later picks use the second selection word. "close" and "far" are still seen from
            // this combatant's position, not from the previous recipient's.
            next = GetTargetByTypeNotMe(pool, config.Target_initial2, next.get());
            if (!next) break;
        }
        return;
    }
    // The ring is looked up around the target's position, not the caster's; an unknown position or
    // ring number gives no recipients at all.
    if (scope == "area"sv) {
        if (!hasSet || !target) return;
        const PosProperty* row = SkillMgr::GetMe()->Find(target->Pos);
        const std::vector<int>* ring = row ? row->Ring(config.Number) : nullptr;
        if (!ring) return;
        out.push_back(target);
        // The target is not filtered out here, so the ring must not contain its own position. The
        // break adds a member once even if the ring repeats a position.
        for (const auto& m : GetTargetsByType(t))
            for (int p : *ring)
                if (m->Pos == p) {
                    out.push_back(m);
                    break;
                }
        return;
    }
    // An unknown scope word acts like "single".
    out.push_back(target);
}
