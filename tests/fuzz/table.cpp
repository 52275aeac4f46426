// One fuzzed table among the test tables: the first byte picks the file,
// the rest is its text.  The configuration store must load it or refuse it
// with a reason; what loaded is written and must read back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"
#include "engine/json/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_dir;
// Unchanged texts of the copied tables, in the order of TableFiles(), so one index serves both.
std::vector<std::string> g_original;

template <class T>
void RoundTrip(const T& store, const char* name) {
    // Writes the store, reads it into an empty one and writes that again; comparing the two texts
    // spares the store types a comparison of their own. The file lies outside the tables folder,
    // so Init is not pointed at it.
    const std::string path = g_dir + "/written-" + name + ".json";
    const std::string text = json::Write(store);
    fuzz::WriteFile(path, text);
    T back{};
    const std::optional<json::Error> error = json::ReadFile(path, back);
    fuzz::Check(!error, "a written store reads back", error ? error->ToString() : std::string());
    fuzz::Check(json::Write(back) == text, "a written store reads back the same", name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("table");
    std::error_code ec;
    // Works on a copy, since every input overwrites one table and the fixtures must stay as they
    // are.
    std::filesystem::copy(QUORBANT_TEST_DIR "/core/fixtures/tables", g_dir + "/tables",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    // Has to happen here, before the first input changes a file.
    for (const JsonDataMgr::TableFile& f : JsonDataMgr::TableFiles())
        g_original.push_back(fuzz::ReadFile(g_dir + "/tables/" + f.path));
    if (fuzz::SeedDir()) {
        // The shipped tables, each under its number.
        const auto& files = JsonDataMgr::TableFiles();
        for (size_t i = 0; i < files.size(); ++i) {
            std::string name = files[i].path;
            // Seeds lie side by side in one folder, so a table's path is flattened: "a/b.json"
            // becomes "a-b.json".
            for (char& c : name)
                if (c == '/') c = '-';
            fuzz::WriteSeed(name, std::string(1, char(i)) +
                                      fuzz::ReadFile(fuzz::SourceDir() + "/assets/StreamingAssets/" + files[i].path));
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto& files = JsonDataMgr::TableFiles();
    const size_t which = data[0] % files.size();
    const std::string path = g_dir + "/tables/" + files[which].path;
    fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    JsonDataMgr tables;
    // Both results are valid: a loaded configuration must survive the round trip, a refused one
    // must give a reason.
    if (tables.Init(g_dir + "/tables")) {
        RoundTrip(JsonDataMgr::RoleConfig, "role");
        RoundTrip(JsonDataMgr::EquipConfig, "equip");
        RoundTrip(JsonDataMgr::SkillConfig, "skill");
        RoundTrip(JsonDataMgr::SceneConfig, "scene");
    } else {
        fuzz::Check(!tables.LastError().empty(), "a refused table says why");
    }
    // Puts the table back, so the next input again differs from the originals in one file only.
    fuzz::WriteFile(path, g_original[which]);
    // The stores are static and would otherwise carry this input's entries into the next.
    JsonDataMgr::Clear();
    return 0;
}
