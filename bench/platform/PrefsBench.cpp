#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace {

// A store on a real file in a fresh temp folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        spdlog::set_level(spdlog::level::warn);  // keeps the opening lines out of the results table
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = std::make_unique<PrefStore>(dir_);
    }
    ~TempStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PrefStore& store() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<PrefStore> store_;
};

// One busy frame: five keys written 100,000 times in all, then the end-of-frame commit.
void BM_PrefsBusyFrame(benchmark::State& state) {
    TempStore temp;
    if (!temp.store().persistent()) state.SkipWithError("no store file");
    const std::array<std::string, 5> keys = {"gems", "coins", "world", "music", "sound"};
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) temp.store().SetInt(keys[static_cast<size_t>(i % 5)], ++value);
        temp.store().Commit();
    }
}
BENCHMARK(BM_PrefsBusyFrame)->Unit(benchmark::kMillisecond);

// The commit of a frame that changed nothing: the cost every frame pays.
void BM_PrefsIdleCommit(benchmark::State& state) {
    TempStore temp;
    temp.store().SetInt("gems", 1);
    temp.store().Commit();
    for (auto _ : state) temp.store().Commit();
}
BENCHMARK(BM_PrefsIdleCommit);

// A frame that changes one key: the commit alone, with its sync to disk.
void BM_PrefsOneKeyFrame(benchmark::State& state) {
    TempStore temp;
    int value = 0;
    for (auto _ : state) {
        temp.store().SetInt("gems", ++value);
        temp.store().Commit();
    }
}
BENCHMARK(BM_PrefsOneKeyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
