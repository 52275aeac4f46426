// The preferences file: the input is the text of prefs.json.  A file that
// reads keeps its values through a write; one that does not is kept aside
// unchanged and never written over.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_dir;

// The text of the one file kept aside in a broken- folder, or nothing.
std::optional<std::string> KeptAside() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(g_dir, ec)) {
        if (!e.is_directory() || e.path().filename().string().rfind("broken-", 0) != 0) continue;
        return fuzz::ReadFile((e.path() / "prefs.json").string());
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("prefs");
    engine::Files::SetDataDir(g_dir);
    if (fuzz::SeedDir()) {
        fuzz::WriteSeed("prefs", R"({"secretHero":"2026-12-27 13:00:00","count":7,"volume":0.35,"list":[1,"a"]})");
        fuzz::WriteSeed("empty", "{}");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Fresh(g_dir);
    fuzz::WriteFile(g_dir + "/prefs.json", text);
    engine::PlayerPrefs::Reload();
    const std::string before = engine::PlayerPrefs::GetString("secretHero", "<none>");
    const std::optional<std::string> kept = KeptAside();
    if (kept) fuzz::Check(*kept == text, "a broken file is kept aside unchanged");
    engine::PlayerPrefs::SetInt("fuzzKey", 1);
    engine::PlayerPrefs::Reload();
    fuzz::Check(engine::PlayerPrefs::GetInt("fuzzKey") == 1, "a written value reads back");
    fuzz::Check(engine::PlayerPrefs::GetString("secretHero", "<none>") == before, "the other values are kept");
    if (kept) fuzz::Check(KeptAside() == kept, "the kept file is not written over");
    return 0;
}
