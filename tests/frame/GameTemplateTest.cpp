// The game template on five fixture maps: states, menus and the map of each level.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "content/TemplateDemoScene.h"
#include "frame/AMenu.h"
#include "frame/AnalyticsManager.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/OVManager.h"
#include "frame/ResourcesManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/random/Random.h"
#include "platform/ui/Button.h"

namespace {

using namespace Orvane;
using Orvane::Playkit::OVManager;

// Map0 to Map4 exist, so levels 1 to 5 each have a map of their own: level n shows map n - 1.
constexpr int kMaps = 5;

// Builds the template anew for each test from fixture maps, a game object with three components,
// and four menus. The raw pointers are null until Launch has run, so a test calls Launch before it
// touches anything else; the objects they point to belong to the running scene.
class GameTemplate : public testing::Test {
protected:
    void Launch(int storedLevel = 1) {
        for (int i = 0; i < kMaps; ++i) {
            // The single block carries the number of its map in its name, which is how MapShown
            // can tell the maps apart: map 3 holds "Block3".
            assets.Write(
                "Maps/Map" + std::to_string(i) + ".json",
                R"({"blocks": [{"name": "Block)" + std::to_string(i) +
                    R"(", "shape": "Box", "position": [0, 0, 0], "scale": [1, 1, 1], "colour": [1, 1, 1, 1]}]})");
        }
        assets.Write("I18n/EN.json", "{}");
        // The level is written to Prefs before the frame loads, so the first map is already chosen
        // from it. It is captured by value because the callback outlives the expression that
        // creates it.
        launch = std::make_unique<FrameLaunch>(FrameLaunch::Setup{
            .assetsDir = assets.path(), .beforeLoad = [storedLevel] { Prefs::SetInt("LEVEL1", storedLevel); }});
        GameObject* root = CreateObject("Game");
        data = root->AddComponent<DataManager>();
        loader = root->AddComponent<ResourcesManager>();
        loader->numberMaps = kMaps;
        // Leaves maps 0 and 1 out of the random draw past the last map, so of five maps only 2, 3
        // and 4 can be drawn.
        loader->ignoreFirstMapRandom = 2;
        loader->templateBuilder = TemplateDemoScene::BuildMapTemplate;
        game = root->AddComponent<Game>();
        home = Menu<MenuHome>("Home");
        home->bPlay = CreateObject("Play", &home->gameObject())->AddComponent<Button>();
        game->menuHome = home;
        game->menuGame = Menu<MenuGame>("Play");
        game->menuGame->bBack = CreateObject("Back", &game->menuGame->gameObject())->AddComponent<Button>();
        game->menuLose = Menu<MenuLose>("Lose");
        game->menuLose->bRetry = CreateObject("Retry", &game->menuLose->gameObject())->AddComponent<Button>();
        game->menuWin = Menu<MenuWin>("Win");
        game->menuWin->bNext = CreateObject("Next", &game->menuWin->gameObject())->AddComponent<Button>();
        // Added before the first run, so that the entry into Home at start is recorded as well;
        // StartsAtHomeWithTheFirstLevelsMap expects exactly that one entry.
        game->onStateChange.AddListener([this](States state) { changes.push_back(state); });
        launch->Run(0.05);
    }
    template <class M>
    M* Menu(const char* name) {
        return CreateObject(name)->AddComponent<M>();
    }
    // The name of the block of the loaded map: "Block3" for the map numbered 3.
    std::string MapShown() const {
        // Reads the first child of the map, which is enough since each fixture map has one block.
        // Without a loaded map the answer is "none", so a failed load shows up as a plain mismatch
        // instead of a crash.
        return game->map() ? game->map()->gameObject().GetChild(0)->name() : std::string("none");
    }
    // Calls the button's listeners directly, with no pointer input, then runs a short while so
    // that what the press started can settle before the test looks.
    void Press(const Ref<Button>& button) {
        button->onClick.Invoke();
        launch->Run(0.05);
    }

    // Declared before launch and so destroyed after it: the running frame has this directory as
    // its assets.
    TempDir assets;
    std::unique_ptr<FrameLaunch> launch;
    DataManager* data = nullptr;
    ResourcesManager* loader = nullptr;
    Game* game = nullptr;
    MenuHome* home = nullptr;
    std::vector<States> changes;
};

TEST_F(GameTemplate, StartsAtHomeWithTheFirstLevelsMap) {
    Launch();
    EXPECT_EQ(game->state(), States::Home);
    EXPECT_EQ(changes, std::vector<States>{States::Home});
    EXPECT_EQ(MapShown(), "Block0");
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_FALSE(game->menuGame->gameObject().activeSelf());
}

TEST_F(GameTemplate, SettingTheSameStateAgainChangesNothing) {
    Launch();
    Map* loaded = game->map();
    // A second entry into Home must neither notify the listeners nor load again. The pointer
    // comparison catches a reload of the same map, which the block's name could not reveal.
    game->state(States::Home);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(game->map(), loaded) << "the map is not reloaded";
}

TEST_F(GameTemplate, PlayWithoutAnInterstitialStartsTheStoredLevelAtOnce) {
    Launch(3);
    Press(home->bPlay);
    EXPECT_EQ(game->state(), States::Playing);
    EXPECT_TRUE(game->menuGame->gameObject().activeSelf());
    const auto& games = OVManager::instance->analyticsManager->games;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].level, 3);
}

// Follows the stored level through both endings. Level 3 shows Block2; a loss leaves the level at
// 3, so Block2 comes back; a win raises it to 4, so Block3 follows.
TEST_F(GameTemplate, ALostLevelReplaysItsMapAndAWonOneMovesOn) {
    Launch(3);
    EXPECT_EQ(MapShown(), "Block2");
    Press(home->bPlay);
    Game::Lose();
    EXPECT_EQ(game->state(), States::Lose);
    launch->Run(0.05);  // the menu shows; its button answers from its first frame on
    Press(game->menuLose->bRetry);
    EXPECT_EQ(game->state(), States::Home);
    EXPECT_EQ(MapShown(), "Block2");
    EXPECT_EQ(data->GetLevel(), 3);

    Press(home->bPlay);
    Game::Win();
    // The level rises in Win itself, before Next is pressed; the press then brings the map that
    // belongs to it.
    EXPECT_EQ(data->GetLevel(), 4);
    launch->Run(0.05);
    Press(game->menuWin->bNext);
    EXPECT_EQ(MapShown(), "Block3");
    EXPECT_EQ(OVManager::instance->analyticsManager->nb_lose, 1);
    EXPECT_EQ(OVManager::instance->analyticsManager->nb_win, 1);
}

// Win and Lose count only while playing. At Home a stray call must leave both the state and the
// stored level as they were.
TEST_F(GameTemplate, EndingALevelOutsidePlayDoesNothing) {
    Launch(2);
    Game::Win();
    Game::Lose();
    EXPECT_EQ(game->state(), States::Home);
    EXPECT_EQ(data->GetLevel(), 2);
}

TEST_F(GameTemplate, BackKeepsTheMap) {
    Launch(2);
    Press(home->bPlay);
    Press(game->menuGame->bBack);
    EXPECT_EQ(game->state(), States::Home);
    EXPECT_EQ(MapShown(), "Block1");
    EXPECT_TRUE(OVManager::instance->HasGameStarted) << "Back reports no finish";
}

struct MapCase {
    int level;
    int map;
};

// GoogleTest finds this overload by its argument's namespace and uses it to print the parameter in
// failure messages.
void PrintTo(const MapCase& c, std::ostream* os) { *os << "level " << c.level; }

class MapOfLevel : public GameTemplate, public testing::WithParamInterface<MapCase> {};

TEST_P(MapOfLevel, IsTheLevelsOwnWhileThereIsOne) {
    Launch(GetParam().level);
    EXPECT_EQ(MapShown(), "Block" + std::to_string(GetParam().map));
}

// The two ends of the range with own maps: level 1 takes map 0 and level 5 takes map 4, the last
// one.
INSTANTIATE_TEST_SUITE_P(Levels, MapOfLevel, testing::Values(MapCase{1, 0}, MapCase{5, 4}),
                         [](const testing::TestParamInfo<MapCase>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

TEST_F(GameTemplate, PastTheLastMapTheRestReplayAtRandomEquallyOften) {
    Launch(6);
    std::map<int, int> drawn;
    // Level 6 is the first without a map of its own. Counting in a map keyed by number also makes
    // drawn.size() the number of different maps drawn.
    for (int i = 0; i < 3000; ++i) ++drawn[loader->MapNumberFor(6)];
    ASSERT_EQ(drawn.size(), 3u) << "maps 2, 3 and 4 only";
    for (const auto& [map, count] : drawn) {
        EXPECT_GE(map, 2);
        // 3000 draws over three maps give 1000 each on average, with a standard deviation of about
        // 26, so a margin of 150 leaves chance hardly any room to fail an even draw.
        EXPECT_NEAR(count, 1000, 150) << "map " << map;
    }
}

TEST_F(GameTemplate, AMissingMapLoadsNothing) {
    Launch(1);
    // With seven maps announced, level 7 counts as having its own map, number 6, and is not drawn
    // at random. Launch wrote no Map6.json, so the load finds nothing and the map must end up
    // null.
    loader->numberMaps = 7;
    Prefs::SetInt("LEVEL1", 7);
    loader->ClearMapLast();
    game->Reset();
    EXPECT_EQ(game->map(), nullptr);
}

}  // namespace
