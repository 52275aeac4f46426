// The content checker's entry point.
#include "tools/datacheck/DataCheck.h"

#include <ostream>

#include "engine/Files.h"
#include "tools/datacheck/Checker.h"

// Offers the checker as static functions that keep no state between calls: Run builds a temporary
// datacheck::Checker and returns its problems, and Main sends them through Format to a stream.
// FieldNames and RecordNames read the same layouts that ValidateRecord checks against, so their
// answers follow the checker's own rules.
const std::vector<DataCheck::TableFile>& DataCheck::Files() { return ConfigTables(); }

std::vector<DataProblem> DataCheck::Run(const std::string& tablesDir, const std::string& resourcesDir) {
    return datacheck::Checker(tablesDir, resourcesDir).Run();
}

std::vector<std::string> DataCheck::FieldNames(const std::string& record) {
    std::vector<std::string> names;
    auto it = datacheck::Layouts().find(record);
    if (it != datacheck::Layouts().end())
        for (const auto& f : it->second) names.push_back(f.name);
    return names;
}

std::vector<std::string> DataCheck::RecordNames() {
    std::vector<std::string> names;
    for (const auto& [name, fields] : datacheck::Layouts()) names.push_back(name);
    return names;
}

std::string DataCheck::Format(const DataProblem& p) {
    std::string out = p.file;
    if (!p.row.empty()) out += ": row " + p.row;
    if (!p.field.empty()) out += ": field " + p.field;
    out += ": " + p.message;
    return out;
}

int DataCheck::Main(std::ostream& out) {
    auto problems = Run(engine::Files::StreamingAssetsDir(), engine::Files::ResourcesDir());
    for (const auto& p : problems) out << Format(p) << "\n";
    if (problems.empty()) {
        out << "check-data: " << Files().size() << " tables, no problems\n";
        return 0;
    }
    // A single problem is enough for exit code 1, so a calling script can stop on it.
    out << "check-data: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << "\n";
    return 1;
}
