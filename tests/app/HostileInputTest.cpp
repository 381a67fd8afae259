// The program fed what a hostile tester would try: numbers beyond a float, counts up to a
// billion, endless files, the save store as an output, unusable data folders and tampered stores.
// Each ends at once in a message and exit 2, or plays on with the value brought into range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;

// Starts the real program once per table row, as a process of its own, and checks how it ends. A
// row's arguments function writes the map, script, store or odd file it needs into the test's
// folder and returns the command line; MapWith, ScriptWith, StoreWith and PlantedIn build the
// usual ones. The single test body then runs it under a time guard, compares the exit status,
// looks for the message in stderr and holds the values of the last snapshot on stdout against the
// row's ranges.
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// A stored value that must read within [minimum, maximum] in the run's last snapshot.
struct StoredRange {
    const char* key;
    int minimum;
    int maximum;
};

// The status is 2 for a refused input and 0 for a run that plays on. Only rows of the second kind
// fill stored; for the others the range check has nothing to do. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct HostileCase {
    const char* name;
    // Writes what the case needs into `dir` and returns the arguments after "--headless".
    std::function<std::string(const fs::path& dir)> arguments;
    int status;
    const char* message;                   // what stderr must say
    std::vector<StoredRange> stored = {};  // after a run that plays on
};

// Gtest finds this by argument type, so it has to stay in the namespace of HostileCase. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::string DefaultMap() { return std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json"; }

// The default map with one change, written into `dir`; returns "--map <file>".
std::string MapWith(const fs::path& dir, const std::function<void(json&)>& change) {
    // The change works on the parsed map, so the rest of the file stays as it was and only the
    // altered value can cause a refusal.
    std::ifstream in(DefaultMap());
    json map = json::parse(in);
    change(map);
    const fs::path file = dir / "map.json";
    std::ofstream(file) << map.dump();
    // Two frames keep the run short should the program accept the map, so a missing refusal shows
    // up as a wrong status rather than a long run.
    return "--frames 2 --map " + file.string();
}

std::string ScriptWith(const fs::path& dir, const std::string& text, const std::string& run) {
    const fs::path file = dir / "script.json";
    std::ofstream(file) << text;
    return run + " --script " + file.string() + " --map " + DefaultMap();
}

// A persistent store in `dir`/data holding `values`; returns "--data-dir <folder>".
std::string StoreWith(const fs::path& dir, std::initializer_list<std::pair<const char*, int>> values) {
    const fs::path data = dir / "data";
    // The store is a local object, gone when the function returns, so the program later opens the
    // folder alone. With no values given the store's file is still made, which the row that moves
    // it and puts a link in its place depends on.
    PrefStore store(data);
    for (const auto& [key, value] : values) store.SetInt(key, value);
    store.Commit();
    return "--data-dir " + data.string() + " --map " + DefaultMap();
}

// What stands in place of one of the frame's files in a data directory.
enum Planted { kFifo, kLinkToZeros, kHuge };

// A data directory in `dir`/data with `what` planted as `name`; returns the arguments of a short run.
std::string PlantedIn(const fs::path& dir, const char* name, Planted what) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path file = data / name;
    // Opening a FIFO to read waits for a writer, and none ever comes, so a program that simply
    // opened it would hang until the guard.
    if (what == kFifo) mkfifo(file.c_str(), 0600);
    if (what == kLinkToZeros) fs::create_symlink("/dev/zero", file);
    if (what == kHuge) {
        // The bracket begins a JSON array and the rest reads as zero bytes; 200 << 20 is
        // 209715200, the size the message must name.
        std::ofstream(file) << "[";
        fs::resize_file(file, 200 << 20);  // sparse: costs no disk
    }
    return "--seconds 2 --data-dir " + data.string() + " --map " + DefaultMap();
}

std::string Prefs(const char* prefs) { return std::string(R"({"prefs": {)") + prefs + "}}"; }

class HostileInput : public testing::TestWithParam<HostileCase>, protected ProgramRun {
protected:
    // A run that does not end within the guard counts as a hang (status 124).
    int Run(const std::string& arguments) { return ProgramRun::Run("--headless " + arguments, 60); }
    // The store values of the last snapshot line.
    json LastPrefs() const {
        std::istringstream out(Read("out"));
        json prefs;
        for (std::string line; std::getline(out, line);) {
            const json parsed = json::parse(line);
            if (parsed.contains("prefs")) prefs = parsed["prefs"];
        }
        return prefs;
    }
};

TEST_P(HostileInput, EndsInAMessageOrPlaysInRange) {
    const HostileCase& c = GetParam();
    // The arguments are built here and not in the table, because the row's files must go into this
    // test's own folder and be in place before the program starts.
    EXPECT_EQ(Run(c.arguments(dir.path())), c.status);
    EXPECT_THAT(Read("err"), HasSubstr(c.message));
    const json prefs = LastPrefs();
    for (const StoredRange& range : c.stored) {
        // ASSERT stops before the lookups below, since reading a missing key of a const JSON
        // object is undefined.
        ASSERT_TRUE(prefs.contains(range.key)) << range.key;
        EXPECT_GE(prefs[range.key].get<int>(), range.minimum) << range.key;
        EXPECT_LE(prefs[range.key].get<int>(), range.maximum) << range.key;
    }
}

// Stops before the number, as the rows that share it store the largest and the smallest int.
const char* const kWorldMessage = "store: \"World\" was";

// The function at the end of the table gives each test its row's name in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostileInput,
    testing::Values(
        HostileCase{"HalfWidthBeyondAFloat",
                    [](const fs::path& d) { return MapWith(d, [](json& m) { m["bounds"]["halfWidth"] = 1e39; }); }, 2,
                    "bounds.halfWidth must lie within 10000 units of 0"},
        HostileCase{"BaseBeyondAFloat",
                    [](const fs::path& d) {
                        // The largest float is about 3.4e38, so 1e39 is a valid number in JSON and
                        // in a double but has no finite float. The braces become a JSON array.
                        return MapWith(d, [](json& m) { m["worlds"][0]["base"] = {1e39, 0, 0}; });
                    },
                    2, "world 0: base must lie within 10000 units of 0"},
        HostileCase{"TeleportBeyondAFloat",
                    [](const fs::path& d) {
                        return ScriptWith(d, R"({"events": [{"t": 0.1, "do": "teleport", "x": 1e39, "z": 1e39}]})",
                                          "--frames 20");
                    },
                    2, "lies more than 10000 units from the origin"},
        HostileCase{"ZombiesByTheBillion",
                    [](const fs::path& d) { return MapWith(d, [](json& m) { m["zombies"] = 1'000'000'000; }); }, 2,
                    "zombie count is 1000000000; the most is 1000"},
        HostileCase{"HostagesByTheBillion",
                    [](const fs::path& d) { return MapWith(d, [](json& m) { m["hostages"] = 1'000'000'000; }); }, 2,
                    "hostage count is 1000000000; the most is 200"},
        HostileCase{
            "PoolByTheBillion",
            [](const fs::path& d) { return MapWith(d, [](json& m) { m["pickupPools"]["coins"] = 1'000'000'000; }); }, 2,
            "pickupPools.coins is 1000000000; the most is 1000"},
        HostileCase{"GemStackLayersByTheBillion",
                    [](const fs::path& d) {
                        return MapWith(d, [](json& m) { m["worlds"][0]["gemStack"]["layers"] = 1'000'000'000; });
                    },
                    2, "gem stack: layers is 1000000000; the most is 100"},
        HostileCase{"GemStackOfTooManySlots",
                    [](const fs::path& d) {
                        return MapWith(d, [](json& m) {
                            // 100 columns times 100 rows times the map's own 3 layers makes 30000,
                            // so a change of layers in the default map changes the expected
                            // message.
                            m["worlds"][0]["gemStack"]["columns"] = 100;
                            m["worlds"][0]["gemStack"]["rows"] = 100;
                        });
                    },
                    2, "gem stack has 30000 slots; the most is 1000"},
        HostileCase{"GemPileByTheBillion",
                    [](const fs::path& d) {
                        return MapWith(d, [](json& m) { m["worlds"][1]["rewardPiles"][1]["count"] = 1'000'000'000; });
                    },
                    2, "reward pile 1: count is 1000000000; the most is 1000"},
        HostileCase{
            "GemPilesBeyondTheSceneBudget",
            [](const fs::path& d) {
                return MapWith(d, [](json& m) {
                    m["worlds"][1]["rewardPiles"] = json::array();
                    // Each pile holds 1000, the most one pile may have, so only the sum is too
                    // large: 200 * 1000 = 200000, and the other 1905 are the rest of what the
                    // check counts. A change to the default map can move that figure.
                    for (int i = 0; i < 200; ++i) {
                        m["worlds"][1]["rewardPiles"].push_back({{"pos", {-12, 4}}, {"kind", "gem"}, {"count", 1000}});
                    }
                });
            },
            2, "the map makes the scene hold 201905 things"},
        HostileCase{
            "CountBeyondSixtyFourBits",
            [](const fs::path& d) { return MapWith(d, [](json& m) { m["zombies"] = 18'000'000'000'000'000'000ULL; }); },
            2, "zombie count is 18000000000000000000; the most is 1000"},
        HostileCase{"AHundredThousandZombies",
                    [](const fs::path& d) { return MapWith(d, [](json& m) { m["zombies"] = 100'000; }); }, 2,
                    "zombie count is 100000; the most is 1000"},
        HostileCase{"ScriptedWorldAtTheTop",
                    [](const fs::path& d) { return ScriptWith(d, Prefs(R"("World": 2147483647)"), "--seconds 2"); },
                    0,
                    kWorldMessage,
                    {{"World", 7, 7}}},
        HostileCase{"StoredWorldAtTheTop",
                    [](const fs::path& d) {
                        return StoreWith(d, {{"World", kMaxInt}}) + " --seconds 2";
                    },
                    0,
                    kWorldMessage,
                    {{"World", 7, 7}}},
        HostileCase{"IncomeAtTheTop",
                    [](const fs::path& d) {
                        return ScriptWith(d, Prefs(R"("Income": 2147483647)"), "--seconds 150 --autoplay");
                    },
                    0,
                    "store: \"Income\" was 2147483647",
                    // brought down to 100; the autopilot may buy a few steps on top while it plays
                    {{"Income", 0, 110}}},
        HostileCase{"SpeedPriceNearTheTop",
                    [](const fs::path& d) {
                        // 2000000000 pays the price of 1500000000 once and leaves 500000000. A
                        // price raised by more than about 43 percent would pass 2147483647, and if
                        // it wrapped round to a negative number it would fall below the range's
                        // minimum.
                        return ScriptWith(d, Prefs(R"("SpeedPrice": 1500000000, "Money": 2000000000)"),
                                          "--seconds 150 --autoplay");
                    },
                    0,
                    "(150.0 s of game time)",
                    {{"SpeedPrice", 1'500'000'000, kMaxInt}}},
        HostileCase{"WorldAtTheBottom",
                    [](const fs::path& d) {
                        return StoreWith(d, {{"World", kMinInt}}) + " --seconds 2 --autoplay";
                    },
                    0,
                    kWorldMessage,
                    {{"World", 0, 0}}},
        HostileCase{"SecondsNotANumber", [](const fs::path&) { return std::string("--seconds nan"); }, 2,
                    "--seconds is nan"},
        HostileCase{"SnapshotsWithoutEnd", [](const fs::path&) { return std::string("--snapshot-every 1e-300"); }, 2,
                    "--snapshot-every is 1e-300"},
        HostileCase{"MapIsADirectory", [](const fs::path& d) { return "--map " + d.string(); }, 2,
                    "is a directory, not a file"},
        HostileCase{"MapIsALinkToADirectory",
                    [](const fs::path& d) {
                        // The link points back at the folder that holds it. The message names the
                        // link itself, while the verdict is that of its target.
                        fs::create_directory_symlink(d, d / "link");
                        return "--map " + (d / "link").string();
                    },
                    2, "link: is a directory, not a file"},
        HostileCase{"MapIsEndless", [](const fs::path&) { return std::string("--map /dev/zero"); }, 2,
                    "/dev/zero: is a device, not a file"},
        HostileCase{"ScriptIsEndless", [](const fs::path&) { return std::string("--script /dev/zero"); }, 2,
                    "/dev/zero: is a device, not a file"},
        HostileCase{"MapIsAFifo",
                    [](const fs::path& d) {
                        mkfifo((d / "fifo").c_str(), 0600);
                        return "--map " + (d / "fifo").string();
                    },
                    2, "fifo: is a FIFO, not a file"},
        HostileCase{"MapBeyondTheSizeLimit",
                    [](const fs::path& d) {
                        // The file has to exist before it can be resized. 17 << 20 is 17825792,
                        // one MiB above the limit of 16777216.
                        std::ofstream(d / "big.json") << "{}";
                        fs::resize_file(d / "big.json", 17 << 20);  // sparse: costs no disk
                        return "--map " + (d / "big.json").string();
                    },
                    2, "big.json: is 17825792 bytes; the limit is 16777216"},
        HostileCase{"OutIsTheStore",
                    [](const fs::path& d) { return StoreWith(d, {}) + " --out " + (d / "data/prefs.sqlite").string(); },
                    2, "is the save store's file"},
        HostileCase{"OutIsTheStoresLog",
                    [](const fs::path& d) {
                        // The detour through .. spells the same file differently, so comparing the
                        // paths as text would miss it. The -wal file is SQLite's write-ahead log
                        // beside the database.
                        return StoreWith(d, {}) + " --out " + (d / "data/../data/prefs.sqlite-wal").string();
                    },
                    2, "is the save store's file"},
        HostileCase{"ScreenshotIsTheStoresMemory",
                    [](const fs::path& d) {
                        return StoreWith(d, {}) + " --screenshot " + (d / "data/prefs.sqlite-shm").string();
                    },
                    2, "--screenshot"},
        HostileCase{"OutIsTheLogBesideTheStoresLinkTarget",
                    [](const fs::path& d) {
                        // Built first, since StoreWith makes the database that the next steps move
                        // away and replace by a link.
                        const std::string arguments = StoreWith(d, {});
                        fs::create_directory(d / "elsewhere");
                        fs::rename(d / "data/prefs.sqlite", d / "elsewhere/real.sqlite");
                        fs::create_symlink(d / "elsewhere/real.sqlite", d / "data/prefs.sqlite");
                        // SQLite keeps the log beside the link's target, not beside the link, so
                        // the output named here is the store's log although it lies outside the
                        // data folder.
                        return arguments + " --out " + (d / "elsewhere/real.sqlite-wal").string();
                    },
                    2, "is the save store's file"},
        HostileCase{"OutIsADirectory", [](const fs::path& d) { return "--out " + d.string(); }, 2,
                    "is a directory; name a file, a device or a pipe to write to"},
        HostileCase{"DataDirIsAFile",
                    [](const fs::path& d) {
                        std::ofstream(d / "file") << "x";
                        return "--data-dir " + (d / "file").string();
                    },
                    2, "bad --data-dir: cannot create the folder"},
        HostileCase{"DataDirIsADevice", [](const fs::path&) { return std::string("--data-dir /dev/null"); }, 2,
                    "bad --data-dir: cannot create the folder /dev/null"},
        HostileCase{"DataDirBelowADevice", [](const fs::path&) { return std::string("--data-dir /dev/null/save"); }, 2,
                    "bad --data-dir: cannot create the folder /dev/null/save"},
        HostileCase{"DataDirUnwritable", [](const fs::path&) { return std::string("--data-dir /sys/kernel"); }, 2,
                    "bad --data-dir: cannot use /sys/kernel/prefs.sqlite"},
        HostileCase{"RequestQueueIsAFifo", [](const fs::path& d) { return PlantedIn(d, "requests.json", kFifo); }, 0,
                    "requests.json is a FIFO; moved it to"},
        HostileCase{"NotificationsAreAFifo",
                    [](const fs::path& d) { return PlantedIn(d, "notifications.json", kFifo); }, 0,
                    "notifications.json is a FIFO; moved it to"},
        HostileCase{"DeviceIdIsAFifo", [](const fs::path& d) { return PlantedIn(d, "device-id", kFifo); }, 0,
                    "device-id is a FIFO; moved it to"},
        HostileCase{"RequestQueueIsEndless",
                    [](const fs::path& d) { return PlantedIn(d, "requests.json", kLinkToZeros); }, 0,
                    "requests.json is a link; moved it to"},
        HostileCase{"RequestQueueIsHuge", [](const fs::path& d) { return PlantedIn(d, "requests.json", kHuge); }, 0,
                    "requests.json is 209715200 bytes, beyond the limit of 4194304"},
        HostileCase{"NegativeBalancesStored",
                    [](const fs::path& d) {
                        // Both balances must come up to 0; the message is checked for Gem alone,
                        // the ranges for both.
                        return StoreWith(d, {{"Money", -500}, {"Gem", -7}}) + " --frames 2";
                    },
                    0,
                    "store: \"Gem\" was -7",
                    {{"Money", 0, 0}, {"Gem", 0, 0}}}),
    [](const testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

}  // namespace
