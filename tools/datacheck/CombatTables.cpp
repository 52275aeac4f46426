// The content checker: heroes and monsters, AI, equipment, skills, cards, positions, animations and the keys the program names.
#include "tools/datacheck/Checker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "combat/Property.h"
#include "combat/TargetWords.h"
#include "core/config/CommonConfig.h"
#include "core/state/FileMgr.h"

namespace datacheck {

namespace {

// The keys a combatant's stat map is read by.
const std::set<std::string>& StatKeys() {
    // Built on the first call and kept for the run, so the quality loop in CheckRoles tests
    // membership without rebuilding the set for each role. The keys come from the program's own
    // two tables, so a stat added to either is accepted here with no edit to the checker.
    static const std::set<std::string> keys = [] {
        std::set<std::string> k;
        for (const auto& [key, stat] : StatBlock::kKeys) k.insert(key);
        for (const auto& [key, stat] : Role::Property::kGrowthKeys) k.insert(key);
        return k;
    }();
    return keys;
}

}  // namespace

// Heroes, monsters and summons.
void Checker::CheckRoles() {
    // Works in two passes over the same rows: first the named rows the game depends on, then every
    // row's fields and references. The experience table is checked last because it belongs to the
    // same configuration folder.
    const std::string f = "role_config/hero_config.json";
    const auto& rows = Rows(f);
    if (!rows.empty()) {
        // The order of rows in the file matters, not only their content. Moving a hero such as
        // h_5, a row with unlock above 0 or a monster to the top is reported, since the first row
        // is what the choice screen starts on.
        Node first = rows.front().node;
        std::string name = Text(first, "Name");
        if (Text(first, "Type") != "hero" || name == "h_10" || name == "h_5" || name == "h_6" ||
            name == "h_8" || name == "h_9" || Num(first, "unlock") > 0)
            Add(f, rows.front().label, "", "the first row is selected when the choice screen opens and must be "
                                           "a hero every new profile can pick");
    }
    // Heroes are looked up by key, so h_1 to h_9 may stand anywhere in the file. The else keeps an
    // absent row to a single message instead of a second one about its Type.
    for (int i = 1; i <= 9; ++i) {
        std::string h = "h_" + std::to_string(i);
        auto row = Get("hero_config", h);
        if (!row) Add(f, "", "", "the hero \"" + h + "\" is missing");
        else if (Text(*row, "Type") != "hero") Add(f, h, "Type", "must be \"hero\" (a pickable hero)");
    }
    // These three rows must exist and must not carry one of the four counted types. The general
    // loop below also limits Type to its five words, so together the two checks leave "summon" as
    // the one accepted value.
    for (const char* z : {"z51", "z52", "z53"}) {
        auto row = Get("hero_config", z);
        if (!row) {
            Add(f, "", "", std::string("the summon \"") + z + "\" is missing");
            continue;
        }
        std::string t = Text(*row, "Type");
        if (t == "common" || t == "elite" || t == "boss" || t == "hero")
            Add(f, z, "Type", "is a summon: it must not count as a common, elite or boss kill nor be a hero");
    }
    // Intellect adds to maximum mana, so the factor is read once here for the mana test at the end
    // of the role loop. Without the document or its Intellect block the factor stays 0 and a
    // role's own Mana has to suffice.
    auto q = objects_["quality_config/quality_config.json"];
    double manaPerInt = 0;
    if (q) {
        if (auto intel = Sub(*q, "Intellect")) manaPerInt = Num(*intel, "Mana");
    }
    for (const Row& r : rows) {
        Node n = r.node;
        Ref(f, r.label, "att_type", Text(n, "att_type"), "att_skill");
        Ref(f, r.label, "Ai_type", Text(n, "Ai_type"), "ai_config", false);
        std::string type = Text(n, "Type");
        if (type != "hero" && type != "common" && type != "elite" && type != "boss" && type != "summon")
            Add(f, r.label, "Type", "\"" + type + "\" is not one of hero, common, elite, boss, summon");
        // A misspelt key would simply not be read as a stat, so each key is compared with
        // StatKeys. Lucky_add gets its own message because the luck growth key differs from it by
        // two letters.
        for (const auto& [k, v] : Map(n, "Quality")) {
            if (k == "Lucky_add") Add(f, r.label, "Quality.Lucky_add", "the luck growth key is \"Luck_add\"");
            else if (!StatKeys().count(k)) Add(f, r.label, "Quality." + k, "is not a stat key");
        }
        auto skills = Map(n, "Skill");
        for (const auto& [k, v] : skills) {
            if (k.rfind("Skill", 0) != 0) Add(f, r.label, "Skill." + k, "slot keys are \"Skill1\" to \"Skill7\"");
            Ref(f, r.label, "Skill." + k, NodeText(v), "skill_config");
        }
        // A valid key has exactly six characters: "Equip3" passes, while "Equip", "Equip6" and
        // "Equip12" are reported. The size test comes first, which keeps k[5] inside the string.
        // The weapon reference is checked even when the slot key is wrong.
        for (const auto& [k, v] : Map(n, "Equip")) {
            if (k.size() != 6 || k.rfind("Equip", 0) != 0 || k[5] < '1' || k[5] > '5')
                Add(f, r.label, "Equip." + k, "slot keys are \"Equip1\" to \"Equip5\"");
            Ref(f, r.label, "Equip." + k, NodeText(v), "weapon_config");
        }
        for (const auto& [k, v] : Map(n, "Gift")) {
            if (k != "Gift1" && k != "Gift2") Add(f, r.label, "Gift." + k, "gift keys are \"Gift1\" and \"Gift2\"");
            Ref(f, r.label, "Gift." + k, NodeText(v), "skill_config");
        }
        // Only heroes must have gifts. Since the loop above refuses other names than Gift1 and
        // Gift2, a count of two is enough to show that both are there, as long as the keys are
        // distinct.
        if (type == "hero") {
            auto gifts = Map(n, "Gift");
            if (gifts.size() < 2) Add(f, r.label, "Gift", "a hero names two gift skills, \"Gift1\" and \"Gift2\"");
        }
        // A combatant whose maximum MP is 0 never casts from its AI.
        bool castable = false;
        // One skill with an AI class from 0 to 5 makes the role a caster. The fallback 9 lies
        // outside that window, so a skill row without Skill_ai does not count. A slot whose skill
        // is not found is skipped, as its reference was checked above.
        for (const auto& [k, v] : skills) {
            auto s = Get("skill_config", NodeText(v));
            if (s && Num(*s, "Skill_ai", 9) >= 0 && Num(*s, "Skill_ai", 9) <= 5) castable = true;
        }
        double mana = 0, intel = 0;
        // Takes both base values from the role's own map; a missing key leaves 0. With Mana 0,
        // Intellect 4 and a factor of 5 the sum is 20 and the role passes; with Mana 0 and
        // Intellect 0 it is 0 and a role with castable skills is reported.
        for (const auto& [k, v] : Map(n, "Quality")) {
            double d = 0;
            v.GetNumber(d);
            if (k == "Mana") mana = d;
            if (k == "Intellect") intel = d;
        }
        if (castable && mana + intel * manaPerInt <= 0)
            Add(f, r.label, "Quality.Mana", "has skills for its AI but no mana: it would never cast");
    }
    if (q) {
        for (const char* k : {"Strength", "Agility", "Intellect"})
            if (!Sub(*q, k)) Add("quality_config/quality_config.json", "", k, "is missing");
    }
    CheckLevels("role_config/lv_config.json", 30);
}

// Compares each row's label with a running counter, so the order in the file counts as well as the
// numbers. The counter goes up by one per row whatever the label says: labels 1, 2, 4, 5 report
// both 4 (expected 3) and 5 (expected 4), because a gap shifts all that follows.
void Checker::CheckLevels(const std::string& f, int atLeast) {
    int expect = 1;
    for (const Row& r : Rows(f)) {
        if (r.label != std::to_string(expect))
            Add(f, r.label, "level", "levels run from 1 without gaps; expected " + std::to_string(expect));
        ++expect;
        if (Num(r.node, "Exp") <= 0) Add(f, r.label, "Exp", "must be above 0");
    }
    // The counter ends one past the number of rows, so expect - 1 is the row count. Thirty rows
    // leave it at 31 and satisfy a minimum of 30; an empty table leaves it at 1 and is reported as
    // too short.
    if (expect - 1 < atLeast) Add(f, "", "", "needs levels 1 to " + std::to_string(atLeast));
}

// Each profile is a list of layers, and each layer has an HP window, an MP window and a map of
// chances keyed by AI class. The classes 0 to 5 are the same range that CheckRoles uses to decide
// whether a skill can be cast by the AI.
void Checker::CheckAi() {
    const std::string f = "ai_config/ai_config.json";
    for (const Row& r : Rows(f)) {
        auto ceng = r.node.find("ceng");
        // A missing list and an empty one are treated alike. The continue is needed because the
        // loop below dereferences ceng.
        if (!ceng || ceng->size() == 0) {
            Add(f, r.label, "ceng", "an AI profile needs at least one layer");
            continue;
        }
        for (std::size_t i = 0; i < ceng->size(); ++i) {
            Node layer = ceng->at(i);
            std::string at = "ceng[" + std::to_string(i) + "]";
            // Equal bounds count as empty too: a window from 50 to 50 is reported, one from 0 to
            // 50 is not. The two windows share one message, so a layer with both wrong is listed
            // once, under its zero-based index such as ceng[0].
            if (Num(layer, "Hp_perMin") >= Num(layer, "Hp_perMax") ||
                Num(layer, "Mana_perMin") >= Num(layer, "Mana_perMax"))
                Add(f, r.label, at, "the HP or MP window is empty (lower bound not below upper bound)");
            for (const auto& [k, v] : Map(layer, "Skill_gailv"))
                if (k.size() != 1 || k[0] < '0' || k[0] > '5')
                    Add(f, r.label, at + ".Skill_gailv." + k, "AI class keys are \"0\" to \"5\"");
        }
    }
}

// Checks single rows first and then the table as a whole: while the rows are read, their kind and
// rarity pairs are gathered, and afterwards each of the sixteen combinations must have turned up
// at least once. The last part ties the random skill weights to the weapon skills they can pick.
void Checker::CheckEquipment() {
    const std::string f = "weapon_config/weapon_config.json";
    std::set<std::pair<int, int>> kinds;
    for (const Row& r : Rows(f)) {
        Node n = r.node;
        Ref(f, r.label, "att_skill", Text(n, "att_skill"), "att_skill");
        Ref(f, r.label, "Extra_skill", Text(n, "Extra_skill"), "skill_config");
        Ref(f, r.label, "Quality_random", Text(n, "Quality_random"), "quality_random", false);
        Ref(f, r.label, "skill_random", Text(n, "skill_random"), "skill_random", false);
        // The casts drop any fraction before the range tests, so 0.5 becomes 0 and is reported as
        // out of range.
        int type = static_cast<int>(Num(n, "Type")), rare = static_cast<int>(Num(n, "Rare"));
        if (type < 1 || type > 4) Add(f, r.label, "Type", "equipment kinds are 1 (two-handed) to 4 (ornament)");
        if (rare < 1 || rare > 4) Add(f, r.label, "Rare", "rarities are 1 to 4");
        if (static_cast<int>(Num(n, "Type2")) != type)
            Add(f, r.label, "Type2", "the loot roll's kind must equal Type");
        // Pairs outside the ranges are inserted as well. They do no harm to the coverage test,
        // which asks only for kinds 1 to 4 with rarities 1 to 4, and so cannot fill in for a valid
        // pair.
        kinds.insert({type, rare});
    }
    // A gap here means that a roll for that kind and rarity would have no row to choose. Removing
    // the last item of a pair, for example the sole row with Type 3 and Rare 4, is therefore an
    // error even if each remaining row is correct.
    for (int t = 1; t <= 4; ++t)
        for (int rr = 1; rr <= 4; ++rr)
            if (!kinds.count({t, rr}))
                Add(f, "", "", "no equipment of kind " + std::to_string(t) + " and rarity " + std::to_string(rr));
    for (int rr = 1; rr <= 4; ++rr)
        if (!Has("weapon_rare", std::to_string(rr)))
            Add("weapon_config/weapon_rare.json", "", "", "no row for rarity " + std::to_string(rr));
    // The keys in skill_random are help numbers, not skill labels, so the numbers in use are
    // collected first. Key "7" with weight 3 needs a weapon skill whose help is 7; with weight 0
    // the entry cannot be drawn and is left alone.
    std::set<int> helps;
    for (const Row& r : Rows("weapon_config/weapon_skill.json")) helps.insert(static_cast<int>(Num(r.node, "help")));
    for (const Row& r : Rows("weapon_config/skill_random.json")) {
        for (const auto& [k, v] : Map(r.node, "skill")) {
            double w = 0;
            v.GetNumber(w);
            if (w > 0 && !helps.count(std::atoi(k.c_str())))
                Add("weapon_config/skill_random.json", r.label, "skill." + k, "no weapon skill has help " + k);
        }
    }
}

// Every skill row of the four skill tables.
void Checker::CheckSkills() {
    // Attack rows go through the same CheckSkill as the rest, with a flag that leaves out the
    // rules on card levels, quality and most display texts. This pass also fills
    // attackAnimations_, so it has to come before CheckAnimations, which reads that collection.
    for (const char* file : {"skill_config/skill1_config.json", "skill_config/skill2_config.json",
                             "weapon_config/weapon_skill.json", "weapon_config/att_skill.json"}) {
        std::string f = file;
        bool attack = f == "weapon_config/att_skill.json";
        for (const Row& r : Rows(f)) CheckSkill(f, r, attack);
    }
}

// Goes from the row's own fields to the tables it refers to, then to its two effect blocks, and
// last to the words that the rules interpret. Findings are added and the checks go on, so one run
// can report several problems of the same row.
void Checker::CheckSkill(const std::string& f, const Row& r, bool attack) {
    Node n = r.node;
    std::string number = Text(n, "Number");
    int level = static_cast<int>(Num(n, "Level"));
    if (!attack) {
        // Searching from the right leaves earlier underscores alone: "b_3001_1" gives "1", which
        // must match Level 1. A skill whose Card is "none" may be named freely, since this level
        // suffix is required of card skills only.
        auto us = number.rfind('_');
        if (Text(n, "Card") != "none" &&
            (us == std::string::npos || number.substr(us + 1) != std::to_string(level)))
            Add(f, r.label, "Number", "the text after the last \"_\" is the card level and must equal Level");
        if (level < 1 || level > 3) Add(f, r.label, "Level", "card levels are 1 to 3");
        Ref(f, r.label, "Quality", Text(n, "Quality"), "skill quality_config", false);
    }
    // The card face shows Des, Des_tar and Des_tar_3, the skill description
    // Des2, Des_tar_2 and Des_tar_3 (an empty one reads "()" or "<>"); an
    // attack shows only its name.
    static const char* const kShown[] = {"Des_name", "Des", "Des_tar", "Des_tar_3", "Des2", "Des_tar_2"};
    for (const char* field : kShown) {
        // The string_view makes this a comparison of text. Comparing the two character pointers
        // directly would compare addresses, and whether equal literals share one address is up to
        // the compiler.
        if (attack && std::string_view(field) != "Des_name") continue;
        if (Text(n, field).empty()) Add(f, r.label, field, "empty, and a card face or skill description shows it");
    }
    Ref(f, r.label, "Card", Text(n, "Card"), "card_config");
    if (!Has("card_pic", std::to_string(static_cast<int>(Num(n, "rare")))))
        Add(f, r.label, "rare", "no card_pic row for this rarity");
    Ref(f, r.label, "Animator", Text(n, "Animator"), "event_animator");
    Ref(f, r.label, "Animator2", Text(n, "Animator2"), "event_animator");
    for (const char* c : {"Cost", "Cost1", "Cost2"}) Ref(f, r.label, c, Text(n, c), "cost_config");
    for (const char* x : {"Xiaoguo1", "Xiaoguo2"}) {
        // A row may leave out either block; its references are then skipped without a message. The
        // prefix kept in at makes the report name the block, as in "Xiaoguo2.Damage".
        auto b = Sub(n, x);
        if (!b) continue;
        std::string at = std::string(x) + ".";
        Ref(f, r.label, at + "Effect", Text(*b, "Effect"), "effect_config");
        Ref(f, r.label, at + "Special", Text(*b, "Special"), "special_config");
        Ref(f, r.label, at + "Ring", Text(*b, "Ring"), "ring_config");
        Ref(f, r.label, at + "Damage", Text(*b, "Damage"), "damage_config");
        Ref(f, r.label, at + "buff1", Text(*b, "buff1"), "buff_config");
        Ref(f, r.label, at + "buff2", Text(*b, "buff2"), "buff_config");
        Ref(f, r.label, at + "Animator", Text(*b, "Animator"), "animator_config");
    }
    // The attack state plays Xiaoguo1.Animator: it needs a damage frame and an end.
    if (auto x1 = Sub(n, "Xiaoguo1")) {
        std::string a = Text(*x1, "Animator");
        // Plain skills alone, with Skill_type 0, put their first animation on the list that
        // CheckAnimations walks later. File and row label are stored beside the name, joined by a
        // line break.
        if (a != "none" && Num(n, "Skill_type") == 0) attackAnimations_.insert({a, f + "\n" + r.label});
    }
    // Pairs each field with the word list that the combat rules share with this checker, held by
    // pointer so the lists are not copied. Both selection fields use the same list. A new target
    // word therefore has to be added to the rule lists, not here.
    if (auto t = Sub(n, "Target")) {
        using namespace targetwords;
        const std::pair<const char*, const std::vector<std::string_view>*> words[] = {
            {"Target_type", &TargetTypes()},        {"Target_initial", &SelectionWords()},
            {"Target_initial2", &SelectionWords()}, {"Target_scope", &Scopes()},
            {"Special_target", &SpecialTargets()},  {"Teshu", &Conditions()},
        };
        for (const auto& [field, list] : words) {
            const std::string w = Text(*t, field);
            if (!targetwords::Contains(*list, w))
                Add(f, r.label, std::string("Target.") + field, "no rule reads the word \"" + w + "\"");
        }
    }
    {
        const std::string word = Text(n, "Chufa_type");
        // The second test runs only for a known word, so a misspelt trigger yields one message.
        // "none" needs no chance, while any other trigger with a chance of 0 would be a card that
        // cannot fire.
        if (!targetwords::Contains(targetwords::TriggerWords(), word))
            Add(f, r.label, "Chufa_type", "no event fires the word \"" + word + "\"");
        else if (word != "none" && !(Num(n, "Chufa_gailv") > 0))
            Add(f, r.label, "Chufa_gailv", "a card that fires on \"" + word + "\" needs a chance above 0");
        // Only the first effect's ring makes an aura.
        if (auto x2 = Sub(n, "Xiaoguo2"))
            if (Text(*x2, "Ring") != "none" && !Text(*x2, "Ring").empty())
                Add(f, r.label, "Xiaoguo2.Ring", "only Xiaoguo1.Ring gives an aura; write \"none\" here");
    }
    {
        const double kind = Num(n, "Skill_type");
        const auto& kinds = targetwords::SkillTypes();
        // The list holds whole numbers, so a fraction needs the second comparison: 1.5 is cut to
        // 1, which is found in the list, but 1.5 differs from 1 and the row is reported.
        if (std::find(kinds.begin(), kinds.end(), static_cast<int>(kind)) == kinds.end() ||
            kind != static_cast<int>(kind))
            Add(f, r.label, "Skill_type", "a card kind is 0 (plain), 1 (channel), 2 (passive) or 3 (toggle)");
    }
    std::string card = Text(n, "Card");
    if (card != "none" && !attack) {
        // Rebuilds the key of the first level from any level. For "b_3001_2" the last underscore
        // is at index 6, the base is "b_3001_" and the key looked up is "b_3001_1". Without an
        // underscore, npos + 1 wraps to 0, the base is empty and the key is just "1".
        auto us = number.rfind('_');
        std::string base = number.substr(0, us + 1);
        if (!Has("skill_config", base + "1"))
            Add(f, r.label, "Number", "a card skill needs its level-1 form \"" + base + "1\"");
    }
}

// Reads the tag table first, because a card's own tag map is compared with it position by
// position. Card and skill must also point at each other, and the card's rarity must have a
// picture row.
void Checker::CheckCards() {
    const std::string f = "card_config/card_config.json";
    const auto& tags = Rows("card_config/card_tag.json");
    std::vector<std::string> tagKeys;
    for (const Row& r : tags) {
        tagKeys.push_back(r.label);
        if (r.label == "0") Add("card_config/card_tag.json", r.label, "Tag", "tag 0 means \"unset\"; number tags from 1");
    }
    if (tags.size() < 18)
        Add("card_config/card_tag.json", "", "", "needs at least 18 tags (the pickers show 18 toggles)");
    for (const Row& r : Rows(f)) {
        Node n = r.node;
        std::string skill = Text(n, "Skill");
        Ref(f, r.label, "Skill", skill, "skill_config", false);
        // The link has to hold in both directions: this card names a skill, and that skill's Card
        // must name this card again. Two cards sharing one skill therefore cannot both pass unless
        // their Number is the same.
        if (auto s = Get("skill_config", skill)) {
            if (Text(*s, "Card") != Text(n, "Number"))
                Add(f, r.label, "Skill", "the skill's Card must equal this card's Number (unlocks use both)");
        }
        int rare = static_cast<int>(Num(n, "Rare"));
        if (rare < 1 || rare > 3) Add(f, r.label, "Rare", "card rarities are 1 to 3");
        if (!Has("card_pic", std::to_string(rare))) Add(f, r.label, "Rare", "no card_pic row for this rarity");
        auto tagMap = Map(n, "Tag");
        // Keys are matched by position, not merely by presence. With tags 1, 2, 3 a card listing
        // 1, 3 fails at its second entry, which must be tag 2. The loop stops there, since one
        // missing tag shifts the later entries and would repeat the same error. A list that ends
        // early is not reported.
        for (std::size_t i = 0; i < tagMap.size(); ++i) {
            const auto& [k, v] = tagMap[i];
            if (i >= tagKeys.size() || k != tagKeys[i]) {
                Add(f, r.label, "Tag." + k,
                    "entry " + std::to_string(i + 1) + " must be tag " +
                        (i < tagKeys.size() ? tagKeys[i] : std::string("(none)")) +
                        ": a card lists the tags in tag-table order");
                break;
            }
            // Starting at -1 keeps the variable outside the two accepted values, and a value that
            // cannot be read as an integer is reported by the first half of the condition.
            std::int64_t val = -1;
            if (!v.GetInt(val) || (val != 0 && val != 1)) Add(f, r.label, "Tag." + k, "must be 0 or 1");
        }
    }
}

void Checker::CheckPositions() {
    const std::string f = "skill_config/pos_config.json";
    std::set<std::string> positions;
    // All labels are gathered before any link is tested, so a position may refer to a row that
    // comes later in the file.
    for (const Row& r : Rows(f)) positions.insert(r.label);
    if (!positions.count("5")) Add(f, "", "", "position 5 (the player's hero) is missing");
    for (const Row& r : Rows(f)) {
        // There are eight c fields but nine f fields. On the ninth turn the c name is left empty
        // and skipped, which lets one loop serve both groups.
        for (int i = 1; i <= 9; ++i) {
            std::string k = (i <= 8 ? "c" + std::to_string(i) : "");
            for (std::string fld : {k, "f" + std::to_string(i)}) {
                if (fld.empty()) continue;
                int v = static_cast<int>(Num(r.node, fld));
                // Zero stands for no position and is accepted. Any other number must be the label
                // of a row: a c3 of 12 passes only if there is a row "12".
                if (v != 0 && !positions.count(std::to_string(v)))
                    Add(f, r.label, fld, "names no position row: " + std::to_string(v));
            }
        }
        // The ring maps hold position numbers as values; their keys only serve to name the entry
        // in the report, as in "round2.1". Zero is accepted here as well.
        for (int ring = 1; ring <= 4; ++ring) {
            std::string fld = "round" + std::to_string(ring);
            for (const auto& [k, v] : Map(r.node, fld)) {
                std::int64_t p = 0;
                v.GetInt(p);
                if (p != 0 && !positions.count(IntText(p)))
                    Add(f, r.label, fld + "." + k, "names no position row: " + IntText(p));
            }
        }
    }
}

// Follows the chain from an animation to its event rows and from there to the particles, bullets
// and lines they send out. The attack part depends on the names that CheckSkill has collected; if
// no skill was checked before, that loop has nothing to go through.
void Checker::CheckAnimations() {
    for (const char* file : {"animator/role_animator.json", "animator/bullet_animator.json"}) {
        for (const Row& r : Rows(file))
            for (const auto& [k, v] : Map(r.node, "Event"))
                Ref(file, r.label, "Event." + k, NodeText(v), "event_animator", false);
    }
    for (const char* need : {"dodge", "dead"})
        if (!Has("animator_config", need))
            Add("animator/role_animator.json", "", "", std::string("the \"") + need +
                                                           "\" row is missing: floating numbers would not show");
    for (const auto& [anim, where] : attackAnimations_) {
        auto row = Get("animator_config", anim);
        if (!row) continue;  // reported by the skill's reference
        // The hits land once: on the damage frame, or where a projectile
        // (whose row has a damage event) or a beam that a cue sends arrives.
        bool damage = false, end = false, carried = false;
        // Looks for two ways a hit can land. An event row with the word "shanghai" sets damage. A
        // cue sets carried if its line exists, or if its bullet's own animation holds a "shanghai"
        // event. That search goes one bullet deep and does not follow cues of the bullet's events.
        for (const auto& [k, v] : Map(*row, "Event")) {
            auto e = Get("event_animator", NodeText(v));
            if (!e) continue;
            std::string word = Text(*e, "Event");
            if (word == "shanghai") damage = true;
            if (word == "end") end = true;
            if (auto cue = Sub(*e, "Texiao")) {
                if (Has("line_config", Text(*cue, "line"))) carried = true;
                if (auto bullet = Get("animator_config", Text(*cue, "bullet")))
                    for (const auto& [bk, bv] : Map(*bullet, "Event"))
                        if (auto be = Get("event_animator", NodeText(bv)); be && Text(*be, "Event") == "shanghai")
                            carried = true;
            }
        }
        // Exactly one of the two flags must be set. An animation with its own damage event that
        // also sends a bullet with one would show the hits twice; with neither flag no moment is
        // left at which they land.
        if (damage && carried)
            Add("animator/role_animator.json", anim, "Event",
                "a projectile or line lands the hits of an animation that has a \"shanghai\" event: they would show twice");
        if (!damage && !carried)
            Add("animator/role_animator.json", anim, "Event",
                "an attack animation needs a \"shanghai\" event, or a projectile or line that lands its hits");
        if (!end) Add("animator/role_animator.json", anim, "Event",
                      "an attack animation needs an \"end\" event, or the attacker never leaves its attack");
    }
    // Both files hold event rows with the same Texiao block, so one loop serves them. Rows without
    // a cue are normal and are passed over.
    for (const char* file : {"animator/event_animator.json", "animator/texiao_animator.json"}) {
        for (const Row& r : Rows(file)) {
            auto cue = Sub(r.node, "Texiao");
            if (!cue) continue;
            Ref(file, r.label, "Texiao.name", Text(*cue, "name"), "partical_config");
            Ref(file, r.label, "Texiao.bullet", Text(*cue, "bullet"), "animator_config");
            Ref(file, r.label, "Texiao.line", Text(*cue, "line"), "line_config");
        }
    }
    // These two rows are required by name, and their particle must exist. A row that lacks the
    // Texiao block is reported through the same check as one with an unknown particle name.
    for (const char* ev : {"texiao29", "texiao70"}) {
        auto e = Get("event_animator", ev);
        if (!e) {
            Add("animator/texiao_animator.json", "", "", std::string("the row \"") + ev + "\" is missing");
            continue;
        }
        auto cue = Sub(*e, "Texiao");
        std::string name = cue ? Text(*cue, "name") : "";
        if (!Has("partical_config", name))
            Add("animator/texiao_animator.json", ev, "Texiao.name", "must name a partical_config row");
    }
    CheckParticleTemplates();
    // "physical, magic, pure or cure", from the rules' own list.
    static const std::string damageTypes = [] {
        const auto& words = targetwords::DamageTypes();
        std::string s;
        // Puts commas between the words and "or" before the last one. With four words the
        // separators are nothing, a comma, a comma and " or "; with two words only " or " is used.
        // The text is built once and reused for each damage row.
        for (size_t i = 0; i < words.size(); ++i)
            s += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
        return s;
    }();
    for (const Row& r : Rows("skill_config/damage_config.json")) {
        auto d = Sub(r.node, "Damage1");
        // Rows without a Damage1 block have nothing to check here, and the later lines dereference
        // d.
        if (!d) continue;
        Ref("skill_config/damage_config.json", r.label, "Damage1.animator", Text(*d, "animator"), "animator_config");
        std::string type = Text(*d, "Damage_type");
        if (!targetwords::Contains(targetwords::DamageTypes(), type))
            Add("skill_config/damage_config.json", r.label, "Damage1.Damage_type",
                "\"" + type + "\" is not " + damageTypes);
        const std::string extra = Text(*d, "Extra_quality");
        if (!targetwords::Contains(targetwords::ExtraQualities(), extra))
            Add("skill_config/damage_config.json", r.label, "Damage1.Extra_quality",
                "no rule reads the word \"" + extra + "\"");
    }
}

// Keys the program itself names.
void Checker::CheckBuiltInKeys() {
    // Data can be consistent in itself and still lack a row that the code asks for by name. The
    // loop goes over pointers to the program's own constants, so a changed difficulty key is
    // checked under its new value without touching this list.
    for (const std::string* s : {&CommonConfig::nandu0, &CommonConfig::nandu1, &CommonConfig::nandu2,
                                 &CommonConfig::nandu3, &CommonConfig::nandu4, &CommonConfig::nandu5,
                                 &CommonConfig::nandu6})
        if (!Has("skill_config", *s))
            Add("skill_config/skill2_config.json", "", "", "the difficulty skill \"" + *s + "\" is missing");
    if (!Has("hero_config", CommonConfig::secretHero))
        Add("role_config/hero_config.json", "", "", "the secret hero \"" + CommonConfig::secretHero + "\" is missing");
    if (!Has("skill_config", "b_3001_1"))
        Add("skill_config/skill2_config.json", "", "", "the prayer card \"b_3001_1\" is missing");
    if (!Has("card_config", "c_183"))
        Add("card_config/card_config.json", "", "", "\"c_183\" (unlocked in every new profile) is missing");
    // The post cards a new profile's talents start with (the store is loaded by now).
    for (const std::string& c : FileMgr::NewGameGiftData().cards)
        if (!Has("skill_config", c) || !cardsBySkill_["card_config"].count(c))
            Add("card_config/card_config.json", "", "",
                "\"" + c + "\" (a new profile's talent post card) needs a skill and a card");
    for (const char* file : {"skill_config/skill1_random.json", "skill_config/skill2_random.json"}) {
        // The table names differ from the file paths, so this flag picks the lookup name, and it
        // also turns on the level-2 rule further down.
        bool second = std::string(file) == "skill_config/skill2_random.json";
        auto row = Get(second ? "skill2_random" : "skill1_random", "Number");
        if (!row) {
            Add(file, "", "", "the row whose Number is \"Number\" (the one used) is missing");
            continue;
        }
        // The skill names are the keys of this map, which is why k is passed as the reference,
        // where other maps pass their value.
        for (const auto& [k, v] : Map(*row, "skill")) {
            Ref(file, "Number", "skill." + k, k, "skill_config", false);
            if (second) {
                // For the second table each skill also needs its next level: "b_3001_1" keeps
                // "b_3001_" and asks for "b_3001_2". A key without an underscore has no level to
                // replace and is exempt from this rule.
                auto us = k.rfind('_');
                std::string two = k.substr(0, us + 1) + "2";
                if (us != std::string::npos && !Has("skill_config", two))
                    Add(file, "Number", "skill." + k, "needs its level-2 form \"" + two + "\"");
            }
        }
    }
}

}  // namespace datacheck
