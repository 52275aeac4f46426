/*
 * Plays fights without a screen, in fixed time steps, and prints one result line per fight and a
 * closing total. Main turns the arguments into Options, Run picks a group and a hero for each
 * fight number, and Play sets up the roster, steps it until a win, a loss or the time limit, and
 * tears it down. The presenter, view and state classes here take the place of the screen and pass
 * ends and hits back to Play. The roster, the game data, the random generator and the presenter
 * are program-wide, so fights must run one after another.
 */
#include "battle/FightSimulator.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <limits>
#include <ostream>

#include "battle/RoleMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Random.h"

namespace {

// A constant step ties the course of a fight to its frame count, not to the speed of the machine.
constexpr float kFrame = 1.0f / 60.0f;

// The fight screen as the headless fight needs it: auto fight on, the ends
// of the fight recorded.
struct SimFight : IFightPresenter {
    // Play polls these two flags before each step; setting one ends its loop.
    bool won = false, lost = false;
    // The roster's end of a won fight, as the fight screen runs it.
    void OnWin() override {
        // A repeated call returns here, so EndFight runs once per fight.
        if (won) return;
        won = true;
        RoleMgr::GetMe()->EndFight();
    }
    void SetStatText(const std::string&, const std::string&) override {}
    bool ShowsStats() const override { return false; }
    void UpdateRoleDesHero() override {}
    void UpdateRoleDesEnemy() override {}
    bool AutoFight() const override { return true; }
    void OnLose() override { lost = true; }
};

struct SimView : IRoleView {
    void SetHpBar(float, float) override {}
    void SetMpBar(float, float) override {}
    void SetSheildBar(float, float) override {}
    void UpdateBuff(const std::vector<std::shared_ptr<BaseBuff>>&) override {}
    bool ShowsBuffs() const override { return false; }
    bool ShowsGauge() const override { return false; }
    void Shutdown() override {}
};

// Plays every queued hit at once and writes it to the log.
struct SimStates : IStateControl {
    BaseRole* role;
    // `hits` and `frame` point into the SimViews that made this object, which must therefore
    // outlive it. `log` is null when no log was asked for; hits are still counted then.
    long* hits;
    const long* frame;
    int base;  // the fight's first RoleIndex: the log numbers combatants from 0 in every fight
    std::vector<std::string>* log;
    std::vector<RoleStateData> queue;
    std::vector<RoleStateData> due;  // the requests of one step, kept between steps with its room
    SimStates(BaseRole* r, long* h, const long* f, int b, std::vector<std::string>* l)
        : role(r), hits(h), frame(f), base(b), log(l) {}
    void AddStateList(RoleStateData request) override { queue.push_back(std::move(request)); }
    bool HasNoWork() const override { return queue.empty(); }
    void Update(float) override {
        if (queue.empty()) return;
        // `due` is empty at this point, so the swap empties `queue` and hands over its requests
        // without copying them. Both vectors keep their capacity for later steps.
        due.swap(queue);
        for (const auto& r : due) {
            if (!r.DamageList) continue;
            for (const auto& hit : *r.DamageList) {
                if (!hit) continue;
                // Only requests of type att count as hits, while the log takes the entries of
                // every type, so the number of log lines can differ from the hit count.
                if (r.Type == StateType::att) ++*hits;
                if (!log) continue;
                // The target is held weakly and may be gone, which prints as -1. With base 15,
                // role index 17 striking index 16 in frame 120 gives "120 hit 2->1 ...".
                auto target = hit->Target.lock();
                char line[160];
                std::snprintf(line, sizeof line, "%ld %s %d->%d kind %d amount %.3f", *frame,
                              r.Type == StateType::dead ? "dead" : "hit", role->RoleIndex - base,
                              target ? target->RoleIndex - base : -1, static_cast<int>(hit->Type),
                              static_cast<double>(hit->Damage));
                log->push_back(line);
            }
        }
        // Must be emptied before the next swap, or the requests already played would return to
        // `queue` and be played again.
        due.clear();
    }
};

struct SimViews : IRoleViewFactory {
    long hits = 0;
    long frame = 0;
    int base = 0;
    std::vector<std::string>* log = nullptr;
    // The view draws nothing and keeps nothing: one serves every combatant.
    std::shared_ptr<SimView> view = std::make_shared<SimView>();
    std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override { return view; }
    std::shared_ptr<IStateControl> CreateStates(BaseRole& role) override {
        // The counters are passed by address and stay live, but `base` and `log` are copied, so
        // both must be set before the first combatant is created.
        return std::make_shared<SimStates>(&role, &hits, &frame, base, log);
    }
};

// A plain piece made from an equipment row: its base stats, its extra skill
// and its attack mode.  Stands in for the rolled pieces of the run.
EquipProperty PlainPiece(const EquipData& row) {
    EquipProperty p;
    p.number = row.Number;
    p.type = static_cast<EquipType>(row.Type);
    p.level = row.Level;
    p.rare = row.Rare;
    p.name = row.Des1;
    const EquipQuality& q = row.Quality;
    const std::pair<const char*, float> stats[] = {
        {"Strength", q.Strength}, {"Agility", q.Agility}, {"Intellect", q.Intellect}, {"Lucky", q.Lucky},
        {"Health", q.Health}, {"Shield", q.Shield}, {"Health_regeneration", q.Health_regeneration},
        {"Mana", q.Mana}, {"Mana_regeneration", q.Mana_regeneration}, {"Speed", q.Speed}, {"Att", q.Att},
        {"Armor", q.Armor}, {"Dodge", q.Dodge}, {"Crit_rate", q.Crit_rate}, {"Crit_damage", q.Crit_damage},
        {"Crit_rate2", q.Crit_rate2}, {"Crit_damage2", q.Crit_damage2}, {"Damage_res", q.Damage_res},
        {"Physical_res", q.Physical_res}, {"Magic_res", q.Magic_res}, {"Life_steal", q.Life_steal}};
    // Stats of zero get no entry, so a missing key in `propertys` stands for zero here.
    for (const auto& [k, v] : stats)
        if (v != 0) p.propertys[k] = v;
    if (row.Extra_skill != "none" && !row.Extra_skill.empty()) p.skills.push_back(row.Extra_skill);
    if (const SkillData* m = JsonDataMgr::GetAttSkillDataByName(row.att_skill)) p.mode = *m;
    return p;
}

// Worn slots by kind: weapons in the hands, clothes in 2, ornaments in 3 and 4.
EquipList Wear(const std::deque<EquipProperty>& pieces) {
    // Each piece takes the first free slot of its kind, and any type other than clothes or
    // ornament counts as a weapon. A piece that finds its slots full is left out: of three weapons
    // the first two go to 0 and 1 and the third is not worn. The list points into `pieces`, which
    // must outlive its use.
    EquipList worn(5, nullptr);
    for (const auto& p : pieces) {
        std::vector<size_t> slots = {0, 1};
        if (p.type == EquipType::clothes) slots = {2};
        if (p.type == EquipType::ornament) slots = {3, 4};
        for (size_t s : slots)
            if (!worn[s]) {
                worn[s] = &p;
                break;
            }
    }
    return worn;
}

// Accepts only a string that is a whole number from end to end: "12" and "-3" pass, while "",
// "+5", "12x" and values too large for int fail. On false `v` may still have been written, as
// "12x" leaves 12 in it.
bool ParseInt(const std::string& s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

FightSimulator::Result FightSimulator::Play(const std::string& group, const std::string& hero,
                                            const Options& options, uint64_t seed) {
    Result result;
    result.group = group;
    result.hero = hero;
    result.winner = "none";
    const MonsterGroupData* g = JsonDataMgr::GetMonsterGroupConfigByName(group);
    const RoleData* h = JsonDataMgr::GetRoleDataByName(hero);
    // An unknown group or hero returns with winner "none" before any program-wide state has been
    // touched.
    if (!g || !h) return result;

    // Seeded before the pieces and combatants are made, so random draws during the setup depend on
    // the seed as well.
    engine::Random::InitState(seed);
    // The current game data is copied and a blank one put in its place for the fight. It is
    // restored at the end, so a return added in between would have to restore it too.
    auto savedGame = FileMgr::GameData;
    FileMgr::GameData = ::GameData{};
    FileMgr::GameData->PlayerData = ::PlayerData{};
    FileMgr::GameData->PlayerData->difficulty = options.difficulty;

    auto fight = std::make_shared<SimFight>();
    CombatViews::SetFight(fight);
    auto views = std::make_shared<SimViews>();
    views->log = options.log ? &result.log : nullptr;
    RoleMgr* mgr = RoleMgr::GetMe();
    mgr->Shutdown();
    mgr->ViewFactory = views;
    mgr->Unattended = options.countQuietFrames;
    mgr->_isPause = false;
    mgr->_timer = 0;
    // Read before the first combatant is created, because each state object copies it on creation.
    // If the index stands at 12 here, a combatant with index 14 is logged as 2.
    views->base = mgr->RoleIndex;

    RoleProperty record = RoleBuilder::GetRoleByName(*h, options.level);
    std::deque<EquipProperty> pieces;
    // Numbers without an equipment row are skipped, and Wear places the rest by type. `pieces`
    // lives until Play returns, so the pointers to worn pieces stay valid through the Shutdown
    // below.
    for (const auto& [slot, number] : h->Equip)
        if (const EquipData* row = JsonDataMgr::GetEquipDataByName(number)) pieces.push_back(PlainPiece(*row));
    mgr->CreatePlayer(Wear(pieces), nullptr, &record);
    if (options.allies > 0) {
        // Allies fill these positions in this order, skipping the hero who is already fighting:
        // three allies stand at 4, 6 and 2. There are eight entries, hence the limit of 8 in the
        // loop, which keeps the index inside the array.
        static const int kAllyPos[] = {4, 6, 2, 8, 1, 3, 7, 9};
        int placed = 0;
        for (const auto& row : JsonDataMgr::RoleConfig.hero_config) {
            if (placed >= options.allies || placed >= 8) break;
            if (row.Type != "hero" || row.Name == hero) continue;
            mgr->CreateRole(Camp::hero, row.Name, kAllyPos[placed++], {}, nullptr, options.level, false);
        }
    }
    for (const auto& [pos, name] : g->Enemy) {
        int p = 0;
        // Positions are text keys in the group's table; a key that is not a whole number places
        // nobody.
        if (!ParseInt(pos, p)) continue;
        mgr->CreateRole(Camp::enemy, name, p, {}, nullptr, 1000, false);
    }
    mgr->StartFight();
    mgr->UpdateRings();

    // The roster's counter is not reset here, so the fight's share is the difference between its
    // end and its start.
    const long countedBefore = mgr->CountedFrames();
    while (!fight->won && !fight->lost && result.seconds < options.maxSeconds) {
        views->frame = result.frames;
        mgr->Update_1f(kFrame);
        mgr->Update_texiao(kFrame);
        ++result.frames;
        // Computed from the frame count rather than summed up, so rounding errors do not pile up
        // over a long fight: 90 frames give 1.5 s.
        result.seconds = static_cast<float>(result.frames) * kFrame;
    }
    result.hits = views->hits;
    result.countedFrames = mgr->CountedFrames() - countedBefore;
    // If both flags were set within the same step, the win counts.
    result.winner = fight->won ? "hero" : fight->lost ? "enemy" : "none";
    // The roster is shut down while `views` is still alive, since the combatants' state objects
    // point into it. Only then are the factory and the presenter detached.
    mgr->Shutdown();
    mgr->ViewFactory.reset();
    mgr->Unattended = false;
    CombatViews::SetFight(nullptr);
    FileMgr::GameData = savedGame;
    return result;
}

std::string FightSimulator::Line(const Result& r) {
    char line[200];
    // snprintf cuts the text at the buffer's size, so very long names shorten the line instead of
    // overrunning it.
    std::snprintf(line, sizeof line, "%s vs %s: winner %s, %.2f s, %ld frames, %ld hits", r.hero.c_str(),
                  r.group.c_str(), r.winner.c_str(), static_cast<double>(r.seconds), r.frames, r.hits);
    return line;
}

bool FightSimulator::Run(const Options& options, std::ostream& out) {
    std::vector<std::string> groups, heroes;
    if (options.group == "all")
        for (const auto& g : JsonDataMgr::SceneConfig.monstergroup_config) groups.push_back(g.Name);
    else if (JsonDataMgr::GetMonsterGroupConfigByName(options.group))
        groups.push_back(options.group);
    // An empty hero name means the same as "all". A name without a row leaves the list empty,
    // which is reported below; this also keeps the modulo in the loop from dividing by zero.
    if (options.hero.empty() || options.hero == "all") {
        for (const auto& r : JsonDataMgr::RoleConfig.hero_config)
            if (r.Type == "hero") heroes.push_back(r.Name);
    } else if (JsonDataMgr::GetRoleDataByName(options.hero)) {
        heroes.push_back(options.hero);
    }
    if (groups.empty()) {
        out << "no monster group \"" << options.group << "\"\n";
        return false;
    }
    if (heroes.empty()) {
        out << "no hero \"" << options.hero << "\"\n";
        return false;
    }
    int wins = 0, losses = 0, unfinished = 0;
    float seconds = 0, longest = 0;
    long hits = 0;
    // The fight number k alone selects group, hero and seed, so starting at 7 with one fight
    // repeats fight 7 of a longer series. With 3 groups and 2 heroes, k = 0 to 5 gives the pairs
    // 0-0, 1-1, 2-0, 0-1, 1-0, 2-1, and k = 6 starts over with a new seed.
    for (int k = options.first; k < options.first + options.fights; ++k) {
        const std::string& group = groups[static_cast<size_t>(k) % groups.size()];
        const std::string& hero = heroes[static_cast<size_t>(k) % heroes.size()];
        Result r = Play(group, hero, options, options.seed + static_cast<uint64_t>(k));
        out << Line(r) << "\n";
        for (const auto& l : r.log) out << "  " << l << "\n";
        wins += r.winner == "hero";
        losses += r.winner == "enemy";
        unfinished += r.winner == "none";
        seconds += r.seconds;
        longest = std::max(longest, r.seconds);
        hits += r.hits;
    }
    char line[200];
    std::snprintf(line, sizeof line, "%d fights: %d won, %d lost, %d unfinished; %.1f s of fight, longest %.2f s, %ld hits",
                  options.fights, wins, losses, unfinished, static_cast<double>(seconds), static_cast<double>(longest),
                  hits);
    out << line << "\n";
    // A fight that outlasts the time limit is a fault of the rules or the content.
    return unfinished == 0;
}

// Returns 0 when every fight ended in a win or a loss, 1 when one ran out of time or a name was
// not found, and 2 for bad arguments.
int FightSimulator::Main(const std::vector<std::string>& args, uint64_t seed, std::ostream& out) {
    Options o;
    o.seed = seed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reads the number after the current option and steps past it only on success; a missing
        // or malformed number gives false.
        auto value = [&](int& v) {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], v)) return false;
            ++i;
            return true;
        };
        // As the last argument, without a name after it, --hero falls through to the unknown
        // option message.
        if (a == "--hero" && i + 1 < args.size()) {
            o.hero = args[++i];
        } else if (a == "--level") {
            // The comma operator writes the message first and then makes 2 the return value.
            if (!value(o.level) || o.level < 0) return out << "--level needs a whole number >= 0\n", 2;
        } else if (a == "--difficulty") {
            if (!value(o.difficulty)) return out << "--difficulty needs a whole number\n", 2;
        } else if (a == "--fights") {
            if (!value(o.fights) || o.fights < 1) return out << "--fights needs a whole number >= 1\n", 2;
        } else if (a == "--first") {
            if (!value(o.first) || o.first < 0) return out << "--first needs a whole number >= 0\n", 2;
        } else if (a == "--log") {
            o.log = true;
        } else if (o.group.empty() && a.rfind("--", 0) != 0) {
            // The first argument that does not start with "--" is the group; a second one ends up
            // as an unknown option.
            o.group = a;
        } else {
            out << "unknown option for --simulate-fight: " << a << "\n";
            return 2;
        }
    }
    // Written as a subtraction because `first + fights`, the loop bound in Run, could itself
    // overflow. First 2147483647 with one fight is refused, 2147483646 is accepted.
    if (o.first > std::numeric_limits<int>::max() - o.fights) return out << "--first and --fights run past the last fight\n", 2;
    if (o.group.empty()) {
        out << "usage: --simulate-fight GROUP|all [--hero NAME|all] [--level N] [--difficulty D] [--fights N] [--first K] [--log]\n";
        return 2;
    }
    return Run(o, out) ? 0 : 1;
}
