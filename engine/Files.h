#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The two folders the game knows: the data folder (saves, preferences, log)
// and the streaming-assets folder (the shipped tables), plus atomic writes.
class Files {
public:
    // Set from --data-dir / --assets; empty means the default.
    static void SetDataDir(const std::string& dir);
    static void SetAssetsDir(const std::string& dir);

    // The data folder (created when missing), with a trailing '/'.
    static const std::string& DataDir();
    // The assets folder (holds StreamingAssets/ and Resources/), with a trailing '/'.
    static const std::string& AssetsDir();
    static std::string StreamingAssetsDir() { return AssetsDir() + "StreamingAssets/"; }
    static std::string ResourcesDir() { return AssetsDir() + "Resources/"; }

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);

    // Writes to a temporary file in the same folder, flushes it to disk and
    // renames it over the target, so a crash leaves the old file or the new one.
    static bool WriteAtomic(const std::string& path, std::string_view contents);
    // Writes the temporary file only (flushed); Commit renames it into place.
    static bool WriteTemp(const std::string& path, std::string_view contents);
    static bool CommitTemp(const std::string& path);
    // Writes the temporary files of several targets (path, contents) and then
    // flushes them all, which costs far less than flushing each on its own.
    // Stops at the first failure, removing the temporary files it made.
    static bool WriteTemps(const std::vector<std::pair<std::string, std::string>>& files);
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

    // Test hook: called before each file write with the target path; returning
    // false makes that write fail as if the disk had failed.
    using WriteHook = std::function<bool(const std::string& path)>;
    static void SetWriteHook(WriteHook hook);
};

}  // namespace engine
