// The hall-of-fame files: the first byte picks battles.json or fighter.json,
// the rest is its text.  Loading keeps a broken file aside; the list that
// loaded is written and must load back the same.
#include <cstdint>
#include <string>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/json/Json.h"
#include "tests/core/MidRunProfile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Set once at start; every input reuses this folder after emptying it.
std::string g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("halloffame");
    engine::Files::SetDataDir(g_dir);
    if (fuzz::SeedDir()) {
        JsonDataMgr tables;
        fuzz::Check(tables.Init(QUORBANT_TEST_DIR "/core/fixtures/tables"), "the fixture tables load");
        // A fixed random seed makes the generated heroes, and so the seed corpus, repeatable.
        engine::Random::InitState(7);
        FileMgr::NewGameData();
        FillMidRun(*FileMgr::GameData);
        Battle hero = FileMgr::CreateBattleRole();
        hero.UUid = "638000000000000000123";
        Battle spaced = hero;
        // Covers names with both an ASCII space and the wide space U+3000.
        spaced.name = "英 雄\u3000二";
        FileMgr::Battles = {hero, spaced};
        Fighter f;
        f.UUid = hero.UUid;
        f.win = 1;
        // The second entry has only default values, so the corpus also holds a record with nothing
        // filled in.
        FileMgr::Fighters = {f, Fighter{}};
        fuzz::Check(FileMgr::SaveBattleData() && FileMgr::SaveBattleRole(), "the seed lists are written");
        // The leading byte matches the choice made per input: 0 is even and selects battles.json,
        // 1 selects fighter.json.
        fuzz::WriteSeed("battles", std::string(1, '\0') + fuzz::ReadFile(g_dir + "/battles.json"));
        fuzz::WriteSeed("fighters", std::string(1, '\1') + fuzz::ReadFile(g_dir + "/fighter.json"));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool battles = data[0] % 2 == 0;
    // Removes what the previous input left, including files kept aside, so a result depends on
    // this input alone.
    fuzz::Fresh(g_dir);
    fuzz::WriteFile(g_dir + (battles ? "/battles.json" : "/fighter.json"),
                    std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    // Taken before saving, as text, so that both lists can be compared after memory is cleared.
    const std::string loaded = json::Write(FileMgr::Battles) + json::Write(FileMgr::Fighters);
    fuzz::Check(FileMgr::SaveBattleData() && FileMgr::SaveBattleRole(), "the lists are written");
    // Without clearing, a load that did nothing would leave the old entries in place and the
    // comparison would pass.
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    const std::string again = json::Write(FileMgr::Battles) + json::Write(FileMgr::Fighters);
    fuzz::Check(again == loaded, "the written lists load back the same", loaded + "\n---\n" + again);
    return 0;
}
