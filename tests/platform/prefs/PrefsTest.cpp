/*
 * Tests the static Prefs calls through a running Engine: the defaults of the short getters, and
 * the moments at which changes reach the file. A temporary PrefStore on the same folder acts as an
 * outside reader, so it shows what is on disk and not what is in memory.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"

namespace {

TEST(Prefs, ReadsWithoutADefaultGiveZeroAndEmpty) {
    Engine engine;
    Prefs::SetString("int?", "no");
    EXPECT_EQ(Prefs::GetInt("int?"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

TEST(Prefs, TheEndOfEveryFrameCommits) {
    TempDir dir;
    EngineConfig config;
    config.dataDir = dir.path();
    Engine engine(config);
    Prefs::SetInt("gems", 12);
    engine.Frame(0.02);
    // A second store on the same file sees only what has been committed.
    EXPECT_EQ(PrefStore(dir.path()).GetInt("gems", 0), 12);

    Prefs::SetInt("gems", 13);
    EXPECT_EQ(PrefStore(dir.path()).GetInt("gems", 0), 12);
    Prefs::Save();
    EXPECT_EQ(PrefStore(dir.path()).GetInt("gems", 0), 13);

    Prefs::DeleteAll();
    // No frame runs after DeleteAll, so it is the pause that has to commit it.
    engine.Pause(true);
    EXPECT_FALSE(PrefStore(dir.path()).HasKey("gems"));
}

}  // namespace
