// A profile with one fuzzed save file: the first byte picks the file, the
// rest is its text.  Start-up must load it (or keep it aside), the save that
// follows must succeed, and what it wrote must load back the same.
#include <array>
#include <cstdint>
#include <string>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/NewGameDataMgr.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/core/MidRunProfile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_dir;
NewGameDataMgr::Texts g_base;

NewGameDataMgr::Texts OnDisk() {
    NewGameDataMgr::Texts out;
    // Slot i holds the text of kSaveFiles[i], the same order the seeds and the fuzzed profile use,
    // so the result can be compared directly with SaveTexts().
    for (size_t i = 0; i < out.size(); ++i) out[i] = fuzz::ReadFile(g_dir + "/" + kSaveFiles[i].name);
    return out;
}

std::string Joined(const NewGameDataMgr::Texts& texts) {
    std::string out;
    for (const std::string& t : texts) out += t + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("save");
    engine::Files::SetDataDir(g_dir);
    JsonDataMgr tables;
    fuzz::Check(tables.Init(QUORBANT_TEST_DIR "/core/fixtures/tables"), "the fixture tables load");
    // Seeded before the new game is made, so that what it draws is the same in each process and a
    // failing input can be replayed.
    engine::Random::InitState(7);
    FileMgr::NewGameData();
    // Taken before FillMidRun changes the same GameData in place; afterwards the new-game texts
    // could not be had from it.
    const auto fresh = NewGameDataMgr::SaveTexts();
    FillMidRun(*FileMgr::GameData);
    g_base = NewGameDataMgr::SaveTexts();
    if (fuzz::SeedDir()) {
        for (size_t i = 0; i < g_base.size(); ++i) {
            // The leading byte is the file's index, which the modulo in the test maps back to
            // itself: a seed starting with 2 replaces file 2.
            fuzz::WriteSeed("mid-run-" + std::string(kSaveFiles[i].name), std::string(1, char(i)) + g_base[i]);
            fuzz::WriteSeed("new-" + std::string(kSaveFiles[i].name), std::string(1, char(i)) + fresh[i]);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The modulo makes any byte a valid index: with four files, byte 6 would pick file 2.
    const size_t which = data[0] % kSaveFiles.size();
    fuzz::Fresh(g_dir);
    for (size_t i = 0; i < g_base.size(); ++i) {
        // The other files keep their mid-run text, so one file at a time is fuzzed. An input of
        // one byte gives an empty file.
        const std::string text = i == which ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : g_base[i];
        fuzz::WriteFile(g_dir + "/" + kSaveFiles[i].name, text);
    }
    // Emptied first, so that the check below sees a profile made by this load and not one left by
    // the previous input.
    FileMgr::GameData.reset();
    FileMgr::LoadGame();
    fuzz::Check(FileMgr::GameData.has_value(), "start-up leaves a profile");
    fuzz::Check(FileMgr::SaveGame(), "the save after start-up succeeds");
    // Read before the second load, which then has to reproduce exactly these texts.
    const auto written = OnDisk();
    fuzz::Check(written == NewGameDataMgr::SaveTexts(), "the files hold what was saved", Joined(written));
    FileMgr::GameData.reset();
    FileMgr::LoadGame();
    fuzz::Check(FileMgr::GameData && NewGameDataMgr::SaveTexts() == written, "the saved files load back the same",
                Joined(written) + "---\n" + Joined(NewGameDataMgr::SaveTexts()));
    return 0;
}
