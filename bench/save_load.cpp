// SaveGame and LoadGame of a mid-run profile with full bags (goal: each
// under 5 ms; a save after a step of the run under 1 ms of CPU).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/state/FileMgr.h"
#include "core/state/NewGameDataMgr.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"

namespace {

// A profile the size of a late game: 200 cards, 40 heroes, 60 achievements,
// full bags, a chapter queue and graves.
void MakeProfile() {
    // Replaces whatever profile an earlier run left, so every Folder starts from the same data.
    FileMgr::GameData.emplace();
    GameData& g = *FileMgr::GameData;
    g.version = 81;
    PlayerData& p = g.PlayerData.emplace();
    p.Level = 12;
    p.musicVolume = 0.5f;
    p.audioVolume = 0.8f;
    p.difficultyLock = 4;
    for (int i = 0; i < 40; ++i) p.Heroes["h_" + std::to_string(i)] = i % 3;
    for (int i = 0; i < 200; ++i) p.Cards["c_" + std::to_string(i)] = i % 2;
    GameGiftData& gift = g.GameGiftData.emplace();
    for (int i = 1; i <= 8; ++i) gift.gifts["gift" + std::to_string(i)] = i % 3;
    gift.cards = {"z_1_1", "z_2_1", "z_3_1"};
    gift.nocardtype = {1, 2, 0};
    AchieveData& a = g.AchieveData.emplace();
    for (int i = 0; i < 60; ++i) {
        a.achieve["l_" + std::to_string(i)] = i;
        a.tachieve["l_" + std::to_string(i)] = i % 2;
    }
    FillMidRun(g);
}

// Each benchmark call owns a temporary save folder, removed with everything in it when the object
// goes out of scope.
struct Folder {
    Folder() {
        // mkdtemp overwrites the X characters in place, so this must be a writable array; dir then
        // keeps its own copy of the path.
        char tmpl[] = "/tmp/quorbant-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::Files::SetDataDir(dir);
        engine::Log::SetQuiet(true);
        MakeProfile();
    }
    ~Folder() {
        // With an error code remove_all reports failure instead of throwing, which matters inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// The same profile saved again: every file already holds its text, so the
// save builds the texts, compares them with the files and writes nothing.
void BM_SaveGame(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) benchmark::DoNotOptimize(FileMgr::SaveGame());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// A save that writes all eleven files: into an emptied folder (as the first
// save of a new profile), so every file is staged, flushed and renamed.
void BM_SaveGameEveryFile(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        for (const SaveFile& file : kSaveFiles) std::filesystem::remove(folder.dir + "/" + file.name);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FileMgr::SaveGame());
    }
}
BENCHMARK(BM_SaveGameEveryFile)->Unit(benchmark::kMillisecond);

// The save after a step of the run: the gold and the hero's experience moved
// on since the last save, so the round and hero files change and the rest
// stay as they are (as after a fight won).
void BM_SaveGameAfterAStep(benchmark::State& state) {
    Folder folder;
    FileMgr::SaveGame();
    GameData& g = *FileMgr::GameData;
    for (auto _ : state) {
        g.CurGameRoundData->Gold += 1;
        g.HeroData->level += 1;
        benchmark::DoNotOptimize(FileMgr::SaveGame());
    }
}
BENCHMARK(BM_SaveGameAfterAStep)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    Folder folder;
    // Writes the save that every iteration below reads back.
    FileMgr::SaveGame();
    for (auto _ : state) {
        // Clearing the profile forces each load to fill an empty one; the time to destroy the old
        // profile is part of the measurement.
        FileMgr::GameData.reset();
        FileMgr::LoadGame();
        benchmark::DoNotOptimize(FileMgr::GameData->version);
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The text work alone, without the disk.
void BM_SaveTexts(benchmark::State& state) {
    Folder folder;
    size_t bytes = 0;
    for (auto _ : state) {
        auto texts = NewGameDataMgr::SaveTexts();
        // Restarted on each pass, so the counter reports the size of one save, not the sum over
        // all iterations.
        bytes = 0;
        for (const auto& t : texts) bytes += t.size();
        benchmark::DoNotOptimize(texts);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTexts)->Unit(benchmark::kMillisecond);

}  // namespace
