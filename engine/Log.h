#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// Information and error lines: to stderr, to the log file once one is opened,
// and to a capture hook that tests install.
class Log {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.
    static void OpenFile(const std::string& path);

    // When set, every line is also handed to the hook (tests use it).
    using Hook = std::function<void(LogLevel, std::string_view)>;
    static void SetCapture(Hook hook);

    // Quiet mode keeps information lines off stderr (errors still print).
    static void SetQuiet(bool quiet);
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

private:
    std::string text_;
};

}  // namespace engine
