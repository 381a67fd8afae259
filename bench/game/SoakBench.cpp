// Ten hours of game time on the default map with the autopilot playing on a persistent store, as
// `holdout --headless --seconds 36000 --autoplay --seed 1 --data-dir DIR` runs it. At every game
// hour the snapshot line is read as it is written: the process's resident memory then, and the
// zombie pool (zombies in play plus those waiting in the pool). Reports the peak and the growth
// of memory from the first hour to the last, the pool's smallest and largest total, whether the
// money balance equals what was earned less what was spent, and the store's size on disk.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/TempDataDir.h"

namespace {

constexpr double kHours = 10.0;
constexpr double kHour = 3600.0;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
double StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1));
    }
    return 0.0;
}

// Takes the snapshot stream a line at a time and samples the process at each line.
class HourlySamples : public std::streambuf {
public:
    struct Sample {
        double residentKb;
        int zombiePool;  // in play + waiting
        int money;
    };
    std::vector<Sample> samples;

protected:
    int overflow(int c) override {
        if (c != '\n') {
            line_.push_back(static_cast<char>(c));
            return c;
        }
        const nlohmann::json snapshot = nlohmann::json::parse(line_, nullptr, false);
        line_.clear();
        if (snapshot.is_object() && snapshot.contains("counts")) {
            const auto& counts = snapshot["counts"];
            samples.push_back({StatusKilobytes("VmRSS"), counts["zombies"].get<int>() + counts["pool"].get<int>(),
                               snapshot["prefs"].value("Money", 0)});
        }
        return c;
    }

private:
    std::string line_;
};

double FolderBytes(const std::filesystem::path& folder) {
    double bytes = 0.0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += static_cast<double>(entry.file_size());
    }
    return bytes;
}

void BM_Soak(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        TempDataDir data;
        AppOptions options;
        options.mapFile = std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json";
        options.seconds = kHours * kHour;
        options.autoplay = true;
        options.seed = 1;
        options.snapshotEvery = kHour;
        options.dataDir = (data.path() / "store").string();
        HourlySamples samples;
        std::ostream out(&samples);
        HeadlessRunner runner(options);
        if (runner.Run(out) != kExitOk || samples.samples.size() < 2) {
            state.SkipWithError("the run failed");
            return;
        }
        const auto& hours = samples.samples;
        const auto [fewest, most] = std::minmax_element(
            hours.begin(), hours.end(), [](const auto& a, const auto& b) { return a.zombiePool < b.zombiePool; });
        const RunReport& report = runner.report();
        state.counters["peakMemoryMB"] = StatusKilobytes("VmHWM") / 1024.0;
        state.counters["memoryGrowthMB"] = (hours.back().residentKb - hours.front().residentKb) / 1024.0;
        state.counters["zombiePoolMin"] = fewest->zombiePool;
        state.counters["zombiePoolMax"] = most->zombiePool;
        state.counters["moneyUnaccounted"] =
            static_cast<double>(hours.back().money) - static_cast<double>(report.moneyEarned() - report.moneySpent());
        state.counters["storeKB"] = FolderBytes(data.path() / "store") / 1024.0;
        state.counters["worldReached"] = report.worlds().back().world;
        state.counters["kills"] = report.kills();
    }
}

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
