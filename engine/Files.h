#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

    // The lock file that keeps one running game per data folder.
    static constexpr const char* kLockFile = "quorbant.lock";
    // Takes the exclusive lock on the data folder (flock on kLockFile) for
    // the life of the process; the system drops it when the process ends,
    // however it ends.  Taking it again for the same folder is a no-op; a
    // new folder releases the old one.  False with error set when another
    // process holds it ("another Quorbant is using DIR; close it first"),
    // in which case no file was changed; a lock file that cannot be made
    // (a read-only folder) is no refusal: the write check reports it.
    static bool LockDataDir(std::string& error);
    // Moves a file of the data folder into PREFIX-YYYYMMDD-HHMMSS/ there (an
    // existing copy is not overwritten: name.2, ...); the new path, or empty
    // with why set.
    static std::string KeepAside(const std::string& name, const std::string& folderPrefix, std::string& why);
    // Releases the lock (tests that switch folders).
    static void UnlockDataDir();

    // Largest file ReadText accepts by default (tables, templates, scripts).
    static constexpr size_t kReadLimit = size_t{64} << 20;
    // Reads a regular file of at most limit bytes.  Anything else is refused
    // with a reason: "does not exist", "is a directory", "is a device or other
    // special file", "is 4.0 GB, over the 8 MB limit", "cannot be read: ...".
    // Without a reason to fill in, a refusal of an existing path is logged.
    static std::optional<std::string> ReadText(const std::string& path, size_t limit = kReadLimit,
                                               std::string* reason = nullptr);
    // A file's bytes in room of their own, not zeroed before they are read
    // (a std::string is): for the large files (the hall of fame).
    class Bytes {
    public:
        Bytes() = default;
        // A moved-from block holds nothing and no room.
        Bytes(Bytes&& o) noexcept
            : data_(std::move(o.data_)), size_(std::exchange(o.size_, 0)), room_(std::exchange(o.room_, 0)) {}
        Bytes& operator=(Bytes&& o) noexcept {
            data_ = std::move(o.data_);
            size_ = std::exchange(o.size_, 0);
            room_ = std::exchange(o.room_, 0);
            return *this;
        }
        char* data() { return data_.get(); }
        const char* data() const { return data_.get(); }
        size_t size() const { return size_; }
        // Keeps the bytes it holds; new room holds whatever it held.
        void resize(size_t n);
        std::string_view view() const { return {data_.get(), size_}; }

    private:
        std::unique_ptr<char[]> data_;
        size_t size_ = 0;
        size_t room_ = 0;
    };
    // ReadText into Bytes.
    static std::optional<Bytes> ReadBytes(const std::string& path, size_t limit = kReadLimit,
                                          std::string* reason = nullptr);
    // True when path is a regular file (a link to one is followed) holding
    // exactly text.  A file of another size is told from its size alone,
    // without reading it; anything that cannot be read holds no text.
    static bool Holds(const std::string& path, std::string_view text);
    // "812 bytes", "3.5 KB", "4.0 GB"; whole units without a decimal when whole is set.
    static std::string SizeText(unsigned long long bytes, bool whole = false);

    // Makes a folder and its parents; false with the system's reason otherwise.
    static bool MakeFolder(const std::string& path, std::string* reason = nullptr);
    // Flushes a folder's entries (names made, renamed or removed) to disk.
    static bool SyncFolder(const std::string& folder);
    // The folder part of a path ("." when there is none).
    static std::string FolderOf(const std::string& path);

    // Writes to a temporary file in the same folder, flushes it to disk and
    // renames it over the target, so a crash leaves the old file or the new one.
    static bool WriteAtomic(const std::string& path, std::string_view contents);
    // Writes the temporary file only (flushed); CommitTemp renames it into
    // place.  A failure is logged with the system's reason ("no space left on
    // device") and leaves no temporary file.
    static bool WriteTemp(const std::string& path, std::string_view contents);
    // Writes the temporary files of several targets (path, contents) and then
    // flushes them all, which costs far less than flushing each on its own.
    // Stops at the first failure, logged as WriteTemp does, removing the
    // temporary files it made.
    static bool WriteTemps(const std::vector<std::pair<std::string, std::string>>& files);
    // The same for texts the caller keeps (they are not copied).
    struct TempText {
        std::string path;
        std::string_view contents;
    };
    static bool WriteTemps(std::span<const TempText> files);
    // Renames the temporary file into place.  A refusal gives the system's
    // reason; without a reason to fill in, it is logged.
    static bool CommitTemp(const std::string& path, std::string* reason = nullptr);
    // The temporary file of a target path or file name: the one ".tmp" suffix.
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

    // Test hook: called before each file write with the target path; returning
    // false makes that write fail as if the disk had failed.
    using WriteHook = std::function<bool(const std::string& path)>;
    static void SetWriteHook(WriteHook hook);
    // Test hook: called before a folder is made and before a temporary file
    // is renamed into place; a non-zero errno makes that step fail with this
    // error, as a read-only or failing disk would.
    enum class Step { MakeFolder, Rename };
    using FaultHook = std::function<int(Step step, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
