// A fuzzed driver script, run like the headless driver scripts (a first
// line "# args: --open NAME" opens that template on a bare scene; otherwise
// the game starts).  A profile the run wrote must load back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/NewGameDataMgr.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_dir;

// The script without commands that write files where the script says.
std::string Harmless(const std::string& text, std::string& open) {
    std::string out;
    size_t pos = 0;
    bool first = true;
    // The bound includes text.size(), so the piece after the last newline is a line too, even when
    // empty: "a\n" gives "a" and "", and comes out as "a\n\n". Without a further newline pos
    // becomes size + 1 and the loop ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (first && line.rfind("# args: --open ", 0) == 0) {
            // 15 is the length of the prefix, so only the name is left. One pair of quotes around
            // it is taken off: "\"my ui\"" gives my ui. The size check keeps a single quote from
            // counting as both ends.
            open = line.substr(15);
            if (open.size() >= 2 && open.front() == '"' && open.back() == '"') open = open.substr(1, open.size() - 2);
        }
        first = false;
        // The word drops the line wherever it stands in it. The template name has been read by
        // then, so a first line that is dropped can still set open.
        if (line.find("screenshot") != std::string::npos) continue;
        out += line + "\n";
    }
    return out;
}

NewGameDataMgr::Texts OnDisk(const std::string& data) {
    NewGameDataMgr::Texts out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = fuzz::ReadFile(data + "/" + kSaveFiles[i].name);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("script");
    engine::App::SetSceneBuilder(BuildFirstScene);
    if (fuzz::SeedDir()) {
        for (const auto& entry : std::filesystem::directory_iterator(fuzz::SourceDir() + "/tests/e2e"))
            if (entry.path().extension() == ".script")
                fuzz::WriteSeed(entry.path().filename().string(), fuzz::ReadFile(entry.path().string()));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string open;
    const std::string script = Harmless(std::string(reinterpret_cast<const char*>(data), size), open);
    const std::string dataDir = g_dir + "/data";
    const std::string scriptFile = g_dir + "/fuzz.script";
    fuzz::Fresh(dataDir);
    fuzz::WriteFile(scriptFile, script);
    {
        // The app lives in its own scope so that it is gone before the files are read back and the
        // shared state is cleared.
        engine::App app;
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir, "--resources",
                                         fuzz::SourceDir() + "/tests/e2e/Resources"};
        if (!open.empty()) {
            args.push_back("--open");
            args.push_back(open);
        }
        std::string error;
        // Refused options or a failed start are not findings: the script is skipped, and the steps
        // below still run.
        if (app.ParseOptions(args, error) && app.Start(error)) app.RunScript(scriptFile);
    }
    engine::Log::OpenFile("");
    // The search directories outlive the app, so without this they would carry over into the next
    // input.
    engine::Resources::ClearSearchDirs();
    // The file's presence is the sign that the run saved a profile; without one there is nothing
    // to compare.
    if (engine::Files::Exists(dataDir + "/version.txt")) {
        const auto written = OnDisk(dataDir);
        // Dropped so that the comparison rests on what the load reads and not on the profile the
        // run left in memory.
        FileMgr::GameData.reset();
        FileMgr::LoadGame();
        fuzz::Check(FileMgr::GameData && NewGameDataMgr::SaveTexts() == written, "the saved profile loads back the same");
    }
    // Inputs share one process, and these statics would otherwise let one script's state change
    // the result of the next.
    FileMgr::GameData.reset();
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    JsonDataMgr::Clear();
    return 0;
}
