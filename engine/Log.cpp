/*
 * Sends each log line to stderr, the open file and the capture hook, with one mutex guarding the
 * state they share. Write first asks Wanted, which reads atomic flags without the lock, so
 * unwanted lines cost little. The flags are derived from the switches, the file and the hook, so
 * each setter here recomputes them before it releases the lock.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
std::string g_path;
long g_bytes = 0;
Log::Hook g_hook;
bool g_quiet = false;
// Atomic because DebugOn reads it without taking the lock.
std::atomic<bool> g_debug{false};

// Opens g_path for appending and learns how much it holds (caller locks).
void OpenLocked() {
    g_file = std::fopen(g_path.c_str(), "a");
    g_bytes = 0;
    // The seek comes first because an append stream need not start positioned at the end, and
    // ftell would then miss what the file already holds.
    if (g_file && std::fseek(g_file, 0, SEEK_END) == 0) g_bytes = std::ftell(g_file);
}

// A full file moves aside and a new one starts (caller locks).
void RotateLocked() {
    std::fclose(g_file);
    g_file = nullptr;
    const std::string aside = Log::RotatedPath(g_path);
    // If the rename fails the full file is deleted instead; otherwise append mode would reopen it
    // at full size and the next line would rotate again.
    if (std::rename(g_path.c_str(), aside.c_str()) != 0) std::remove(g_path.c_str());
    OpenLocked();
}
}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::UpdateWantedLocked() {
    const bool listened = g_file || static_cast<bool>(g_hook);
    debugWanted_.store(g_debug || g_hook, std::memory_order_relaxed);
    // Quiet alone makes info lines unwanted; quiet with a file or a hook still wants them, since
    // quiet only silences stderr.
    infoWanted_.store(!g_quiet || listened, std::memory_order_relaxed);
}

void Log::SetDebug(bool on) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_debug = on;
    UpdateWantedLocked();
}
bool Log::DebugOn() { return g_debug; }

std::string Log::RotatedPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, not an extension: "logs.d/run" becomes
    // "logs.d/run.1".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!Wanted(level)) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    const bool shown = level != LogLevel::Debug || g_debug;
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Info ? "[info] " : "[debug] ";
    if (shown && (level == LogLevel::Error || !g_quiet)) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
    if (g_file && shown) {
        const int n = std::fprintf(g_file, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
        std::fflush(g_file);
        // A failed fprintf returns a negative number, which must not reduce the count.
        if (n > 0) g_bytes += n;
        if (g_bytes >= Log::kMaxFileBytes) RotateLocked();
    }
    // Runs with the lock held and the mutex is not recursive, so a hook must not log or call the
    // setters.
    if (g_hook) g_hook(level, message);
}

void Log::OpenFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    g_path = path;
    if (!path.empty()) {
        OpenLocked();
        // A file already at the limit from an earlier run is moved aside before its first new
        // line.
        if (g_file && g_bytes >= Log::kMaxFileBytes) RotateLocked();
    }
    UpdateWantedLocked();
}

void Log::SetCapture(Hook hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = std::move(hook);
    UpdateWantedLocked();
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quiet = quiet;
    UpdateWantedLocked();
}

LogCapture::LogCapture() {
    Log::SetCapture([this](LogLevel, std::string_view line) { Add(line); });
}

void LogCapture::Add(std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
}

// The hook holds this object's address, so it is cleared before text_ goes away.
LogCapture::~LogCapture() { Log::SetCapture(nullptr); }

bool LogCapture::Contains(std::string_view fragment) const {
    return text_.find(fragment) != std::string::npos;
}

}  // namespace engine
