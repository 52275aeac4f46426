// The content checker: the type words of buffs, effects and specials.
#include "tools/datacheck/Checker.h"

#include <map>
#include <set>
#include <vector>

#include "combat/BuffWord.h"
#include "combat/EffectWords.h"
#include "combat/SpecialWords.h"

namespace datacheck {

// Checks buffs, effects, then specials and rings. For buffs and effects the type word is looked up
// in the table of words known to the combat code, and that entry says which keys the row must
// supply; CheckCombatWords adds further checks on buffs and specials.
void Checker::CheckBuffsEffects() {
    const std::string bf = "skill_config/buff_config.json";
    for (const Row& r : Rows(bf)) {
        Ref(bf, r.label, "Texiao", Text(r.node, "Texiao"), "event_animator");
        Ref(bf, r.label, "Texiao2", Text(r.node, "Texiao2"), "event_animator");
        std::string type = Text(r.node, "Type");
        if (type.empty() || type == "none") Add(bf, r.label, "Type", "a buff needs a type word");
        // A word without an entry has no parameter lists to compare with, so the row is left after
        // its basic checks. The pointer is used without a further test below, which makes the
        // continue necessary.
        const BuffWordEntry* word = FindBuffWord(BuffWordOf(type));
        if (!word) continue;
        // Each character of damageKeys is a whole key of the String map, so '1' becomes "1". If
        // the row lacks that key, d stays empty and goes to the reference check as it is.
        for (char key : word->damageKeys) {
            const std::string k(1, key);
            std::string d;
            for (const auto& [kk, v] : Map(r.node, "String"))
                if (kk == k) d = NodeText(v);
            Ref(bf, r.label, "String." + k, d, "damage_config", false);
        }
        // The interval is demanded only of a ticking buff with a duration above 0. The test is for
        // the presence of key "1" in Float, not for its value.
        if (word->ticking() && Num(r.node, "Time") > 0) {
            bool interval = false;
            for (const auto& [k, v] : Map(r.node, "Float"))
                if (k == "1") interval = true;
            if (!interval) Add(bf, r.label, "Float.1", "a periodic buff needs its tick interval");
        }
    }
    const std::string ef = "skill_config/effect_config.json";
    for (const Row& r : Rows(ef)) {
        std::string type = Text(r.node, "Type");
        auto strings = Map(r.node, "String");
        auto floats = Map(r.node, "Float");
        // The small helpers below work on the maps of the current row, which they hold by
        // reference, and are made anew for each row. S returns an empty string for an absent key;
        // hasF tells an absent amount from one that is 0.
        auto S = [&](const std::string& k) {
            for (const auto& [kk, v] : strings)
                if (kk == k) return NodeText(v);
            return std::string();
        };
        auto hasF = [&](const std::string& k) {
            for (const auto& [kk, v] : floats)
                if (kk == k) return true;
            return false;
        };
        // The type is compared as a prefix: with "jingxiang" wanted, a buff of type "jingxiang2"
        // passes too. An empty wantType accepts any buff. If the buff row is not found, only the
        // reference check deals with it.
        auto buffOf = [&](const std::string& k, std::string_view wantType) {
            std::string b = S(k);
            Ref(ef, r.label, "String." + k, b, "buff_config", false);
            if (auto row = Get("buff_config", b))
                if (!wantType.empty() && Text(*row, "Type").rfind(wantType, 0) != 0)
                    Add(ef, r.label, "String." + k, "must name a buff of type \"" + std::string(wantType) + "\"");
        };
        // Every word a rule acts on, with the parameters its action reads.
        const EffectWordEntry* word = FindEffectWord(type);
        // An empty type is left out here because the chain below reports it, which avoids two
        // messages for one row.
        if (!word && !type.empty())
            Add(ef, r.label, "Type", "no rule reads the type word \"" + type + "\"; the effect does nothing");
        if (word) {
            for (const char* k : word->floatKeys)
                if (!hasF(k)) Add(ef, r.label, std::string("Float.") + k, "a \"" + type + "\" effect reads this amount");
            for (const char* k : word->stringKeys) {
                bool present = false;
                for (const auto& [kk, v] : strings) present = present || kk == k;
                if (!present) Add(ef, r.label, std::string("String.") + k, "a \"" + type + "\" effect reads this name");
            }
            if (word->pairedMaps) {
                // At least one key must be in both maps. String with "1" and Float with "1"
                // passes; String with "1" and Float with only "2" does not, because the role would
                // have no amount beside it.
                bool any = false;
                for (const auto& [k, v] : strings) any = any || hasF(k);
                if (!any) Add(ef, r.label, "String", "a summon names its role under a key that Float also holds");
            }
            if (word->effectStrings && strings.empty())
                Add(ef, r.label, "String", "a \"" + type + "\" effect picks one of the effect rows it names");
        }
        // The table above shows that a parameter is there; this chain checks what it points to,
        // since the same key leads to different tables depending on the type. String.1, for
        // instance, is a damage row for "shaomo" but a buff for "xuli". A new type word whose
        // strings name rows needs a branch here as well.
        if (type == "none" || type.empty()) {
            Add(ef, r.label, "Type", "an effect of type \"none\" kills its recipient; use the key \"none\" in the "
                                     "skill for no effect");
        } else if (type == "zhaohuan" || type == "fenlie") {
            // Strings without a Float partner are not taken as roles, so they are not looked up in
            // the hero table.
            for (const auto& [k, v] : strings)
                if (hasF(k)) Ref(ef, r.label, "String." + k, NodeText(v), "hero_config", false);
        } else if (type == "shaomo" || type == "chouxue" || type == "xixue" || type == "dianjin2" ||
                   type == "touzhi") {
            Ref(ef, r.label, "String.1", S("1"), "damage_config", false);
        } else if (type == "xuli") {
            buffOf("1", "fanbei");
        } else if (type == "juedou" || type == "yaozhu") {
            buffOf("1", "");
            buffOf("2", "");
        } else if (type == "xianji") {
            buffOf("1", "");
        } else if (type == "jingxiang" || type == "jingxiang2" || type == "jingxiang3") {
            buffOf("1", "jingxiang");
        } else if (type == "bianshen") {
            Ref(ef, r.label, "String.2", S("2"), "skill_config", false);
            buffOf("3", "bianshen");
        } else if (type == "bianyang") {
            buffOf("3", "bianyang");
        } else if (type == "bianshen2") {
            Ref(ef, r.label, "String.1", S("1"), "effect_config", false);
            Ref(ef, r.label, "String.2", S("2"), "effect_config", false);
        } else if (type == "zhaohuan2") {
            for (const auto& [k, v] : strings) Ref(ef, r.label, "String." + k, NodeText(v), "effect_config", false);
        } else if (type == "randomskil1") {
            Ref(ef, r.label, "String.1", S("1"), "card_roll", false);
        } else if (type == "fuhuo") {
            if (!hasF("1") || !hasF("2")) Add(ef, r.label, "Float", "a revival needs the shares \"1\" and \"2\"");
        }
    }
    // Specials and rings have the same Type, String and Texiao fields, so one loop covers both.
    // The last check in the body applies to rings alone.
    for (const char* sf : {"skill_config/special_config.json", "skill_config/ring_config.json"})
        for (const Row& r : Rows(sf)) {
            std::string type = Text(r.node, "Type");
            if (type.empty()) Add(sf, r.label, "Type", "a special needs a type word");
            // Periodic, reflecting and self-destruct specials hit with String["1"];
            // poison skin applies the buff String["1"].
            std::string s1;
            for (const auto& [k, v] : Map(r.node, "String"))
                if (k == "1") s1 = NodeText(v);
            if (type == "siwang" || type == "xianji" || type == "jianci" || type == "fanshang" || type == "zibao")
                Ref(sf, r.label, "String.1", s1, "damage_config");
            if (type == "fudu") Ref(sf, r.label, "String.1", s1, "buff_config", false);
            Ref(sf, r.label, "Texiao", Text(r.node, "Texiao"), "event_animator");
            // A ring hands out the special its Special field names.
            if (sf == std::string("skill_config/ring_config.json"))
                Ref(sf, r.label, "Special", Text(r.node, "Special"), "special_config", false);
        }
}

// The parameters that the buff store's queries and the specials' key table
// read by type word, the words that no rule reads, and the specials that
// act only from the card-and-aura list.
void Checker::CheckCombatWords() {
    // The Float keys each word's rules read, from the tables the rules themselves use.
    static const auto specialFloats = [] {
        std::map<std::string, std::vector<std::string>> m;
        for (const SpecialWord& w : SpecialWords()) {
            // Taking the reference creates the map entry even if the word has no Float keys.
            // Without that, such a word would be missing from the map and the loop below would
            // report it as one that no rule reads. Entries with the same type add their keys to
            // one list.
            auto& keys = m[std::string(w.type)];
            for (std::string_view k : SpecialFloatKeys(w)) keys.emplace_back(k);
        }
        return m;
    }();
    static const auto cardListOnly = [] {
        std::set<std::string> s;
        for (const SpecialWord& w : SpecialWords())
            if (w.cardListOnly) s.emplace(w.type);
        return s;
    }();
    // Keeps only keys whose value is a number, so an amount written as text counts as missing,
    // unlike in the presence tests of CheckBuffsEffects.
    auto floatKeys = [&](Node n) {
        std::set<std::string> keys;
        for (const auto& [k, v] : Map(n, "Float")) {
            double d = 0;
            if (v.GetNumber(d)) keys.insert(k);
        }
        return keys;
    };
    auto stringOf = [&](Node n, const std::string& key) {
        for (const auto& [k, v] : Map(n, "String"))
            if (k == key) return NodeText(v);
        return std::string();
    };
    const std::string sf = "skill_config/special_config.json";
    for (const Row& r : Rows(sf)) {
        const std::string type = Text(r.node, "Type");
        auto it = specialFloats.find(type);
        // An unknown word is reported and the row is left, since there is no key list to compare
        // with. An empty type gets no message here because CheckBuffsEffects already gives one.
        if (it == specialFloats.end()) {
            if (!type.empty())
                Add(sf, r.label, "Type", "no rule reads the type word \"" + type + "\"; the special does nothing");
            continue;
        }
        const auto keys = floatKeys(r.node);
        for (const auto& k : it->second)
            if (!keys.count(k)) Add(sf, r.label, "Float." + k, "a \"" + type + "\" special reads this amount");
        // Covers the words that begin with "kuangbao" except the two named. For these, being
        // present is not enough: a Float.1 of 0 meets the key test above and is caught only here.
        if (type.rfind("kuangbao", 0) == 0 && type != "kuangbao5" && type != "kuangbao7") {
            double step = 0;
            for (const auto& [k, v] : Map(r.node, "Float"))
                if (k == "1") v.GetNumber(step);
            if (!(step > 0)) Add(sf, r.label, "Float.1", "the berserk step (a share of maximum HP) must be above 0");
        }
        if (type == "jiqun") Ref(sf, r.label, "String.1", stringOf(r.node, "1"), "hero_config", false);
    }
    // Buff durations, the debuff factor and the extra weapon slots read only
    // the card-and-aura list: such a special on equipment does nothing.
    const std::string wf = "weapon_config/weapon_skill.json";
    // Follows each weapon skill through its two blocks to the special and on to that special's
    // type. A special that cannot be found is passed over, because CheckSkill has already checked
    // the reference for rows of this file.
    for (const Row& r : Rows(wf))
        for (const char* x : {"Xiaoguo1", "Xiaoguo2"}) {
            auto b = Sub(r.node, x);
            if (!b) continue;
            auto special = Get("special_config", Text(*b, "Special"));
            if (!special) continue;
            const std::string type = Text(*special, "Type");
            if (cardListOnly.count(type))
                Add(wf, r.label, std::string(x) + ".Special",
                    "a \"" + type + "\" special acts only from cards and auras, not from equipment");
        }
    const std::string bf = "skill_config/buff_config.json";
    // Completes the buff checks of CheckBuffsEffects, which deals with the damage rows and the
    // tick interval. Here the same table entry supplies the amounts a buff must hold and the
    // String keys that name further buffs.
    for (const Row& r : Rows(bf)) {
        const std::string type = Text(r.node, "Type");
        const BuffWordEntry* word = FindBuffWord(BuffWordOf(type));
        if (!word) continue;
        const auto keys = floatKeys(r.node);
        for (char key : word->floatKeys)
            if (!keys.count(std::string(1, key)))
                Add(bf, r.label, "Float." + std::string(1, key), "a \"" + type + "\" buff reads this amount");
        for (char key : word->buffKeys) {
            const std::string k(1, key);
            Ref(bf, r.label, "String." + k, stringOf(r.node, k), "buff_config", false);
        }
    }
}

}  // namespace datacheck
