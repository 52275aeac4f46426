#include "engine/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <span>

#include "engine/Log.h"

namespace engine {
namespace {

// Empty means not settled yet: DataDir and AssetsDir then work out the default and store it here
// with a trailing slash.
std::string g_dataDir;
std::string g_assetsDir;
Files::WriteHook g_writeHook;
Files::FaultHook g_faultHook;

std::string SystemReason(int err) {
    std::string text = std::strerror(err);
    // "Read-only file system" reads better inside a sentence in lower case.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// One file to write: its target path and its text.
struct Target {
    const std::string& path;
    std::string_view contents;
};

// Writes the temporary file of each target, then flushes and closes them
// all.  The first failure is logged with the system's reason and removes
// every temporary file made so far.
bool WriteAndFlush(std::span<const Target> targets) {
    std::vector<int> fds;
    std::vector<std::string> tmps;
    auto fail = [&](const std::string& message, int err) {
        for (int fd : fds) ::close(fd);
        for (const std::string& t : tmps) std::remove(t.c_str());
        Log::Error(err != 0 ? message + ": " + SystemReason(err) : message);
        return false;
    };
    fds.reserve(targets.size());
    tmps.reserve(targets.size());
    for (const Target& target : targets) {
        if (g_writeHook && !g_writeHook(target.path)) return fail("write failed (injected): " + target.path, 0);
        const std::string tmp = Files::TempPathFor(target.path);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int err = errno;
            return fail("cannot open for writing: " + tmp, err);
        }
        fds.push_back(fd);
        tmps.push_back(tmp);
        const char* p = target.contents.data();
        size_t left = target.contents.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                const int err = errno;
                return fail("write failed: " + tmp, err);
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    for (size_t i = 0; i < fds.size(); ++i) {
        if (::fsync(fds[i]) != 0) {
            const int err = errno;
            return fail("flush failed: " + tmps[i], err);
        }
    }
    // A close can report a delayed write error too (a full network disk).
    while (!fds.empty()) {
        const int fd = fds.back();
        fds.pop_back();
        if (::close(fd) != 0) {
            const int err = errno;
            return fail("flush failed: " + tmps[fds.size()], err);
        }
    }
    return true;
}

// Why a path of this mode is no file to read; empty for a regular file.
std::string NotAFile(mode_t mode) {
    // The mode comes from stat or fstat, which follow links, so a link to a regular file counts as
    // regular.
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) return "is a directory";
    return "is a device or other special file";
}

std::string WithSlash(std::string dir) {
    // An empty name stays empty; adding a slash would turn it into the root folder.
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string DefaultAssetsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Next to the binary first, then the source tree.
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        // SDL hands over ownership of this string, so it is copied and then freed.
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../../assets"}) {
            // The test looks for StreamingAssets inside the candidate, but the candidate itself is
            // returned, since Resources lies beside it.
            fs::path p = fs::path(b) / rel / "StreamingAssets";
            if (fs::is_directory(p, ec)) return fs::weakly_canonical(fs::path(b) / rel, ec).string();
        }
    }
    return std::string(QUORBANT_SOURCE_DIR) + "/assets";
}

// Earlier builds kept their files one folder deeper, in Quorbant/Quorbant/;
// they move up into the data folder once, never over a file already there.
void MoveUpOlderFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path older = fs::path(dir) / "Quorbant";
    if (!fs::is_directory(older, ec)) return;
    for (const auto& entry : fs::directory_iterator(older, ec)) {
        const fs::path target = fs::path(dir) / entry.path().filename();
        // A file that stays behind keeps the older folder non-empty, so the removal below is
        // skipped and nothing is lost.
        if (fs::exists(target, ec)) continue;
        fs::rename(entry.path(), target, ec);
        if (ec) Log::Error("cannot move " + entry.path().string() + " to " + target.string() + ": " + ec.message());
    }
    if (fs::is_empty(older, ec) && fs::remove(older, ec))
        Log::Info("the data folder is now " + dir + " (files moved up from " + older.string() + ")");
}

}  // namespace

void Files::SetDataDir(const std::string& dir) { g_dataDir = dir.empty() ? std::string() : WithSlash(dir); }
void Files::SetAssetsDir(const std::string& dir) { g_assetsDir = dir.empty() ? std::string() : WithSlash(dir); }

const std::string& Files::DataDir() {
    if (g_dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("", "Quorbant")) {
            g_dataDir = WithSlash(pref);
            SDL_free(pref);
            MoveUpOlderFolder(g_dataDir);
        } else {
            g_dataDir = "./quorbant-data/";
            std::cout << "the per-user data folder cannot be made (" << SDL_GetError() << "); saves go to "
                      << g_dataDir << " in the current folder (give another with --data-dir)" << std::endl;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(g_dataDir, ec);
    return g_dataDir;
}

std::string Files::KeepAside(const std::string& name, const std::string& folderPrefix, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = std::filesystem::path(DataDir()) / (folderPrefix + stamp);
    // The folder's own failure is the cause to report (a read-only disk), not
    // the rename's "No such file or directory" that would follow it.
    if (!MakeFolder(folder.string(), &why)) {
        why = folder.string() + ": " + why;
        return std::string();
    }
    std::error_code ec;
    std::filesystem::path target = folder / name;
    for (int n = 2; std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found; ++n)
        target = folder / (name + "." + std::to_string(n));
    std::filesystem::rename(DataDir() + name, target, ec);
    if (ec) {
        why = ec.message();
        return std::string();
    }
    SyncFolder(DataDir());
    return target.string();
}

namespace {
struct DataLock {
    std::string dir;
    int fd = -1;
};
DataLock& Lock() {
    static DataLock lock;
    return lock;
}
}  // namespace

bool Files::LockDataDir(std::string& error) {
    const std::string dir = DataDir();
    DataLock& lock = Lock();
    if (lock.fd >= 0 && lock.dir == dir) return true;
    UnlockDataDir();
    const std::string path = dir + kLockFile;
    // An existing lock file is opened as it is: neither truncated nor written.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            std::string shown = dir;
            if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
            error = "another Quorbant is using " + shown + "; close it first";
            return false;
        }
        return true;
    }
    lock.dir = dir;
    lock.fd = fd;
    return true;
}

void Files::UnlockDataDir() {
    DataLock& lock = Lock();
    if (lock.fd >= 0) ::close(lock.fd);
    lock.fd = -1;
    lock.dir.clear();
}

const std::string& Files::AssetsDir() {
    if (g_assetsDir.empty()) g_assetsDir = WithSlash(DefaultAssetsDir());
    return g_assetsDir;
}

bool Files::Exists(const std::string& path) {
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string Files::SizeText(unsigned long long bytes, bool whole) {
    static const char* kUnits[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = static_cast<double>(bytes) / 1024;
    unsigned long long unit = 1024;
    size_t u = 0;
    // Stops at TB, so larger sizes show as a large TB number. 3584 bytes become 3.5 with unit
    // 1024.
    while (value >= 1024 && u + 1 < std::size(kUnits)) {
        value /= 1024;
        unit *= 1024;
        ++u;
    }
    char text[32];
    // Only exact multiples lose the decimal: 8388608 gives "8 MB", but 1536 stays "1.5 KB" even
    // with whole set.
    if (whole && bytes % unit == 0)
        std::snprintf(text, sizeof text, "%llu %s", bytes / unit, kUnits[u]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[u]);
    return text;
}

namespace {

// ReadText and ReadBytes: the file's bytes into a Buffer (std::string or
// Files::Bytes), whose resize keeps what it holds.
template <class Buffer>
std::optional<Buffer> ReadInto(const std::string& path, size_t limit, std::string* reason) {
    std::string why;
    auto refuse = [&](std::string text) -> std::optional<Buffer> {
        if (reason) {
            *reason = std::move(text);
        } else if (text != "does not exist") {
            Log::Error(path + " " + text);
        }
        return std::nullopt;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return refuse("does not exist");
        return refuse("cannot be read: " + SystemReason(errno));
    }
    // Checked before opening: opening a pipe or a device can block or have effects.
    if (std::string kind = NotAFile(st.st_mode); !kind.empty()) return refuse(kind);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse("cannot be read: " + SystemReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may have changed between the two looks.
    if (::fstat(fd, &st) != 0) return refuse("cannot be read: " + SystemReason(errno));
    if (std::string kind = NotAFile(st.st_mode); !kind.empty()) return refuse(kind);
    auto tooBig = [&](unsigned long long size) {
        return refuse("is " + Files::SizeText(size) + ", over the " + Files::SizeText(limit, true) + " limit");
    };
    if (static_cast<unsigned long long>(st.st_size) > limit) return tooBig(static_cast<unsigned long long>(st.st_size));
    Buffer text;
    try {
        // One byte more than the file's size, so that its end shows without growing the buffer.
        text.resize(std::min(limit, static_cast<size_t>(st.st_size)) + 1);
        size_t got = 0;
        // A file that grows while it is read is read up to one byte past the limit.
        for (;;) {
            if (got == text.size()) {
                if (text.size() > limit) return tooBig(text.size());
                text.resize(std::min(limit + 1, std::max<size_t>(text.size() * 2, 4096)));
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                return refuse("cannot be read: " + SystemReason(errno));
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (got > limit) return tooBig(got);
        text.resize(got);
    } catch (const std::bad_alloc&) {
        return refuse("cannot be read: out of memory for " + Files::SizeText(static_cast<unsigned long long>(st.st_size)));
    }
    return text;
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path, size_t limit, std::string* reason) {
    return ReadInto<std::string>(path, limit, reason);
}

std::optional<Files::Bytes> Files::ReadBytes(const std::string& path, size_t limit, std::string* reason) {
    return ReadInto<Bytes>(path, limit, reason);
}

void Files::Bytes::resize(size_t n) {
    if (n > room_) {
        // Not zeroed: the file's bytes go there.
        std::unique_ptr<char[]> more(new char[n]);
        if (size_) std::memcpy(more.get(), data_.get(), size_);
        data_ = std::move(more);
        room_ = n;
    }
    size_ = n;
}

bool Files::Holds(const std::string& path, std::string_view text) {
    struct stat st {};
    // Looked at before opening, as ReadText does: no device or pipe is opened.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<unsigned long long>(st.st_size) != text.size()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Read into a buffer kept from one call to the next, one byte more than
    // the text, so a file that grew since the look is told apart.
    thread_local std::string now;
    if (now.size() < text.size() + 1) now.resize(text.size() + 1);
    size_t got = 0;
    while (got <= text.size()) {
        const size_t asked = text.size() + 1 - got;
        const ssize_t n = ::read(fd, now.data() + got, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
        // A regular file gives less than asked only at its end.
        if (static_cast<size_t>(n) < asked) break;
    }
    return got == text.size() && std::string_view(now.data(), got) == text;
}

bool Files::MakeFolder(const std::string& path, std::string* reason) {
    if (g_faultHook) {
        // Asked before the disk is touched; zero lets the step go ahead.
        if (int err = g_faultHook(Step::MakeFolder, path)) {
            if (reason) *reason = SystemReason(err);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false when the folder already exists, so the error code
    // decides, not the return value.
    if (ec) {
        if (reason) *reason = SystemReason(ec.value());
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        if (reason) *reason = "is not a folder";
        return false;
    }
    return true;
}

// Works on the text alone: "saves/a.json" gives "saves", "/a.json" gives "/" and "a.json" gives
// ".".
std::string Files::FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool Files::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("cannot open the folder to flush it: " + folder + ": " + SystemReason(errno));
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    // Logged before the close, which could overwrite errno.
    if (!ok) Log::Error("flush failed: " + folder + ": " + SystemReason(errno));
    ::close(fd);
    return ok;
}

bool Files::WriteTemp(const std::string& path, std::string_view contents) {
    const Target target[] = {{path, contents}};
    return WriteAndFlush(target);
}

bool Files::CommitTemp(const std::string& path, std::string* reason) {
    const std::string tmp = TempPathFor(path);
    int err = g_faultHook ? g_faultHook(Step::Rename, path) : 0;
    if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err == 0) return true;
    if (reason)
        *reason = SystemReason(err);
    else
        Log::Error("rename failed: " + tmp + " -> " + path + ": " + SystemReason(err));
    return false;
}

// Each step runs only if the one before it succeeded. A false result does not prove that the old
// file is still there: if only the folder flush failed, the new contents are already in place.
bool Files::WriteAtomic(const std::string& path, std::string_view contents) {
    // The folder is flushed too, or a power cut could bring the old name back.
    return WriteTemp(path, contents) && CommitTemp(path) && SyncFolder(FolderOf(path));
}

bool Files::WriteTemps(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Target> targets;
    targets.reserve(files.size());
    for (const auto& [path, contents] : files) targets.push_back({path, contents});
    return WriteAndFlush(targets);
}

bool Files::WriteTemps(std::span<const TempText> files) {
    std::vector<Target> targets;
    targets.reserve(files.size());
    for (const TempText& file : files) targets.push_back({file.path, file.contents});
    return WriteAndFlush(targets);
}

// Passing an empty function switches the hook off, as each use tests it first.
void Files::SetWriteHook(WriteHook hook) { g_writeHook = std::move(hook); }
void Files::SetFaultHook(FaultHook hook) { g_faultHook = std::move(hook); }

}  // namespace engine
