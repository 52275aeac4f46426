// The content checker: reading the tables, the record check, the index of keys and the small readers.
#include "tools/datacheck/Checker.h"

#include <algorithm>
#include <cstdint>

#include "core/config/ConfigTables.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Files.h"

namespace datacheck {

// Reads the tables, checks their shape and builds the lookups that the content rules use. Load
// parses the tables, passes their records through ValidateRecord and ValidateValue, which call
// each other for nested records, and keeps rows in rows_ and single records in objects_.
// BuildIndex turns these into index_, so it has to run after Load; Has, Get and Ref answer from
// index_, so they come after BuildIndex. Faults in the data are collected through Add in
// problems_, and work goes on with what could be read.
void Checker::Add(const std::string& file, const std::string& row, const std::string& field, const std::string& msg) {
    problems_.push_back({file, row, field, msg});
}

// ---- reading -------------------------------------------------------
void Checker::Load() {
    for (const ConfigTable& f : ConfigTables()) {
        std::string path = f.path;
        // The two parts are joined as they are, so dir_ has to end with a path separator.
        auto text = engine::Files::ReadText(dir_ + path);
        if (!text) {
            Add(path, "", "", "cannot be read");
            // The table gets no rows, so rules that loop over it stay silent, while keys found
            // only there will fail in Ref.
            continue;
        }
        json::Document doc;
        if (auto err = doc.Parse(*text, path)) {
            Add(path, "", err->path, "not valid JSON: " + err->message);
            continue;
        }
        Node root = doc.root();
        if (root.kind() != Node::Kind::Object) {
            Add(path, "", "", "the file must hold one JSON object");
            docs_.push_back(std::move(doc));
            continue;
        }
        std::string rootKey = f.rootKey;
        // An empty rootKey marks a file that is one record as a whole; it goes to objects_ and has
        // no rows.
        if (rootKey.empty()) {
            ValidateRecord(path, "", "", root, f.record);
            objects_[path] = root;
        } else {
            auto list = root.find(rootKey);
            // Extra root keys are reported, but the list under the right key is still read, so its
            // rows take part in the later checks.
            if (root.size() != 1 || !list) {
                Add(path, "", "", "the object must hold exactly the root key \"" + rootKey + "\"");
            }
            if (list && list->kind() != Node::Kind::Array) {
                Add(path, "", rootKey, "the root key must hold a list of rows");
            } else if (list) {
                auto& rows = rows_[path];
                const std::string keyField = f.keyField;
                for (std::size_t i = 0; i < list->size(); ++i) {
                    Node row = list->at(i);
                    // The position, counted from 0, stays as the label when the table has no key
                    // field, the row is not an object or its key is unusable.
                    std::string label = "#" + std::to_string(i);
                    if (!keyField.empty() && row.kind() == Node::Kind::Object) {
                        if (auto k = KeyText(row, keyField)) label = *k;
                    }
                    ValidateRecord(path, label, "", row, f.record);
                    // Rows with problems are kept too; dropping one would make the references to
                    // it look broken as well.
                    rows.push_back({row, label});
                }
            }
        }
        // The Nodes saved in rows_ and objects_ were taken from this document, so it moves to
        // docs_ instead of ending with this pass.
        docs_.push_back(std::move(doc));
    }
}

// The game's own loader must take every table too.
void Checker::LoadStore() {
    JsonDataMgr store;
    if (store.Init(dir_)) return;
    const auto& error = store.LastLoadError();
    // The general message is the fallback. When the store knows the place, file and message are
    // replaced: path "a.b" with message "x" gives "at a.b: x".
    std::string file, message = store.LastError();
    if (error) {
        file = error->file;
        message = (error->path.empty() ? "" : "at " + error->path + ": ") + error->message;
    }
    Add(file, "", "", "the configuration store refuses the table: " + message);
}

// Text and whole numbers both serve as keys and are compared as text afterwards. Other kinds give
// no key, but empty text does count as one.
std::optional<std::string> Checker::KeyText(Node row, const std::string& field) {
    auto v = row.find(field);
    if (!v) return std::nullopt;
    if (const std::string* s = v->GetString()) return *s;
    std::int64_t i = 0;
    if (v->kind() == Node::Kind::Integer && v->GetInt(i)) return IntText(i);
    return std::nullopt;
}

void Checker::ValidateRecord(const std::string& file, const std::string& row, const std::string& at, Node v,
                    const std::string& record) {
    if (v.kind() != Node::Kind::Object) {
        Add(file, row, at, std::string("must be an object (") + record + "), found " + json::KindName(v.kind()));
        return;
    }
    // Only fields the record holds are checked; an absent one is no problem here. at throws for an
    // unknown record name, so a record named by a table or by a kind needs a layout.
    const auto& layout = Layouts().at(record);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string& key = v.keyAt(i);
        std::string path = at.empty() ? key : at + "." + key;
        auto it = std::find_if(layout.begin(), layout.end(), [&](const json::FieldLayout& f) { return f.name == key; });
        if (it == layout.end()) {
            Add(file, row, path, "is not a field of " + record);
            continue;
        }
        ValidateValue(file, row, path, v.at(i), it->kind);
    }
}

// Kinds are short codes: s, i, f and b are plain values, m wraps another kind, and R:, L: and M:
// lead to a record, a list of records or a map of records. With kind "mf", member "1" of the field
// Float is checked as Float.1 with kind "f". A kind that fits no branch adds no problem, so a new
// code needs its own branch.
void Checker::ValidateValue(const std::string& file, const std::string& row, const std::string& path, Node v,
                   const std::string& kind) {
    // bad returns nothing, so "return bad(...)" reports the wrong kind and leaves before any
    // members are walked.
    auto bad = [&](const char* want) {
        Add(file, row, path, std::string("must be ") + want + ", found " + json::KindName(v.kind()));
    };
    if (kind == "s") {
        if (v.kind() != Node::Kind::String) bad("text");
    } else if (kind == "i") {
        std::int64_t n = 0;
        if (!v.GetInt(n)) bad("a whole number");
    } else if (kind == "f") {
        if (v.kind() != Node::Kind::Integer && v.kind() != Node::Kind::Float) bad("a number");
    } else if (kind == "b") {
        if (v.kind() != Node::Kind::Bool) bad("true or false");
    } else if (kind[0] == 'm') {
        if (v.kind() != Node::Kind::Object) return bad("an object");
        std::string sub = kind.substr(1);
        for (std::size_t i = 0; i < v.size(); ++i) ValidateValue(file, row, path + "." + v.keyAt(i), v.at(i), sub);
    } else if (kind.rfind("R:", 0) == 0) {
        ValidateRecord(file, row, path, v, kind.substr(2));
    } else if (kind.rfind("L:", 0) == 0) {
        if (v.kind() != Node::Kind::Array) return bad("a list");
        for (std::size_t i = 0; i < v.size(); ++i)
            ValidateRecord(file, row, path + "[" + std::to_string(i) + "]", v.at(i), kind.substr(2));
    } else if (kind.rfind("M:", 0) == 0) {
        if (v.kind() != Node::Kind::Object) return bad("an object");
        for (std::size_t i = 0; i < v.size(); ++i)
            ValidateRecord(file, row, path + "." + v.keyAt(i), v.at(i), kind.substr(2));
    }
}

void Checker::BuildIndex() {
    for (const auto& [name, files] : Lookups()) {
        // Files listed under one lookup share a key space, so a key used in two of them is a
        // duplicate and the first row read wins.
        auto& idx = index_[name];
        for (const auto& file : files) {
            const std::string keyField = KeyField(file);
            for (const Row& r : rows_[file]) {
                auto key = KeyText(r.node, keyField);
                if (!key) {
                    Add(file, r.label, keyField, "the row has no key");
                    continue;
                }
                if (idx.count(*key)) {
                    // The line break keeps name and key apart in the joined string; without it
                    // "ab" with "c" and "a" with "bc" would be the same entry.
                    std::string first = indexFile_[name + "\n" + *key];
                    Add(file, r.label, keyField,
                        "the key \"" + *key + "\" is already used by a row of " + first +
                            "; lookups never find this row");
                    continue;
                }
                idx.emplace(*key, r);
                indexFile_[name + "\n" + *key] = file;
            }
        }
    }
    // Music is one object, not a list of rows, so its member names act as the keys.
    auto& music = index_["music_config"];
    if (auto obj = objects_["music_config/music_config.json"])
        if (auto m = Sub(*obj, "music_config"))
            for (std::size_t i = 0; i < m->size(); ++i) {
                if (!m->at(i).GetString() || m->at(i).GetString()->empty())
                    Add("music_config/music_config.json", "", "music_config." + m->keyAt(i), "needs a clip name");
                // A track without a clip name is still indexed, so references to it add no further
                // problems.
                music.emplace(m->keyAt(i), Row{m->at(i), m->keyAt(i)});
            }
    // Cards get a second index by Skill, in table order, where again the first row wins.
    auto& bySkill = cardsBySkill_["card_config"];
    for (const Row& r : rows_["card_config/card_config.json"]) {
        std::string skill = Text(r.node, "Skill");
        if (bySkill.count(skill)) {
            Add("card_config/card_config.json", r.label, "Skill",
                "another card already has the skill \"" + skill + "\"; card lookups never find this row");
        } else {
            bySkill.emplace(skill, r);
        }
    }
}

// ---- small readers ---------------------------------------------------
std::string Checker::Text(Node n, std::string_view key) {
    // Absent and not text look the same to the caller: both give empty text.
    auto v = n.find(key);
    if (!v) return {};
    const std::string* s = v->GetString();
    return s ? *s : std::string();
}

double Checker::Num(Node n, std::string_view key, double def) {
    auto v = n.find(key);
    // d starts as def, which is what the caller gets when the field is absent.
    double d = def;
    if (v) v->GetNumber(d);
    return d;
}

std::optional<Node> Checker::Sub(Node n, std::string_view key) {
    auto v = n.find(key);
    if (!v || v->kind() != Node::Kind::Object) return std::nullopt;
    return v;
}

// Members of a map field (empty when absent or not an object).
std::vector<std::pair<std::string, Node>> Checker::Map(Node n, std::string_view key) {
    std::vector<std::pair<std::string, Node>> out;
    auto v = n.find(key);
    if (!v || v->kind() != Node::Kind::Object) return out;
    for (std::size_t i = 0; i < v->size(); ++i) out.emplace_back(v->keyAt(i), v->at(i));
    return out;
}

std::string Checker::NodeText(Node v) {
    const std::string* s = v.GetString();
    return s ? *s : std::string();
}

bool Checker::Has(const std::string& lookup, const std::string& key) const {
    // find, unlike [], leaves the index unchanged, and an unknown lookup name simply holds no key.
    auto it = index_.find(lookup);
    return it != index_.end() && it->second.count(key);
}

std::optional<Node> Checker::Get(const std::string& lookup, const std::string& key) const {
    auto it = index_.find(lookup);
    if (it == index_.end()) return std::nullopt;
    auto r = it->second.find(key);
    if (r == it->second.end()) return std::nullopt;
    return r->second.node;
}

// A key that names a row of another table: it resolves or is "none".
void Checker::Ref(const std::string& file, const std::string& row, const std::string& field, const std::string& key,
         const std::string& lookup, bool noneAllowed) {
    // With noneAllowed false, "none" goes on to the lookup like any other key and is reported
    // unless a row really has that key.
    if (key == "none" && noneAllowed) return;
    if (key.empty()) {
        Add(file, row, field, "is empty; an unused key is written \"none\"");
        return;
    }
    if (!Has(lookup, key)) Add(file, row, field, "\"" + key + "\" names no row of " + lookup);
}

// [] makes an empty list for a table that did not load, so callers can loop without testing first.
const std::vector<Checker::Row>& Checker::Rows(const std::string& file) { return rows_[file]; }

}  // namespace datacheck
