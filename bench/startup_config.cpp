// Start-up cost of the configuration store: all 55 shipped tables read into
// the four stores, against parsing the same bytes into nlohmann values alone.
// Goals: whole load under 20 ms, ratio under 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/config/JsonDataMgr.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

// QUORBANT_BENCH_TABLES points the benchmark at another table folder.
const std::string kShipped = std::getenv("QUORBANT_BENCH_TABLES") ? std::getenv("QUORBANT_BENCH_TABLES")
                                                                  : std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets";

// Reads all table texts into memory and adds up their sizes. It stops at the first unreadable file
// and returns false, leaving the earlier texts in the vector.
bool LoadTexts(std::vector<std::string>& texts, std::size_t& bytes) {
    bytes = 0;
    for (const auto& f : JsonDataMgr::TableFiles()) {
        auto t = engine::Files::ReadText(kShipped + "/" + f.path);
        if (!t) return false;
        bytes += t->size();
        texts.push_back(std::move(*t));
    }
    return true;
}

// Average milliseconds for parsing all texts once, with J as the JSON value type. Reading files is
// not included, as the texts are already in memory.
template <class J>
double ParseOnlyMs(const std::vector<std::string>& texts, int reps) {
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r)
        for (const auto& t : texts) {
            // The value lives for one pass of the loop, so freeing the parsed tree is timed along
            // with building it.
            J v = J::parse(t);
            benchmark::DoNotOptimize(v);
        }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_LoadAllTables(benchmark::State& state) {
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    if (!LoadTexts(texts, bytes)) {
        state.SkipWithError(("the shipped tables are not all under " + kShipped).c_str());
        return;
    }
    engine::Log::SetQuiet(true);
    const double parseMs = ParseOnlyMs<nlohmann::json>(texts, 20);
    // The ordered type keeps object keys in file order, so it gives a second baseline for the
    // ratios.
    const double parseOrderedMs = ParseOnlyMs<nlohmann::ordered_json>(texts, 20);
    JsonDataMgr store;
    for (auto _ : state) {
        bool ok = store.Init(kShipped);
        if (!ok) {
            state.SkipWithError(store.LastError().c_str());
            return;
        }
        benchmark::DoNotOptimize(JsonDataMgr::SkillConfig.skill_config.data());
    }
    // The loop above reports its time to the library, not to this function, so the load is timed
    // again by hand with the same 20 repetitions as the parsing.
    auto start = std::chrono::steady_clock::now();
    const int reps = 20;
    for (int r = 0; r < reps; ++r) store.Init(kShipped);
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / reps;
    state.counters["load_ms"] = loadMs;
    state.counters["parse_json_ms"] = parseMs;
    state.counters["parse_ordered_ms"] = parseOrderedMs;
    // A load of 15 ms against 10 ms of parsing gives 1.5, which meets the goal of staying under 2.
    state.counters["ratio_to_parse"] = loadMs / parseMs;
    state.counters["ratio_to_ordered"] = loadMs / parseOrderedMs;
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
