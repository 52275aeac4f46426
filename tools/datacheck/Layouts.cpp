// The content checker: the record layouts, key fields and lookups, all
// derived from the table registry and the record lines.
#include "tools/datacheck/Checker.h"

#include "core/config/ConfigTables.h"

namespace datacheck {

const json::RecordLayouts& Layouts() {
    static const json::RecordLayouts layouts = [] {
        json::RecordLayouts out;
        for (const ConfigTable& t : ConfigTables()) t.layout(out);
        return out;
    }();
    return layouts;
}

std::string KeyField(const std::string& file) {
    for (const ConfigTable& t : ConfigTables())
        if (file == t.path) return t.keyField;
    return {};
}

const std::map<std::string, std::vector<std::string>>& Lookups() {
    static const auto lookups = [] {
        std::map<std::string, std::vector<std::string>> out;
        for (const ConfigTable& t : ConfigTables())
            if (*t.keyField) out[t.list].push_back(t.path);
        return out;
    }();
    return lookups;
}

}  // namespace datacheck
