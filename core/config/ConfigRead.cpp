/*
 * Reports missing configuration parameters, remembering what was logged for the whole run so that
 * repeated reads do not flood the log.
 */
#include "core/config/ConfigRead.h"

#include <set>

#include "engine/Log.h"

namespace configread {

void LogMissingOnce(std::string_view what, std::string_view owner, std::string_view key) {
    static std::set<std::string> logged;
    std::string id = std::string(what) + ":" + std::string(owner) + ":" + std::string(key);
    // insert yields false for a known id. "Float" and "String" misses of one key have separate
    // ids.
    if (!logged.insert(id).second) return;
    engine::Log::Error(std::string(what) + " " + std::string(owner) + " 缺少参数 " + std::string(key));
}

}  // namespace configread
