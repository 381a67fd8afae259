/*
 * Checks that the shipped maps load with what the game needs from them, and that a faulty map is
 * refused with one exact message and no map. The refusals are driven by a table: each row takes a
 * fresh copy of the default map's JSON, applies one small edit and passes the result to
 * MapLoader::FromJson under an invented source name. The default map is thus both a subject and
 * the base for the error cases, so editing that file can break rows that rely on its names and
 * counts. Faults in opening or parsing a file go through MapLoader::Load with files written to the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/MapLoader.h"
#include "platform/resources/Json.h"

namespace {

using nlohmann::json;

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";

// Parses the file anew on each call, so one case's edits cannot reach another. EXPECT is used
// because ASSERT returns without a value and so does not compile in a function that returns one;
// on a parse failure the test carries on with whatever value came back.
json DefaultDocument() {
    Json::Result parsed = Json::ParseFile(kDefaultMap);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value;
}

// The counts are mostly lower bounds, so the map can grow without touching the test. The number of
// worlds is exact, and every world but the last must open a next one: with eight worlds, 0 to 6
// have a nextWorld and 7 has none.
TEST(MapLoader, DefaultMapHoldsEightFurnishedWorlds) {
    const MapLoader::Result result = MapLoader::Load(kDefaultMap);
    ASSERT_TRUE(result) << result.error;
    const MapData& map = *result.map;
    ASSERT_EQ(map.worlds.size(), 8u);
    EXPECT_GE(map.hostages, 20);
    EXPECT_GE(map.palette.size(), 5u);
    for (size_t w = 0; w < map.worlds.size(); ++w) {
        const MapData::World& world = map.worlds[w];
        SCOPED_TRACE("world " + std::to_string(w));
        EXPECT_GE(world.structures.size(), 10u);
        EXPECT_GE(world.zombiePlaces.size(), 6u);
        EXPECT_FALSE(world.mines.empty());
        EXPECT_EQ(world.nextWorld.has_value(), w + 1 < map.worlds.size());
        // World 0 has no world before it. For the others the gap in z must exceed 18 units, the
        // distance at which the game scene puts the fog in front of a base.
        if (w > 0) {
            EXPECT_GT(world.base.z, map.worlds[w - 1].base.z + 18.0f) << "the fog would cover this base";
        }
    }
    // The first two worlds carry everything the game's first steps use.
    for (size_t w = 0; w < 2; ++w) {
        const MapData::World& world = map.worlds[w];
        EXPECT_TRUE(world.playerUpgradePad && world.weaponUpgradePad && world.decoyMinePad);
        EXPECT_FALSE(world.rewardPiles.empty());
        EXPECT_FALSE(world.towerPads.empty());
    }
}

// The wave settings are optional. Comparing an optional with a plain value fails when it is empty,
// so the two equality checks also prove that the horde map sets them.
TEST(MapLoader, HordeMapSendsBigWavesIntoAPoolOfThousands) {
    const MapLoader::Result horde = MapLoader::Load(std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/horde.json");
    ASSERT_TRUE(horde) << horde.error;
    EXPECT_GE(horde.map->zombies, 2000);
    EXPECT_EQ(horde.map->waveSize, 300);
    EXPECT_EQ(horde.map->waveWait, 2.0f);
    // The default map leaves the waves to the worlds.
    const MapLoader::Result standard = MapLoader::Load(kDefaultMap);
    ASSERT_TRUE(standard) << standard.error;
    // Both must be empty: a single one being set makes the expression true and fails the test.
    EXPECT_FALSE(standard.map->waveSize || standard.map->waveWait);
}

// Both files must be reported with the full path and a colon at the front, whether the fault is in
// opening or in parsing. The missing file is never created, and the broken one ends in the middle
// of an object.
TEST(MapLoader, FileErrorsNameTheFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "holdout-map-loader-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path broken = dir / "broken.json";
    std::ofstream(broken) << "{ \"format\": 1, ";
    const std::filesystem::path missing = dir / "missing.json";

    for (const auto& path : {missing, broken}) {
        const MapLoader::Result result = MapLoader::Load(path);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.starts_with(path.string() + ":")) << result.error;
    }
    EXPECT_NE(MapLoader::Load(missing).error.find("cannot open"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// One edit to a good map and the message it must cause. The name in what becomes part of the
// test's name, so it has to be unique in the table and made of letters and digits.
struct BrokenMap {
    const char* what;
    std::function<void(json&)> change;
    const char* error;  // after "<source>: "
};

// Shows a case by its name in test output. It is found by argument-dependent lookup and so must
// stay in this namespace; otherwise GoogleTest would print the raw bytes of the struct.
void PrintTo(const BrokenMap& c, std::ostream* os) { *os << c.what; }

class MapLoaderErrors : public testing::TestWithParam<BrokenMap> {};

// The whole message is compared, not a part of it, so an edit must break just the rule it is aimed
// at, or at least no rule that is reported earlier. Since the unedited map loads, the message can
// be put down to the edit.
TEST_P(MapLoaderErrors, NamesTheProblemAndBuildsNothing) {
    json document = DefaultDocument();
    GetParam().change(document);
    const MapLoader::Result result = MapLoader::FromJson(document, "maps/test.json");
    EXPECT_FALSE(result.map.has_value());
    EXPECT_EQ(result.error, std::string("maps/test.json: ") + GetParam().error);
}

// Returns a reference into the document so that the edits in the table land there; a copy would
// leave the map unchanged and the case without a fault. The cast makes the index a plain array
// position.
json& World(json& document, int index) { return document["worlds"][static_cast<size_t>(index)]; }

// Many rows sit right at a limit of the default map. Removing place 5 from world 1 leaves five, so
// that world must have exactly six, and removing colour 4 leaves four of five. Others need a name
// to exist already, such as "Wall0" in world 4 or "TowerGem1" on another pad than the one renamed.
// When default.json changes, adjust these rows along with it.
INSTANTIATE_TEST_SUITE_P(
    Table, MapLoaderErrors,
    testing::Values(
        BrokenMap{"NotAnObject", [](json& d) { d = json::array(); }, "the map is not a JSON object"},
        BrokenMap{"WrongFormat", [](json& d) { d["format"] = 2; }, "the map has format 2; this game reads format 1"},
        BrokenMap{"NoWorlds", [](json& d) { d["worlds"] = json::array(); }, "the map has no worlds"},
        BrokenMap{"WorldWithoutBase", [](json& d) { World(d, 3).erase("base"); }, "world 3 has no base"},
        BrokenMap{"BaseNotAPoint",
                  [](json& d) {
                      // The braces build a JSON array of two numbers, one short of the three a
                      // base needs.
                      World(d, 2)["base"] = {1, 2};
                  },
                  "world 2: base must be [x, y, z]"},
        BrokenMap{"BasesOutOfOrder",
                  [](json& d) {
                      // Shaped correctly this time, so the fault lies in the order along z: 50 is
                      // not past the fence of world 1.
                      World(d, 2)["base"] = {0, 0, 50};
                  },
                  "world 2: base must lie beyond the fence of world 1"},
        BrokenMap{"TooFewStructures",
                  [](json& d) {
                      // The reference matters, because plain auto would shorten a copy. Erasing
                      // from position 9 onwards keeps structures 0 to 8, nine in all and one fewer
                      // than required.
                      auto& list = World(d, 1)["structures"];
                      list.erase(list.begin() + 9, list.end());
                  },
                  "world 1 has 9 structures; builders need at least 10"},
        BrokenMap{"UnpairedGateLeaf", [](json& d) { World(d, 0)["structures"][1]["name"] = "Wall99"; },
                  "world 0: gate leaf \"GateFrontLeft\" (structure 0) has no partner; gate leaves come in pairs, "
                  "the first at an even place"},
        BrokenMap{"GateLeafAtOddPlace",
                  [](json& d) {
                      // The new name turns structure 5 into a gate leaf. Its length is set to 1 as
                      // well, so that the rule about a leaf's length cannot be what answers, and
                      // the odd place is left as the fault.
                      World(d, 0)["structures"][5]["name"] = "Gatepost";
                      World(d, 0)["structures"][5]["size"][0] = 1;
                  },
                  "world 0: gate leaf \"Gatepost\" (structure 5) has no partner; gate leaves come in pairs, the "
                  "first at an even place"},
        BrokenMap{"LongGateLeaf",
                  [](json& d) {
                      // Only the first number, the length, breaks the rule: 2 where a leaf must be
                      // 1 unit long. The leaf keeps its name and partner.
                      World(d, 0)["structures"][2]["size"] = {2, 1.6, 0.4};
                  },
                  "world 0: gate leaf \"GateBackLeft\" must be 1 unit long and turned 0 or 180 degrees"},
        BrokenMap{"TurnedGateLeaf", [](json& d) { World(d, 0)["structures"][3]["yaw"] = 90; },
                  "world 0: gate leaf \"gateBackRight\" must be 1 unit long and turned 0 or 180 degrees"},
        BrokenMap{"DuplicateStructureName", [](json& d) { World(d, 4)["structures"][6]["name"] = "Wall0"; },
                  "world 4: two structures are named \"Wall0\""},
        BrokenMap{"StructureWithoutSize", [](json& d) { World(d, 0)["structures"][4].erase("size"); },
                  "world 0: structure 4 has no size"},
        BrokenMap{"NoMines", [](json& d) { World(d, 5)["mines"] = json::array(); },
                  "world 5 has 0 gem mines; it needs at least 1"},
        BrokenMap{"TooFewZombiePlaces", [](json& d) { World(d, 1)["zombiePlaces"].erase(5); },
                  "world 1 has 5 zombie places; it needs at least 6"},
        BrokenMap{"NoCollectPlace", [](json& d) { World(d, 6).erase("collectPlace"); }, "world 6 has no collect place"},
        BrokenMap{"NoBuilderPad", [](json& d) { World(d, 2)["hiring"].erase("builder"); },
                  "world 2 has no builder pad"},
        BrokenMap{"EmptyGemStack", [](json& d) { World(d, 0)["gemStack"]["layers"] = 0; },
                  "world 0: gem stack: layers is 0, it must be at least 1"},
        BrokenMap{"MineOutsideTheWorld",
                  [](json& d) {
                      // This is the second mine, as positions count from 0. The message must
                      // repeat both the index and the coordinates as they were given.
                      World(d, 3)["mines"][1] = {25, 1};
                  },
                  "world 3: mine 1 at [25, 1] lies outside the world"},
        BrokenMap{"PadBeyondTheFog",
                  [](json& d) {
                      World(d, 0)["nextWorld"]["pad"] = {0, 19};
                  },
                  "world 0: the pad to the next world at [0, 19] lies outside the world"},
        BrokenMap{"LastWorldWithoutExitIsRequired", [](json& d) { World(d, 6).erase("nextWorld"); },
                  "world 6 has no pad to the next world"},
        BrokenMap{"LastWorldOpensNothing", [](json& d) { World(d, 7)["nextWorld"] = World(d, 6)["nextWorld"]; },
                  "world 7 is the last world and cannot open a next one"},
        BrokenMap{"FreeNextWorld", [](json& d) { World(d, 0)["nextWorld"]["price"] = 0; },
                  "world 0: the pad to the next world: price is 0, it must be at least 1"},
        BrokenMap{"TowerNameClashesWithKeys", [](json& d) { World(d, 1)["towerPads"][0]["name"] = "Money"; },
                  "world 1: tower pad 0: name must begin with \"Tower\""},
        BrokenMap{"TowerNameTwice", [](json& d) { World(d, 2)["towerPads"][0]["name"] = "TowerGem1"; },
                  "world 2: tower pad 0: the name \"TowerGem1\" is already used by another tower pad"},
        BrokenMap{"UnknownCurrency", [](json& d) { World(d, 0)["towerPads"][1]["currency"] = "gold"; },
                  "world 0: tower pad 1: currency must be \"money\" or \"gem\""},
        BrokenMap{"SmallMoneyPile", [](json& d) { World(d, 0)["rewardPiles"][0]["count"] = 30; },
                  "world 0: reward pile 0 holds 30 coins; a money pile holds 120"},
        BrokenMap{"TooFewHostages", [](json& d) { d["hostages"] = 12; },
                  "the map: hostage count is 12, it must be at least 20"},
        BrokenMap{"HeroPoolTooSmall", [](json& d) { d["bulletPools"]["hero"] = 8; },
                  "the map: bulletPools.hero is 8, it must be at least 14"},
        BrokenMap{"MachineGunPoolTooSmall", [](json& d) { d["bulletPools"]["machineGun"] = 19; },
                  "the map: bulletPools.machineGun is 19, it must be at least 20"},
        BrokenMap{"ShortPalette", [](json& d) { d["palette"].erase(4); },
                  "the map: the palette has 4 colours; it needs 5"},
        BrokenMap{"ColourOutOfRange",
                  [](json& d) {
                      // The middle value 2 is over the limit of 1 while the other two are in
                      // range, so a single bad component is enough to refuse the colour.
                      d["palette"][2] = {0.5, 2, 0.5};
                  },
                  "the map: palette colour 2 must be [r, g, b] or [r, g, b, a] in 0..1"},
        BrokenMap{"WavesNotAnObject", [](json& d) { d["waves"] = 300; }, "the map: waves must be an object"},
        BrokenMap{"EmptyWave",
                  [](json& d) {
                      // The doubled braces matter: nlohmann::json reads a list of pairs that begin
                      // with a string as an object, here {"size": 0}. With single braces it would
                      // be an array, and the case would test the wrong fault.
                      d["waves"] = {{"size", 0}};
                  },
                  "the map: waves.size is 0, it must be at least 1"},
        BrokenMap{"NoWaitBetweenWaves",
                  [](json& d) {
                      // Zero is the edge of this rule: a wait must be greater than 0, so 0 itself
                      // is refused. No size is given, which keeps the wave size rule out of this
                      // case.
                      d["waves"] = {{"wait", 0}};
                  },
                  "the map: waves.wait must be positive"},
        BrokenMap{"NoCamera", [](json& d) { d.erase("camera"); }, "the map has no camera"}),
    [](const testing::TestParamInfo<BrokenMap>& param) { return std::string(param.param.what); });

}  // namespace
