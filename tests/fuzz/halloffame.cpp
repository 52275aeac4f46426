// The hall-of-fame files: the first byte picks battles.json or fighter.json,
// the rest is its text.  Loading keeps a broken file aside; the list that
// loaded is written and must load back the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The loader reads its lists straight into their records: what it takes is
// what the event reader takes, with the same values, and what it refuses
// comes with the same message.
template <class T>
void CheckReadDirectAsRead(std::string_view text) {
    std::vector<T> direct, read;
    std::string directError, readError;
    const bool directOk = SaveFolder::DecodeList(text, direct, directError);
    const bool readOk = SaveFolder::Decode(text, read, readError);
    fuzz::Check(directOk == readOk && directError == readError, "both readers take or refuse the text alike",
                directError + "\n---\n" + readError);
    fuzz::Check(json::Write(direct) == json::Write(read), "both readers give the same list");
}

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
    fuzz::Fresh(g_dir);
    fuzz::WriteFile(g_dir + (battles ? "/battles.json" : "/fighter.json"),
                    std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (SaveFolder::StripWhitespaceOfUtf8(text)) {
        if (battles)
            CheckReadDirectAsRead<Battle>(text);
        else
            CheckReadDirectAsRead<Fighter>(text);
    }
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    const std::string loaded = json::Write(FileMgr::Battles) + json::Write(FileMgr::Fighters);
    fuzz::Check(FileMgr::SaveBattleData() && FileMgr::SaveBattleRole(), "the lists are written");
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    const std::string again = json::Write(FileMgr::Battles) + json::Write(FileMgr::Fighters);
    fuzz::Check(again == loaded, "the written lists load back the same", loaded + "\n---\n" + again);
    return 0;
}
