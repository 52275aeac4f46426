#pragma once
#include <string>

namespace engine {

// Key-value preferences kept in prefs.json in the data folder.  Every change
// is written at once (atomically: temporary file, flush, rename), so nothing
// is lost when the game is killed.  A missing or unreadable file reads as
// empty (logged); a key of another kind answers the default.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file (changes already do; kept for callers that ask).
    static bool Save();

    // The file (data folder + "prefs.json").
    static std::string Path();
    // Forgets what was read, so the next call reads the file again (tests,
    // a changed data folder).
    static void Reload();
};

}  // namespace engine
