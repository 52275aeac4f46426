#pragma once
// Shared pieces of the fuzz targets (scripts/fuzz): a scratch folder, plain
// file writes, the check that ends a run with a report, and the seed corpus.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Files.h"

namespace fuzz {

// A scratch folder of this process, in memory where the system has one, so
// that the flushes of the save code cost nothing.  Removed at exit.
inline std::string ScratchDir(const char* target) {
    static std::string dir;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    dir = (base / ("quorbant-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir, ec);
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(dir, e);
    });
    return dir;
}

// Empties a folder (also of what a run kept aside) and makes it again.
inline void Fresh(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
}

inline void WriteFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadFile(const std::string& path) {
    return engine::Files::ReadText(path).value_or("<unreadable>");
}

// A broken promise ends the run: the fuzzer keeps the input that did it.
inline void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// When QUORBANT_FUZZ_SEEDS names a folder, the target writes its seed
// corpus there at start and exits.
inline const char* SeedDir() { return std::getenv("QUORBANT_FUZZ_SEEDS"); }

inline void WriteSeed(const std::string& name, std::string_view text) {
    WriteFile(std::string(SeedDir()) + "/" + name, text);
}

inline std::string SourceDir() { return QUORBANT_SOURCE_DIR; }

}  // namespace fuzz
