#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The shipped assets folder and small readers of its tables.
inline std::string ShippedAssets() { return std::string(QUORBANT_TEST_DIR) + "/../assets"; }

inline nlohmann::json ShippedTable(const std::string& rel) {
    std::ifstream in(ShippedAssets() + "/StreamingAssets/" + rel);
    return nlohmann::json::parse(in, nullptr, false);
}

// The rows of a table whose root key holds a list.
inline std::vector<nlohmann::json> ShippedRows(const std::string& rel) {
    nlohmann::json j = ShippedTable(rel);
    std::vector<nlohmann::json> out;
    if (j.is_object() && !j.empty() && j.begin()->is_array())
        for (const auto& r : *j.begin()) out.push_back(r);
    return out;
}
