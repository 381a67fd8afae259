// Every seed of the fuzz corpora and every input a fuzzer once crashed on, run through its target
// again: what was found stays mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;  // the folder under corpus/ and regressions/
    void (*run)(const uint8_t*, size_t);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Target's namespace;
// without it, failures would print the struct's raw bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EverySeedAndSavedCrashRunsClean) {
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(HOLDOUT_FUZZ_DIR) / folder / GetParam().name;
        // directory_iterator would throw on a missing folder, and a target may have no
        // regressions.
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            // A .keep file is not counted, so a folder holding nothing else cannot satisfy the
            // check at the end.
            if (!entry.is_regular_file() || entry.path().filename() == ".keep") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Lasts until the end of this pass, so a failed expectation inside the target names
            // its input file.
            SCOPED_TRACE(entry.path().string());
            GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    // Without this, a wrong path would pass with nothing run.
    EXPECT_GT(inputs, 0) << "the seed corpus of " << GetParam().name << " is missing";
}

// Each name is both folder and test suffix, so it must be unique and use only letters, digits or
// underscores: "map" reads corpus/map and regressions/map and runs as
// Targets/FuzzReplay.EverySeedAndSavedCrashRunsClean/map.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         testing::Values(Target{"map", FuzzTargets::MapLoader}, Target{"script", FuzzTargets::Script},
                                         Target{"store", FuzzTargets::StoreValues},
                                         Target{"config", FuzzTargets::OVConfig}, Target{"i18n", FuzzTargets::I18n},
                                         Target{"notifications", FuzzTargets::Notifications},
                                         Target{"requests", FuzzTargets::Requests},
                                         Target{"session", FuzzTargets::SessionRecord},
                                         Target{"events", FuzzTargets::EventLogs}),
                         [](const testing::TestParamInfo<Target>& param) { return std::string(param.param.name); });

}  // namespace
