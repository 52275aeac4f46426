#pragma once
// The content checker behind `quorbant --check-data`: loads the 55 tables,
// checks every field against its record, every key that names a row of
// another table, the roll-name and tag rules and the other content rules
// listed in docs/content.md, and reports each problem with file, row and
// field.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/config/ConfigTables.h"

struct DataProblem {
    std::string file;     // path below the tables folder, e.g. "role_config/hero_config.json"
    std::string row;      // key of the row (or "#3" for the fourth row without a key); "" for the file
    std::string field;    // field path inside the row, e.g. "Xiaoguo1.Damage"; "" for the row
    std::string message;
};

class DataCheck {
public:
    // One table: path below the tables folder, root key, row record, key field.
    using TableFile = ConfigTable;
    // The 55 files in reading order.
    static const std::vector<TableFile>& Files();

    // Checks the tables under tablesDir (the streaming-assets folder). When
    // resourcesDir holds "Profabs/Partical", particle template names are
    // checked against it too.
    static std::vector<DataProblem> Run(const std::string& tablesDir, const std::string& resourcesDir);

    // The field names the checker expects of a record, in declaration order
    // (empty for an unknown record), and every record it knows.
    static std::vector<std::string> FieldNames(const std::string& record);
    static std::vector<std::string> RecordNames();

    // "file: row R: field F: message"
    static std::string Format(const DataProblem& problem);

    // Runs the check on the game's assets folder (engine::Files), prints every
    // problem and a summary; returns the process exit code (0 when clean).
    static int Main(std::ostream& out);
};
