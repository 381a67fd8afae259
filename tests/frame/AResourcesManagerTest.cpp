/*
 * Checks the resource loader against a small assets folder written afresh for each test. SetUp
 * writes the files first, then launches the frame on that folder and adds the loader to a new
 * object, so every test starts with a running loader. The tests then cover numbered series, JSON
 * reading and the delayed unload.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "frame/ResourcesManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/TempDir.h"

namespace {

using Orvane::ResourcesManager;

class ResourceLoading : public testing::Test {
protected:
    void SetUp() override {
        assets.Write("Levels/Level0.json", "{\"n\": 0}");
        assets.Write("Levels/Level1.json", "{\"n\": 1}");
        assets.Write("Levels/Level3.json", "{\"n\": 3}");
        // Cut off after the colon, so the file is found but cannot be parsed.
        assets.Write("Levels/bad.json", "{\"n\": ");
        launch = std::make_unique<FrameLaunch>(
            FrameLaunch::Setup{.assetsDir = assets.path(), .beforeStart = [](Orvane::Playkit::OVManager& frame) {
                                   // The log line that the series test looks for belongs to this
                                   // log category.
                                   frame.ovConfig.activeLogs = Orvane::Playkit::PKResourceLoad;
                               }});
        loader = CreateObject("Loader")->AddComponent<ResourcesManager>();
    }

    // Declared before launch and so destroyed after it: the folder outlives the frame that reads
    // from it.
    TempDir assets;
    std::unique_ptr<FrameLaunch> launch;
    ResourcesManager* loader = nullptr;
};

TEST_F(ResourceLoading, NumberedResourcesStopAtTheFirstGap) {
    LogCapture log;
    const auto levels = loader->LoadIterator<TextAsset>("Levels/Level", 0);
    ASSERT_EQ(levels.size(), 2u) << "Level2 is missing, so Level3 is not reached";
    EXPECT_EQ(levels[1]->name, "Level1");
    EXPECT_NE(log.text().find("[Playkit - Ressource Loader] [Levels/Level] : 2 TextAsset load !"), std::string::npos)
        << log.text();
}

TEST_F(ResourceLoading, JsonThatIsMissingOrBrokenIsNone) {
    LogCapture log;
    using Counts = std::map<std::string, int>;
    const std::optional<Counts> level = loader->LoadJson<Counts>("Levels/Level3");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->at("n"), 3);
    EXPECT_FALSE(loader->LoadJson<Counts>("Levels/Level9"));
    EXPECT_FALSE(loader->LoadJson<Counts>("Levels/bad"));
    EXPECT_NE(log.text().find("[JSON]: Levels/Level9 not found !"), std::string::npos);
}

TEST_F(ResourceLoading, AnUnloadWaitsForTheLoadersNextFrame) {
    // A weak pointer does not keep the text alive, so its expiry shows when the loader lets go.
    const std::weak_ptr<const TextAsset> level = loader->Load<TextAsset>("Levels/Level0");
    loader->UnloadUnusedAssets();
    EXPECT_FALSE(level.expired()) << "still cached this frame";
    launch->Run(0.05);
    EXPECT_TRUE(level.expired()) << "unloaded at the loader's next frame";
}

}  // namespace
