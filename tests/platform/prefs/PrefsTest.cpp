/*
 * Checks the static preference calls as a game uses them, above all which calls make changes
 * outlive a kill. AfterAKill runs an engine in a forked child that ends without cleaning up, then
 * the parent opens the same folder with a plain store and collects the ints it finds. The runs of
 * one test share a folder, so each continues from what the last one saved.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"

namespace {

TEST(Prefs, ReadsWithoutADefaultGiveZeroAndEmpty) {
    Engine engine;
    // The key exists but holds text, so reading it as an int falls back to 0 just as a missing key
    // does.
    Prefs::SetString("int?", "no");
    EXPECT_EQ(Prefs::GetInt("int?"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

// What the store holds after a game that did `play` and was then killed: only what it committed.
std::map<std::string, int> AfterAKill(const std::filesystem::path& dir, const std::function<void(Engine&)>& play) {
    const pid_t child = fork();
    if (child == 0) {
        EngineConfig config;
        config.dataDir = dir;
        Engine engine(config);
        play(engine);
        // Skips the destructors of the engine and its store, so a save made on shutdown cannot
        // hide a missing one.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::map<std::string, int> held;
    PrefStore(dir).ForEach([&](const std::string& key, const PrefValue& value) {
        if (const int* number = std::get_if<int>(&value)) held[key] = *number;
    });
    return held;
}

TEST(Prefs, TheEndOfEveryFrameCommits) {
    TempDir dir;
    using Held = std::map<std::string, int>;
    EXPECT_EQ(AfterAKill(dir.path(),
                         [](Engine& engine) {
                             Prefs::SetInt("gems", 12);
                             engine.Frame(0.02);
                             // Set after the frame ended and so never committed: the file keeps
                             // 12.
                             Prefs::SetInt("gems", 13);
                         }),
              (Held{{"gems", 12}}));
    EXPECT_EQ(AfterAKill(dir.path(),
                         [](Engine&) {
                             Prefs::SetInt("gems", 13);
                             Prefs::Save();
                         }),
              (Held{{"gems", 13}}));
    EXPECT_EQ(AfterAKill(dir.path(),
                         [](Engine& engine) {
                             // The file holds 13 from the run before, so an empty result means
                             // that pausing saved the deletion.
                             Prefs::DeleteAll();
                             engine.Pause(true);
                         }),
              Held{});
}

}  // namespace
