#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Error };

// Information and error lines: to stderr, to the log file once one is opened,
// and to a capture hook that tests install.  Debug lines (the per-frame
// chatter of a fight) reach stderr and the file only when debug lines are on
// (--log-level debug); the capture hook always gets them.
class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.  A file that
    // grows past kMaxFileBytes moves to NAME.1.EXT (replacing the one there)
    // and a new file starts: at most two files of about that size are kept.
    static void OpenFile(const std::string& path);
    static constexpr long kMaxFileBytes = 2L << 20;
    // The name the full file moves to: "log.txt" -> "log.1.txt".
    static std::string RotatedPath(const std::string& path);

    static void SetDebug(bool on);
    static bool DebugOn();

    // Whether a line of `level` reaches anything (stderr, the file or the
    // capture hook); a caller whose text costs something to build asks first.
    // Errors always print.
    static bool Wanted(LogLevel level) {
        if (level == LogLevel::Debug) return debugWanted_.load(std::memory_order_relaxed);
        if (level == LogLevel::Info) return infoWanted_.load(std::memory_order_relaxed);
        return true;
    }

    // When set, every line is also handed to the hook (tests use it).
    using Hook = std::function<void(LogLevel, std::string_view)>;
    static void SetCapture(Hook hook);

    // Quiet mode keeps information lines off stderr (errors still print).
    static void SetQuiet(bool quiet);

private:
    // Worked out again at every change of the debug switch, quiet mode, the
    // file and the hook (under the log's lock).
    static void UpdateWantedLocked();
    static inline std::atomic<bool> debugWanted_{false};
    static inline std::atomic<bool> infoWanted_{true};
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view fragment) const;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }
    void Add(std::string_view line);

private:
    std::string text_;
};

}  // namespace engine
