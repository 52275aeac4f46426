#pragma once
// The content checker's state and steps.  Each step lives in the file of its
// concern: Index.cpp (reading, record check, the index of keys, small readers),
// Layouts.cpp (the record layouts), CombatTables.cpp, CombatWords.cpp,
// RunTables.cpp and Assets.cpp; DataCheck.cpp is the entry point.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/RecordLayout.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

using json::Node;

// Every record a table holds, by name, derived from the record lines.
const json::RecordLayouts& Layouts();
// The field that names the rows of a file ("" for a single-object file).
std::string KeyField(const std::string& file);
// Lookup name (as messages name it) -> the files it searches, in reading order.
const std::map<std::string, std::vector<std::string>>& Lookups();

inline bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
inline std::string IntText(std::int64_t v) { return std::to_string(v); }

class Checker {
public:
    Checker(std::string tablesDir, std::string resourcesDir)
        : dir_(std::move(tablesDir)), resources_(std::move(resourcesDir)) {
        if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
        if (!resources_.empty() && resources_.back() != '/') resources_ += '/';
    }

    std::vector<DataProblem> Run() {
        Load();
        LoadStore();
        BuildIndex();
        CheckRoles();
        CheckAi();
        CheckEquipment();
        CheckSkills();
        CheckCards();
        CheckPositions();
        CheckAnimations();
        CheckBuffsEffects();
        CheckCombatWords();
        CheckChapters();
        CheckFightNodes();
        CheckNodeTables();
        CheckRollsAndPotions();
        CheckEvents();
        CheckProfileTables();
        CheckBuiltInKeys();
        CheckTemplates();
        CheckPicturesAndClips();
        return std::move(problems_);
    }

private:
    struct Row {
        Node node;
        std::string label;
    };

    std::string dir_, resources_;
    std::vector<DataProblem> problems_;
    std::vector<json::Document> docs_;
    std::map<std::string, std::vector<Row>> rows_;             // file -> rows
    std::map<std::string, std::optional<Node>> objects_;       // the two single-object files
    std::map<std::string, std::map<std::string, Row>> index_;  // lookup -> key -> first row
    std::map<std::string, std::string> indexFile_;             // lookup+key -> file of that row
    std::map<std::string, std::map<std::string, Row>> cardsBySkill_;
    std::set<std::pair<std::string, std::string>> attackAnimations_;

    void Add(const std::string& file, const std::string& row, const std::string& field, const std::string& msg);

    // ---- reading and the index (Index.cpp)
    void Load();
    // The game's own loader must take every table too.
    void LoadStore();
    static std::optional<std::string> KeyText(Node row, const std::string& field);
    void ValidateRecord(const std::string& file, const std::string& row, const std::string& at, Node v,
                        const std::string& record);
    void ValidateValue(const std::string& file, const std::string& row, const std::string& path, Node v,
                       const std::string& kind);
    void BuildIndex();

    // ---- small readers (Index.cpp)
    static std::string Text(Node n, std::string_view key);
    static double Num(Node n, std::string_view key, double def = 0);
    static std::optional<Node> Sub(Node n, std::string_view key);
    // Members of a map field (empty when absent or not an object).
    static std::vector<std::pair<std::string, Node>> Map(Node n, std::string_view key);
    static std::string NodeText(Node v);
    bool Has(const std::string& lookup, const std::string& key) const;
    std::optional<Node> Get(const std::string& lookup, const std::string& key) const;
    // A key that names a row of another table: it resolves or is "none".
    void Ref(const std::string& file, const std::string& row, const std::string& field, const std::string& key,
             const std::string& lookup, bool noneAllowed = true);
    const std::vector<Row>& Rows(const std::string& file);

    // ---- combat tables (CombatTables.cpp)
    void CheckRoles();
    void CheckLevels(const std::string& f, int atLeast);
    void CheckAi();
    void CheckEquipment();
    void CheckSkills();
    void CheckSkill(const std::string& f, const Row& r, bool attack);
    void CheckCards();
    void CheckPositions();
    void CheckAnimations();
    void CheckBuiltInKeys();

    // ---- type words (CombatWords.cpp)
    void CheckBuffsEffects();
    void CheckCombatWords();

    // ---- run and chapter tables (RunTables.cpp)
    std::vector<std::string> KindsOf(const std::string& roll) const;
    void CheckRoll(const std::string& f, const std::string& row, const std::string& field, const std::string& roll,
                   bool resolve = true);
    void CheckChapters();
    void CheckFightNodes();
    void CheckNodeTables();
    void CheckRollsAndPotions();
    void CheckEvents();
    void CheckProfileTables();

    // ---- templates and assets (Assets.cpp)
    void CheckParticleTemplates();
    void CheckTemplates();
    void CheckTemplateObject(const std::string& file, Node obj, const std::string& at, int depth);
    void CheckPictureBox(const std::string& file, Node obj, const std::string& at);
    void CheckPicturesAndClips();
    // Picture and clip names the templates give: file, object path, field, name.
    struct TemplateResource {
        std::string file, at, field, name;
    };
    std::vector<TemplateResource> templateResources_;
};

}  // namespace datacheck
