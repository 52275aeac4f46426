// The content checker: roll names, chapters, map nodes, rolls, potions, events, talents and achievements.
#include "tools/datacheck/Checker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "core/state/FileMgr.h"
#include "core/state/NodeKinds.h"
#include "screens/EventSceneUI.h"

namespace datacheck {

namespace {

// The node table that a kind word's nodes are read from.
std::string NodeTable(const std::string& word) {
    // The match is on the whole word, unlike the substring search in KindsOf. CheckRoll and the
    // table checks feed this the words KindsOf returns, which come from the same list, so their
    // lookup finds a table.
    for (const NodeKind* w : NodeKindsInOrder(NodeWordOrder::factory))
        if (w->word == word) return std::string(w->table);
    // An unknown word yields "", not an error. Callers comparing the result with a table name then
    // see a mismatch.
    return {};
}

}  // namespace

// How many kind words a roll name holds, and which.
std::vector<std::string> Checker::KindsOf(const std::string& roll) const {
    // The search is by substring, so a kind word counts wherever it stands in the name, and a word
    // that occurs twice is still listed once. The result follows the factory order, not the order
    // inside the name. Callers test for size 1 before they trust the first entry.
    std::vector<std::string> found;
    for (const NodeKind* w : NodeKindsInOrder(NodeWordOrder::factory))
        if (Contains(roll, w->word)) found.emplace_back(w->word);
    return found;
}

// A roll name must hold exactly one kind word ("rewardshop_" is a shop),
// and "boss" only as the boss word; when resolve is set it must also
// name a row of its kind's table.
void Checker::CheckRoll(const std::string& f, const std::string& row, const std::string& field, const std::string& roll,
               bool resolve) {
    // Works in three stages: count the kind words, police "boss", then look the name up. Callers
    // that go on to use the kind themselves call KindsOf again, because nothing is returned from
    // here.
    auto kinds = KindsOf(roll);
    if (kinds.size() != 1) {
        std::string list;
        for (const auto& k : kinds) list += (list.empty() ? "" : ", ") + ("\"" + k + "\"");
        Add(f, row, field, "the roll name \"" + roll + "\" must contain exactly one node kind word, found " +
                               (list.empty() ? "none" : list));
        // The steps below read kinds[0], and with no kind or several there is no single table to
        // look the name up in.
        return;
    }
    // This catches "boss" without its underscore. "common_boss1" holds the kind word "common_" but
    // not "boss_", so it passes the count above and is stopped here.
    if (Contains(roll, "boss") && kinds[0] != "boss_")
        Add(f, row, field, "\"boss\" may appear only in boss rolls (stamina pulls the first node containing it)");
    // The kind word chooses the table, so a roll name carries its own target and the data needs no
    // separate field for it.
    if (resolve) Ref(f, row, field, roll, NodeTable(kinds[0]), false);
}

// Checks the chapter rows, their node pools, and the rows in other tables that a chapter reaches
// by its number. The four required chapters are tested first by key, because the loop over rows
// can't notice a row that isn't there.
void Checker::CheckChapters() {
    const std::string f = "scene_config/scene_config.json";
    for (int c = 1; c <= 4; ++c)
        if (!Has("scene_config", "scene_" + std::to_string(c)))
            Add(f, "", "", "the chapter \"scene_" + std::to_string(c) + "\" is missing");
    for (const Row& r : Rows(f)) {
        Node n = r.node;
        std::string name = Text(n, "Name");
        if (name.rfind("scene_", 0) != 0) {
            Add(f, r.label, "Name", "chapters are named \"scene_\" and their number");
            // The number is cut from behind the prefix, so without it none of the checks below
            // could build their names.
            continue;
        }
        // The prefix is six characters long: "scene_3" gives "3". The number stays text because it
        // is appended to node and music names.
        std::string c = name.substr(6);
        // A value of 6 leaves 1 after the reduction, while 5 would leave a free chapter.
        if (Num(n, "Tili") <= 5)
            Add(f, r.label, "Tili", "must stay above 5: difficulties 5 and 6 take 5 stamina off");
        // Counted over the whole pool and judged after the loop, so that a pool with no boss is
        // reported as well as one with two.
        int bosses = 0;
        auto pool = Map(n, "Event");
        for (const auto& [k, e] : pool) {
            std::string at = "Event." + k + ".Roll";
            std::string roll = Text(e, "Roll");
            CheckRoll(f, r.label, at, roll);
            // The casts cut fractions off, so a max of 1.9 is judged as 1 in the tests below.
            int lo = static_cast<int>(Num(e, "min")), hi = static_cast<int>(Num(e, "max"));
            // Equal bounds are fine, and 0 to 0 is needed for the post and grave entries below. A
            // pair such as min 2, max 1 is reported.
            if (lo < 0 || hi < lo) Add(f, r.label, "Event." + k, "needs 0 <= min <= max");
            auto kinds = KindsOf(roll);
            // The size test protects kinds[0]. A name with a wrong count of kind words was
            // reported by CheckRoll already and isn't counted as a boss here.
            if (kinds.size() == 1 && kinds[0] == "boss_") {
                ++bosses;
                if (lo != 1 || hi != 1) Add(f, r.label, "Event." + k, "the boss entry enters the pool once: min = max = 1");
                // The rank is compared uncut, so 2.5 is still too early.
                if (Num(e, "rank") < 3) Add(f, r.label, "Event." + k + ".rank", "the boss needs a late rank");
            }
            // The whole name is compared, including this chapter's number: in "scene_2" the rule
            // applies to "post_2" and "grave_2".
            if ((roll == "post_" + c || roll == "grave_" + c) && (lo != 0 || hi != 0))
                Add(f, r.label, "Event." + k, "post and grave entries are added by the talent and by graves only: "
                                              "min = max = 0");
        }
        if (bosses != 1) Add(f, r.label, "Event", "a chapter pool holds exactly one boss entry");
        // Nodes the queue inserts after the boss and the post at difficulty 6.
        int ch = std::atoi(c.c_str());
        // Chapter 1 needs "next_1" and "rewardshop_1"; chapter 3 needs "next_3", "rewardshop_3"
        // and "win_3"; chapter 4 needs "win_4" and "special_4". Chapter 3 is in both groups, so it
        // can lead on to chapter 4 or end in a win.
        std::vector<std::string> closing;
        if (ch <= 3) closing = {"next_" + c, "rewardshop_" + c};
        if (ch == 3 || ch == 4) closing.push_back("win_" + c);
        if (ch == 4) closing.push_back("special_" + c);
        // These names are built here rather than read from the data, so their prefixes have to
        // remain kind words: the lookup takes kinds[0] straight away to find the table.
        for (const auto& node : closing) {
            auto kinds = KindsOf(node);
            if (!Has(NodeTable(kinds[0]), node))
                Add(f, r.label, "", "the closing node \"" + node + "\" of this chapter names no row of " +
                                        NodeTable(kinds[0]));
        }
        // The event number is the chapter number plus 34, so chapters 1 to 4 need "event_35" to
        // "event_38".
        if (!Has("event_config", "event_" + std::to_string(ch + 34)))
            Add(f, r.label, "", "the post of this chapter at difficulty 6 opens \"event_" +
                                    std::to_string(ch + 34) + "\", which is missing");
        // Music keys have no underscore: chapter "scene_2" looks for "scene2". The problem is
        // filed under the music table, since that is where the row has to be added.
        if (!Has("music_config", "scene" + c))
            Add("music_config/music_config.json", "", "music_config", "no music for chapter " + c + " (\"scene" + c + "\")");
    }
    // One list serves the chapters together, so this stands outside the loop and is reported once.
    if (!Has("eventlist_config", "eventlist_1"))
        Add("scene_config/eventlist_config.json", "", "", "\"eventlist_1\" (the post at difficulty 6) is missing");
}

// Follows a fight from its node to its monster groups, then from a group to the monsters on its
// board positions. The two tables are walked separately, so a group that no node uses is checked
// too.
void Checker::CheckFightNodes() {
    const std::string f = "scene_config/enemylist_config.json";
    for (const Row& r : Rows(f)) {
        // The label is the key of the row at hand, so there is nothing to resolve and the lookup
        // is turned off.
        CheckRoll(f, r.label, "Name", r.label, false);
        auto kinds = KindsOf(r.label);
        // CheckRoll accepts a name of any kind. A row called "post_1" would pass it, yet such a
        // node is read from Post_config and never from this table.
        if (kinds.size() == 1 && NodeTable(kinds[0]) != "enemylist_config")
            Add(f, r.label, "Name", "a fight node's name holds a fight kind word");
        // A name that fails the lookup still counts as a group, so one misspelt entry gives one
        // problem and not a second one about an empty node.
        int groups = 0;
        for (const auto& [k, v] : Map(r.node, "Enemy_group")) {
            std::string g = NodeText(v);
            if (g != "none") ++groups;
            Ref(f, r.label, "Enemy_group." + k, g, "monstergroup_config");
        }
        if (groups == 0) Add(f, r.label, "Enemy_group", "holds no monster group other than \"none\"");
    }
    const std::string g = "role_config/monstergroup_config.json";
    for (const Row& r : Rows(g)) {
        Ref(g, r.label, "Weapon_roll", Text(r.node, "Weapon_roll"), "weapon_roll", false);
        Ref(g, r.label, "Card_roll", Text(r.node, "Card_roll"), "card_roll", false);
        int enemies = 0;
        for (const auto& [k, v] : Map(r.node, "Enemy")) {
            // The key of an entry is the position and its value the monster, so both halves need
            // their own lookup.
            if (!Has("pos_config", k)) Add(g, r.label, "Enemy." + k, "is not a board position");
            std::string name = NodeText(v);
            Ref(g, r.label, "Enemy." + k, name, "hero_config");
            // As with the groups above, a monster with an unknown name counts, and "none" marks a
            // position left empty.
            if (name != "none") ++enemies;
            // Heroes and monsters share hero_config, so a successful lookup isn't enough and the
            // Type field has to tell them apart. A name without a row skips this test, having gone
            // through Ref already.
            if (auto role = Get("hero_config", name))
                if (Text(*role, "Type") == "hero")
                    Add(g, r.label, "Enemy." + k, "a pickable hero cannot stand in a monster group");
        }
        if (enemies == 0) Add(g, r.label, "Enemy", "a monster group needs at least one monster");
        // Keys must be plain digits: "12" passes, while "-1" and "1.5" don't. The empty key needs
        // its own test, because find_first_not_of finds nothing wrong in an empty string.
        for (const auto& [k, v] : Map(r.node, "Weapon_num"))
            if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos)
                Add(g, r.label, "Weapon_num." + k, "keys are equipment counts");
    }
}

// Every node table's rows: their name obeys the roll rules of its kind.
void Checker::CheckNodeTables() {
    // Pairs the path used to read and report rows with the table name that NodeTable returns, so
    // the two can be compared without cutting up paths.
    struct T {
        const char* file;
        const char* table;
    };
    // Fight nodes are left out because CheckFightNodes applies the same rules to enemylist_config.
    // A new node table needs an entry here to have its names checked.
    for (const T& t : {T{"scene_config/eventlist_config.json", "eventlist_config"},
                       T{"scene_config/shop_config.json", "shop_config"}, T{"scene_config/fish_roll.json", "fish_roll"},
                       T{"scene_config/Train_config.json", "Train_config"},
                       T{"scene_config/rest_config.json", "rest_config"}, T{"scene_config/Pray_config.json", "Pray_config"},
                       T{"scene_config/Post_config.json", "Post_config"},
                       T{"scene_config/Grave_config.json", "Grave_config"},
                       T{"scene_config/Next_config.json", "Next_config"}, T{"scene_config/Win_config.json", "Win_config"}}) {
        for (const Row& r : Rows(t.file)) {
            // The key field differs between tables, so it is looked up by path and the problem
            // points at the field that really holds the name.
            std::string keyField = KeyField(t.file);
            CheckRoll(t.file, r.label, keyField, r.label, false);
            auto kinds = KindsOf(r.label);
            // A misplaced row would never be found under its name, since the kind word sends the
            // lookup to the other table.
            if (kinds.size() == 1 && NodeTable(kinds[0]) != t.table)
                Add(t.file, r.label, keyField, "the name's kind word \"" + kinds[0] + "\" belongs to " +
                                                   NodeTable(kinds[0]));
        }
    }
    // The range ends at 3 because the last chapter has no next node and no reward shop, matching
    // the closing nodes in CheckChapters.
    for (int c = 1; c <= 3; ++c)
        for (const std::string& n : {"rewardshop_" + std::to_string(c), "next_" + std::to_string(c)})
            if (!Has(NodeTable(KindsOf(n)[0]), n))
                Add("scene_config/" + std::string(n[0] == 'r' ? "shop_config.json" : "Next_config.json"), "", "",
                    "\"" + n + "\" is missing");
    // Posts and graves exist for the four chapters, unlike the shop and next nodes above.
    for (int c = 1; c <= 4; ++c) {
        std::string post = "post_" + std::to_string(c), grave = "grave_" + std::to_string(c);
        if (!Has("Post_config", post)) Add("scene_config/Post_config.json", "", "", "\"" + post + "\" is missing");
        if (!Has("Grave_config", grave)) Add("scene_config/Grave_config.json", "", "", "\"" + grave + "\" is missing");
    }
    for (const Row& r : Rows("scene_config/eventlist_config.json")) {
        // Counts entries other than "none", found or not, so that a list made up of "none" alone
        // is reported as having nothing to open.
        int events = 0;
        for (const auto& [k, v] : Map(r.node, "Event")) {
            if (NodeText(v) != "none") ++events;
            Ref("scene_config/eventlist_config.json", r.label, "Event." + k, NodeText(v), "event_config");
        }
        if (events == 0) Add("scene_config/eventlist_config.json", r.label, "Event", "holds no event other than \"none\"");
    }
    for (const Row& r : Rows("scene_config/shop_config.json")) {
        Ref("scene_config/shop_config.json", r.label, "Weapon_roll", Text(r.node, "Weapon_roll"), "weapon_roll", false);
        Ref("scene_config/shop_config.json", r.label, "Card_roll", Text(r.node, "Card_roll"), "card_roll", false);
        Ref("scene_config/shop_config.json", r.label, "Medic_roll", Text(r.node, "Medic_roll"), "reward_medic", false);
    }
    const std::string fr = "scene_config/fish_roll.json";
    for (const Row& r : Rows(fr)) {
        // The key is the outcome and decides which table its value names. Outcome "1" has no
        // table, so an entry for it is passed over.
        for (const auto& [k, v] : Map(r.node, "Reward_roll")) {
            std::string key = NodeText(v);
            if (k == "2") Ref(fr, r.label, "Reward_roll.2", key, "reward_gold");
            else if (k == "3") Ref(fr, r.label, "Reward_roll.3", key, "reward_medic");
            else if (k == "4") Ref(fr, r.label, "Reward_roll.4", key, "weapon_roll");
            else if (k == "5") Ref(fr, r.label, "Reward_roll.5", key, "card_roll");
        }
        // The reverse direction: an outcome that can be drawn must have something to give. With
        // Reward_rank "4" at 10 and Reward_roll "4" set to "none", outcome 4 is reported; at
        // weight 0 it may stay without a roll.
        for (const auto& [k, v] : Map(r.node, "Reward_rank")) {
            double w = 0;
            v.GetNumber(w);
            bool hasRoll = false;
            for (const auto& [kk, vv] : Map(r.node, "Reward_roll"))
                if (kk == k && NodeText(vv) != "none") hasRoll = true;
            if (w > 0 && k != "1" && !hasRoll)
                Add(fr, r.label, "Reward_rank." + k, "the outcome " + k + " needs its Reward_roll entry");
        }
    }
    const std::string tf = "scene_config/Train_config.json";
    for (const Row& r : Rows(tf)) {
        auto c4 = Sub(r.node, "Choose4");
        // A row without a fourth choice is accepted, as there is no sparring fight to check.
        if (!c4) continue;
        std::string roll = Text(*c4, "Enemy_roll");
        CheckRoll(tf, r.label, "Choose4.Enemy_roll", roll);
        auto kinds = KindsOf(roll);
        // CheckRoll has confirmed one kind word at most, of whatever kind. This narrows it to two,
        // so a boss roll is refused even if its row exists.
        if (kinds.size() == 1 && kinds[0] != "common_" && kinds[0] != "elite_")
            Add(tf, r.label, "Choose4.Enemy_roll", "the sparring fight needs a common or elite fight node");
    }
    for (const Row& r : Rows("scene_config/Grave_config.json"))
        Ref("scene_config/Grave_config.json", r.label, "Medic_roll", Text(r.node, "Medic_roll"), "reward_medic", false);
}

// Covers the tables that rewards are drawn from: card rolls, equipment rolls, potion rolls, the
// potions themselves and gold. Keys are compared as text, so a rarity written "01" is refused.
void Checker::CheckRollsAndPotions() {
    const std::string cr = "card_config/card_roll.json";
    for (const Row& r : Rows(cr)) {
        for (const auto& [k, v] : Map(r.node, "Rare"))
            if (k != "1" && k != "2" && k != "3") Add(cr, r.label, "Rare." + k, "card rarities are 1 to 3");
        // A tag counts as set when its value is the integer 1. Listing tags with 0 therefore
        // leaves the roll empty, and a tag with 2 isn't counted either.
        int tags = 0;
        for (const auto& [k, v] : Map(r.node, "Tag")) {
            if (!Has("card_tag", k)) Add(cr, r.label, "Tag." + k, "names no card tag");
            std::int64_t val = 0;
            if (v.GetInt(val) && val == 1) ++tags;
        }
        if (tags == 0) Add(cr, r.label, "Tag", "no tag is set: rolls of unlocked cards would find nothing");
    }
    // These three are required by name, whether or not another table refers to them.
    for (const char* need : {"cr4", "cr16", "cr17"})
        if (!Has("card_roll", need)) Add(cr, "", "", std::string("the roll \"") + need + "\" is missing");
    const std::string wr = "weapon_config/weapon_roll.json";
    for (const Row& r : Rows(wr)) {
        for (const auto& [k, v] : Map(r.node, "Rare"))
            if (k.size() != 1 || k[0] < '1' || k[0] > '4') Add(wr, r.label, "Rare." + k, "rarities are 1 to 4");
        for (const auto& [k, v] : Map(r.node, "type"))
            if (k.size() != 1 || k[0] < '1' || k[0] > '4') Add(wr, r.label, "type." + k, "equipment kinds are 1 to 4");
    }
    const std::string rm = "scene_config/reward_medic.json";
    for (const Row& r : Rows(rm)) {
        // Kept in a variable because it is used twice: to resolve the potions and to find the
        // partner of each weight.
        auto medic = Map(r.node, "Medic");
        for (const auto& [k, v] : medic) Ref(rm, r.label, "Medic." + k, NodeText(v), "medic_config", false);
        for (const auto& [k, v] : Map(r.node, "Medic_rank")) {
            // A lambda can't capture a structured binding before C++20, so the key gets an
            // ordinary name first.
            const std::string& key = k;
            bool found = std::any_of(medic.begin(), medic.end(), [&](const auto& m) { return m.first == key; });
            // Checked from the weights to the potions: a weight without a potion is reported, a
            // potion without a weight is not.
            if (!found) Add(rm, r.label, "Medic_rank." + k, "has no potion under the same key in Medic");
        }
    }
    const std::string mf = "scene_config/medic_config.json";
    // The words come from the game's own effect list, so a new effect is accepted here without a
    // change. The set is built on the first call and kept.
    static const auto words = [] {
        std::set<std::string> s;
        for (const PotionEffect& e : FileMgr::PotionEffects()) s.emplace(e.word);
        return s;
    }();
    for (const Row& r : Rows(mf)) {
        auto eff = Map(r.node, "Effect");
        // Belongs to one potion, so two potions may share an effect but one potion may not list it
        // twice.
        std::set<std::string> seen;
        // Slot i pairs EffectI with NumI, and the range is checked even if the effect is missing
        // or "none".
        for (int i = 1; i <= 4; ++i) {
            std::string k = "Effect" + std::to_string(i);
            auto it = std::find_if(eff.begin(), eff.end(), [&](const auto& e) { return e.first == k; });
            if (it == eff.end()) {
                Add(mf, r.label, "Effect." + k, "is missing (a potion lists Effect1 to Effect4)");
            } else {
                std::string w = NodeText(it->second);
                if (!words.count(w)) Add(mf, r.label, "Effect." + k, "\"" + w + "\" is not a potion effect");
                // "none" is tested first and so never enters the set, which lets several slots
                // stay unused. For other words insert reports failure when the word was there
                // before.
                if (w != "none" && !seen.insert(w).second)
                    Add(mf, r.label, "Effect." + k, "repeats the effect \"" + w + "\"");
            }
            auto range = Map(r.node, "Num" + std::to_string(i));
            double lo = 0, hi = 0;
            bool hasLo = false, hasHi = false;
            for (const auto& [kk, v] : range) {
                if (kk == "min") hasLo = v.GetNumber(lo);
                if (kk == "max") hasHi = v.GetNumber(hi);
                // Keys are case-sensitive. A range written with "Min" and "Max" gets a problem for
                // each of these keys and one more for the lowercase pair it lacks, which shows the
                // cause next to the symptom.
                if (kk == "Min" || kk == "Max")
                    Add(mf, r.label, "Num" + std::to_string(i) + "." + kk, "potion ranges read \"min\" and \"max\"");
            }
            // The order is compared only if both ends were read, because the defaults of 0 would
            // otherwise give a false result. Equal ends are allowed and give a fixed amount.
            if (!hasLo || !hasHi) Add(mf, r.label, "Num" + std::to_string(i), "needs \"min\" and \"max\"");
            else if (hi < lo) Add(mf, r.label, "Num" + std::to_string(i), "max is below min");
        }
    }
    const std::string rg = "scene_config/reward_gold.json";
    for (const Row& r : Rows(rg)) {
        // Gold uses capitals where potions use lowercase, so the two spellings must not be unified
        // in one table alone. Just the presence of the keys is tested, not their values.
        bool lo = false, hi = false;
        for (const auto& [k, v] : Map(r.node, "Num")) {
            if (k == "Min") lo = true;
            if (k == "Max") hi = true;
        }
        if (!lo || !hi) Add(rg, r.label, "Num", "gold rewards read \"Min\" and \"Max\"");
    }
}

// Checks the choices an event shows: the cost word, then the reward and punishment words with the
// argument each one takes. The word decides which table its argument is looked up in.
void Checker::CheckEvents() {
    const std::string f = "scene_config/event_config.json";
    using Arg = EventSceneUI::OutcomeArg;
    // Taken from the event screen's own word list, so the checker and the screen accept the same
    // costs.
    static const std::set<std::string> costs = [] {
        std::set<std::string> words;
        for (const auto& w : EventSceneUI::CostWords()) words.emplace(w.word);
        return words;
    }();
    // Maps an outcome word to the sort of argument it takes. A new word with a known sort needs no
    // change here; a new sort needs its own case in the switch below.
    static const std::map<std::string, Arg> outcomes = [] {
        std::map<std::string, Arg> words;
        for (const auto& w : EventSceneUI::OutcomeWords()) words.emplace(w.word, w.arg);
        return words;
    }();
    for (const Row& r : Rows(f)) {
        int shown = static_cast<int>(Num(r.node, "Choose_num"));
        if (shown < 1 || shown > 4) Add(f, r.label, "Choose_num", "an event shows 1 to 4 choices");
        // Capped at 4, so a Choose_num of 6 is reported once above and the four choices are still
        // checked. With 0 the loop doesn't run. Choices beyond the shown number are not looked at.
        for (int i = 1; i <= std::min(shown, 4); ++i) {
            std::string at = "Choose" + std::to_string(i);
            auto c = Sub(r.node, at);
            if (!c) {
                Add(f, r.label, at, "the choice is shown but missing");
                continue;
            }
            std::string cost = Text(*c, "Cost_type");
            if (!costs.count(cost)) Add(f, r.label, at + ".Cost_type", "\"" + cost + "\" is not a cost kind");
            // Rewards and punishments share one word list and one set of rules, so a single pass
            // handles both. The argument fields are spelled as in the data, "reward" in lowercase
            // and "Punish" with a capital.
            for (auto [type, arg] : {std::pair{"Reward_type", "reward"}, std::pair{"Punish_type", "Punish"}}) {
                std::string t = Text(*c, type), a = Text(*c, arg);
                std::string fa = at + "." + arg;
                const auto outcome = outcomes.find(t);
                if (outcome == outcomes.end()) {
                    Add(f, r.label, at + "." + type, "\"" + t + "\" is not an outcome kind");
                    // Without a known word there is no telling what the argument should name, so
                    // it is left unchecked and the loop moves on to the other outcome.
                    continue;
                }
                switch (outcome->second) {
                    case Arg::none: break;
                    case Arg::cardSkill:
                        // Cards are named by their Skill here, not by their row key, so Ref
                        // doesn't fit. The index cardsBySkill_ must be filled before this runs, or
                        // every card outcome would be reported.
                        if (!cardsBySkill_["card_config"].count(a))
                            Add(f, r.label, fa, "\"" + a + "\" is the Skill of no card_config row");
                        break;
                    case Arg::cardRoll: Ref(f, r.label, fa, a, "card_roll", false); break;
                    case Arg::weapon: Ref(f, r.label, fa, a, "weapon_config", false); break;
                    case Arg::weaponRoll: Ref(f, r.label, fa, a, "weapon_roll", false); break;
                    case Arg::fight: {
                        CheckRoll(f, r.label, fa, a);
                        auto kinds = KindsOf(a);
                        // A shop or rest node would satisfy CheckRoll, so the table is compared as
                        // well to make sure the outcome leads to a fight.
                        if (kinds.size() == 1 && NodeTable(kinds[0]) != "enemylist_config")
                            Add(f, r.label, fa, "a battle outcome names a fight node");
                        break;
                    }
                }
            }
        }
    }
}

// Checks the tables behind lasting progress: talents, their levels and achievements, and last the
// battle music. Required rows are listed by name here, so adding a talent or achievement that the
// game counts on means extending these lists.
void Checker::CheckProfileTables() {
    const std::string gf = "gift_config/gift_config.json";
    for (int i = 1; i <= 8; ++i) {
        std::string g = "gift" + std::to_string(i);
        auto row = Get("gift_config", g);
        if (!row) {
            Add(gf, "", "", "the talent \"" + g + "\" is missing");
            continue;
        }
        // The slot limit concerns talents 7 and 8; the others have no upper bound checked here.
        if ((i == 7 || i == 8) && Num(*row, "Maxlevel") > 3)
            Add(gf, g, "Maxlevel", "has three slots: at most 3");
        if (Num(*row, "Cost") <= 0) Add(gf, g, "Cost", "must be above 0");
        auto reward = Sub(*row, "Reward");
        std::string other = reward ? Text(*reward, "Other") : "";
        // Other means something different per talent: an equipment roll for "gift5", a card roll
        // for "gift6". For the remaining talents it isn't looked up.
        if (i == 5) Ref(gf, g, "Reward.Other", other, "weapon_roll", false);
        if (i == 6) Ref(gf, g, "Reward.Other", other, "card_roll", false);
    }
    CheckLevels("gift_config/gift_level.json", 40);
    const std::string af = "achieve_config/achieve_config.json";
    // Sixteen keys in total: "k_1" to "k_4", "h_1" to "h_7", "l_1" to "l_4" and "a_5".
    std::vector<std::string> need;
    for (int i = 1; i <= 4; ++i) need.push_back("k_" + std::to_string(i));
    for (int i = 1; i <= 7; ++i) need.push_back("h_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) need.push_back("l_" + std::to_string(i));
    need.push_back("a_5");  // set by a won elite or special fight
    for (const auto& k : need)
        if (!Has("achieve_config", k)) Add(af, "", "", "the achievement \"" + k + "\" is missing");
    // Runs over the rows present, so achievements outside the required list need a valid target
    // too.
    for (const Row& r : Rows(af))
        if (Num(r.node, "Num") < 1) Add(af, r.label, "Num", "the target count must be at least 1");
    for (const char* k : {"battle1", "battle2", "battle3"})
        if (!Has("music_config", k))
            Add("music_config/music_config.json", "", std::string("music_config.") + k, "is missing");
}

}  // namespace datacheck
