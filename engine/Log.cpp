/*
 * Sends each log line to up to three places in turn: stderr, the open log file and the capture
 * hook. Info() and Error() both pass through Write(), which holds one mutex throughout so that
 * lines from different threads do not mix. LogCapture uses the hook to gather lines into its text.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
Log::Hook g_hook;
bool g_quiet = false;
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
    if (level == LogLevel::Error || !g_quiet) {
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
        // Flushed after each line, so lines already logged survive if the process dies.
        std::fflush(g_file);
    }
    // Runs with the mutex held, so a hook must not log or call SetCapture() itself.
    if (g_hook) g_hook(level, message);
}

void Log::OpenFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    // If the open fails, g_file stays null and Write() skips the file.
    if (!path.empty()) g_file = std::fopen(path.c_str(), "a");
}

void Log::SetCapture(Hook hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = std::move(hook);
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() {
    Log::SetCapture([this](LogLevel, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

// The hook holds this object's address, so it is removed before text_ goes away.
LogCapture::~LogCapture() { Log::SetCapture(nullptr); }

bool LogCapture::Contains(std::string_view fragment) const {
    return text_.find(fragment) != std::string::npos;
}

}  // namespace engine
