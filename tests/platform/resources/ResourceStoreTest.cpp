/*
 * Checks loading of text assets by path from a folder on disk: which names resolve, which are
 * refused, how long loaded assets are shared, and how folders are listed. The fixture writes a
 * small tree and points a store at its assets folder. Single loads and listings draw on the same
 * cache, and the last test reaches an engine's assets through the static facade.
 */
#include <gtest/gtest.h>

#include <spdlog/fmt/fmt.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Resources.h"

namespace {

// assets/ under a temp folder, with a secret beside it that no path may reach.
class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("secret.txt", "secret");
        dir.Write("assets/top.txt", "top");
        dir.Write("assets/Maps/default.json", "{\"worlds\": 8}");
        dir.Write("assets/Maps/notes.txt", "notes");
        dir.Write("assets/Maps/both.json", "json wins");
        dir.Write("assets/Maps/both.txt", "txt loses");
        dir.Write("assets/Maps/readme.md", "not a text asset");
        dir.Write("assets/Maps/Sub/deep.json", "deep");
    }

    // Declared before store, whose initialiser uses its path. Both are built before SetUp writes
    // the files, so the store has to look at the disk when asked, not when constructed.
    TempDir dir;
    ResourceStore store{dir.path() / "assets"};
};

TEST_F(ResourceStoreTest, FindsTextByPathWithoutExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* text;
    };
    // The path keeps its folders while the name is only the last part, so Maps/Sub/deep is named
    // deep. Where both.json and both.txt share a path, the .json file is the one loaded.
    const Case cases[] = {
        {"top", "top", "top"},
        {"Maps/default", "default", "{\"worlds\": 8}"},
        {"Maps/notes", "notes", "notes"},
        {"Maps/both", "both", "json wins"},
        {"Maps/Sub/deep", "deep", "deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto asset = store.LoadText(c.path);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->path, c.path);
        EXPECT_EQ(asset->name, c.name);
        EXPECT_EQ(asset->text, c.text);
    }
}

TEST_F(ResourceStoreTest, MissingAndRefusedPathsGiveNullAndSaySo) {
    const char* paths[] = {
        "maps/default",       // case matters
        "Maps/default.json",  // the extension is not part of the path
        "Maps/readme",        // not a text extension
        "Maps",               // a folder
        "",
        "/etc/passwd",
        "../secret",
        "Maps/../../secret",
        "Maps/..",
        "..",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // A fresh capture for each path, so a match can only come from this load.
        LogCapture log;
        EXPECT_EQ(store.LoadText(path), nullptr);
        // The quotes are part of the search, which makes it meaningful for the empty path too: it
        // looks for ''.
        EXPECT_NE(log.text().find(fmt::format("'{}'", path)), std::string::npos) << log.text();
    }
}

TEST_F(ResourceStoreTest, CachesUntilNobodyHoldsTheAsset) {
    const auto held = store.LoadText("Maps/default");
    // Only a weak reference is kept, so if top is still alive below, the store's cache is what
    // owns it.
    std::weak_ptr<const TextAsset> dropped = store.LoadText("top");
    EXPECT_EQ(store.LoadText("Maps/default"), held);
    EXPECT_FALSE(dropped.expired());

    // Both files change while their assets are cached; which of the new texts shows up tells which
    // asset was dropped.
    dir.Write("assets/top.txt", "new top");
    dir.Write("assets/Maps/default.json", "{}");
    store.UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(store.LoadText("top")->text, "new top");
    // Still held here, so the unload keeps it, and it goes on serving the old text although the
    // file now reads {}.
    EXPECT_EQ(store.LoadText("Maps/default"), held);
    EXPECT_EQ(held->text, "{\"worlds\": 8}");
}

TEST_F(ResourceStoreTest, LoadAllTextListsOneFolderSortedByPath) {
    std::vector<std::string> paths;
    for (const auto& asset : store.LoadAllText("Maps")) paths.push_back(asset->path);
    // both appears once despite its two files, readme.md is left out, and Sub is not entered.
    EXPECT_EQ(paths, (std::vector<std::string>{"Maps/both", "Maps/default", "Maps/notes"}));
    // Compares pointers: a listing and a single load give the same asset object.
    EXPECT_EQ(store.LoadAllText("Maps")[0], store.LoadText("Maps/both"));

    std::vector<std::string> top;
    // An empty folder name means the assets root here, while LoadText refuses an empty path.
    for (const auto& asset : store.LoadAllText("")) top.push_back(asset->path);
    EXPECT_EQ(top, std::vector<std::string>{"top"});
}

TEST_F(ResourceStoreTest, LoadAllTextOfAMissingOrRefusedFolderIsEmpty) {
    for (const char* folder : {"Missing", "..", "Maps/../..", "/tmp"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(store.LoadAllText(folder).empty());
    }
}

TEST_F(ResourceStoreTest, TheFacadeReadsTheEngineAssets) {
    EngineConfig config;
    config.assetsDir = dir.path() / "assets";
    // The facade takes no store argument, so the engine with this assets folder has to exist
    // before the calls below.
    Engine engine(config);
    const auto asset = Resources::LoadText("Maps/default");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Resources::LoadAllText("Maps").size(), 3u);
    std::weak_ptr<const TextAsset> weak = asset;
    Resources::UnloadUnusedAssets();
    // asset still holds a reference, so the unload must not drop it.
    EXPECT_FALSE(weak.expired());
}

}  // namespace
