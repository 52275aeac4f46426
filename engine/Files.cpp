#include "engine/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

std::string g_dataDir;
std::string g_assetsDir;
Files::WriteHook g_writeHook;

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string DefaultAssetsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Next to the binary first, then the source tree.
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../../assets"}) {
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
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(g_dataDir, ec);
    return g_dataDir;
}

const std::string& Files::AssetsDir() {
    if (g_assetsDir.empty()) g_assetsDir = WithSlash(DefaultAssetsDir());
    return g_assetsDir;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::WriteTemp(const std::string& path, std::string_view contents) {
    if (g_writeHook && !g_writeHook(path)) {
        Log::Error("write failed (injected): " + path);
        return false;
    }
    const std::string tmp = TempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot open for writing: " + tmp);
        return false;
    }
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            std::remove(tmp.c_str());
            Log::Error("write failed: " + tmp);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::remove(tmp.c_str());
        Log::Error("flush failed: " + tmp);
        return false;
    }
    return true;
}

bool Files::CommitTemp(const std::string& path) {
    const std::string tmp = TempPathFor(path);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("rename failed: " + tmp + " -> " + path);
        return false;
    }
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view contents) {
    return WriteTemp(path, contents) && CommitTemp(path);
}

bool Files::WriteTemps(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<int> fds;
    std::vector<std::string> tmps;
    auto fail = [&](const std::string& message) {
        for (int fd : fds) ::close(fd);
        for (const std::string& t : tmps) std::remove(t.c_str());
        Log::Error(message);
        return false;
    };
    for (const auto& [path, contents] : files) {
        if (g_writeHook && !g_writeHook(path)) return fail("write failed (injected): " + path);
        const std::string tmp = TempPathFor(path);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return fail("cannot open for writing: " + tmp);
        fds.push_back(fd);
        tmps.push_back(tmp);
        const char* p = contents.data();
        size_t left = contents.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) return fail("write failed: " + tmp);
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    for (size_t i = 0; i < fds.size(); ++i) {
        if (::fsync(fds[i]) != 0) return fail("flush failed: " + tmps[i]);
    }
    bool closed = true;
    for (int fd : fds) closed = ::close(fd) == 0 && closed;
    fds.clear();
    if (!closed) return fail("flush failed: closing the temporary files");
    return true;
}

void Files::SetWriteHook(WriteHook hook) { g_writeHook = std::move(hook); }

}  // namespace engine
