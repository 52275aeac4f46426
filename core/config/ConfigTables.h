#pragma once
// The 55 shipped tables, each named once: its file, the key its rows stand
// under, its row record, the field that names a row, and the list of the
// configuration store it fills.  The store's reading, JsonDataMgr::TableFiles()
// and the content checker's file, key and field lists all come from here.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/RecordLayout.h"

struct ConfigTable {
    const char* path;      // below the streaming-assets folder
    const char* rootKey;   // "" for the two single-object files
    const char* record;    // the row record (the whole object's record for the single-object files)
    const char* keyField;  // the field that names a row ("" for the single-object files)
    // The store list the rows go to, as the checker's messages name it; the
    // tables merged into one list (the skill lists, the animations) share it.
    const char* list;
    // Reads the text into the store (a list is replaced; a merged list gets the rows appended).
    std::optional<json::Error> (*read)(std::string_view text, const ConfigTable& table);
    // Adds the row record and the records inside it.
    void (*layout)(json::RecordLayouts& out);
};

// The 55 tables in reading order.
const std::vector<ConfigTable>& ConfigTables();
