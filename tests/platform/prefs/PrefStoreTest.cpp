/*
 * Checks that a preference store keeps typed values under string keys, saves them to an SQLite
 * file at a commit, and copes with a killed process, a full disk and files it cannot use. The
 * fixture gives a test its own temporary folder and an open store, and Reopen closes that store
 * before opening the file again, so what is read afterwards has come from disk. Tests that need
 * another disk or another file beneath the store close it first, set up that state, and then open
 * it. Files the store turns down are found again by the name prefix in BrokenFiles.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/SmallDisk.h"
#include "platform/prefs/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Everything the store holds, in the order ForEach gives it.
std::vector<PrefRow> Contents(const PrefStore& store) {
    std::vector<PrefRow> rows;
    store.ForEach([&](const std::string& key, const PrefValue& value) { rows.emplace_back(key, value); });
    return rows;
}

// Picks the setter by the type the variant holds right now. std::get_if gives null for the other
// types, so one call stores the value under its own type, without conversion.
void Store(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (const int* integer = std::get_if<int>(&value)) store.SetInt(key, *integer);
    if (const float* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Equal down to the bits, so that NaN equals NaN and -0 differs from 0.
bool SameBits(const PrefValue& a, const PrefValue& b) {
    // Two floats need the bit comparison because by == NaN differs from itself and -0.0f equals
    // 0.0f. Other pairs go to the variant's ==, which is false as soon as the held types differ.
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
        return std::bit_cast<uint32_t>(std::get<float>(a)) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Matches on the start of the name, since what follows the prefix varies. The directory gives its
// entries in no fixed order, so a caller that compares lists has to sort them.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.broken-")) files.push_back(entry.path());
    }
    return files;
}

class PrefStoreTest : public ::testing::Test {
protected:
    // Declared before the store on purpose of lifetime: members are built in this order, so Open
    // finds the folder ready, and destroyed in reverse, so the store closes its file before the
    // folder object goes.
    TempDir dir;
    std::unique_ptr<PrefStore> store = Open();

    std::unique_ptr<PrefStore> Open() const { return std::make_unique<PrefStore>(dir.path()); }
    // Closes the store, as the end of the program does, and opens its file again.
    void Reopen() {
        // Without this the old store would still have the file open while the new one is built,
        // because the right side of the assignment runs before the old pointer is released.
        store.reset();
        store = Open();
    }
    fs::path file() const { return dir.path() / "prefs.sqlite"; }
};

TEST_F(PrefStoreTest, EveryKindOfValueSurvivesAReopen) {
    // The edges of each type: both ends of int, a negative zero, the smallest denormal, infinity
    // and NaN, an empty text, text outside ASCII, a nul in the middle, and one long value.
    const std::vector<PrefValue> values = {
        0,
        -1,
        std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(),
        0.5f,
        -0.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        ""s,
        "héllo wörld ✓"s,
        "nul\0inside"s,
        std::string(100000, 'x'),
    };
    for (size_t i = 0; i < values.size(); ++i) Store(*store, "key" + std::to_string(i), values[i]);
    store->Commit();
    Reopen();

    ASSERT_TRUE(store->persistent());
    const std::vector<PrefRow> rows = Contents(*store);
    ASSERT_EQ(rows.size(), values.size());
    // Rows come in key order, not in the order of insertion: key10 sorts before key2. The values
    // are therefore looked up by key and not by position.
    std::map<std::string, PrefValue> byKey(rows.begin(), rows.end());
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        // Checked first because operator[] would quietly add a missing key with the variant's
        // default value, the int 0, which is also what key0 should hold.
        ASSERT_TRUE(byKey.count(key)) << key;
        EXPECT_TRUE(SameBits(byKey[key], values[i])) << key;
    }
}

TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefault) {
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "seven");
    // The first pass reads what was just set, then commits and reopens at its end, so the second
    // pass puts the same questions to values loaded from the file.
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopen" : "in memory");
        EXPECT_EQ(store->GetInt("int", -1), 7);
        // The defaults differ from anything a conversion would give: had the int 7 been turned
        // into a float, this would read 7.0 and not -1.5.
        EXPECT_EQ(store->GetFloat("int", -1.5f), -1.5f);
        EXPECT_EQ(store->GetString("int", "none"), "none");
        EXPECT_EQ(store->GetInt("float", -1), -1);
        EXPECT_EQ(store->GetFloat("float", -1.5f), 2.5f);
        EXPECT_EQ(store->GetString("float", "none"), "none");
        EXPECT_EQ(store->GetInt("text", -1), -1);
        EXPECT_EQ(store->GetFloat("text", -1.5f), -1.5f);
        EXPECT_EQ(store->GetString("text", "none"), "seven");
        EXPECT_EQ(store->GetInt("missing", -1), -1);
        EXPECT_FALSE(store->HasKey("missing"));
        EXPECT_TRUE(store->HasKey("int") && store->HasKey("float") && store->HasKey("text"));
        store->Commit();
        Reopen();
    }
}

TEST_F(PrefStoreTest, TheLatestValueOfAFrameIsTheOneSaved) {
    store->SetFloat("zero", 0.0f);
    store->SetInt("kind", 1);
    store->Commit();
    store->SetFloat("zero", -0.0f);    // equal to 0 by ==, but not the same value
    store->SetString("kind", "text");  // another type under the same key
    store->SetInt("gone", 1);
    store->DeleteKey("gone");  // set and deleted within one frame
    store->DeleteKey("back");
    store->SetInt("back", 2);  // deleted and set again
    store->Commit();
    Reopen();

    // The default 1.0f has no sign bit, so a lost key fails here just as a saved +0 would.
    EXPECT_TRUE(std::signbit(store->GetFloat("zero", 1.0f)));
    EXPECT_EQ(store->GetString("kind", ""), "text");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("back", 0), 2);
}

TEST_F(PrefStoreTest, DeletionsSurviveAReopen) {
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->Commit();
    store->DeleteKey("b");
    store->Commit();
    Reopen();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));

    store->DeleteAll();
    // The order matters: the deletion covers the keys set before it and must not swallow this one
    // when both are saved by the same commit.
    store->SetInt("after", 3);  // written in the same frame as the DeleteAll
    EXPECT_FALSE(store->HasKey("a"));
    store->Commit();
    Reopen();
    // One row in all shows that "a" and "c" are gone from the file too, and not merely hidden
    // until the reopen.
    ASSERT_EQ(Contents(*store).size(), 1u);
    EXPECT_EQ(store->GetInt("after", 0), 3);
}

TEST_F(PrefStoreTest, AKeyGoneAndBackReadsItsNewValue) {
    // A key deleted and committed leaves the store for good; set again, it is a new entry that
    // every read must find, in the same frame and after the next commit.
    store->SetInt("step", 1);
    store->Commit();
    // From here each step reads the key in a different state: marked for deletion, deleted by a
    // commit, set anew, swept away by DeleteAll, and set again with another type. A lookup that
    // still led to the earlier entry would give an old value or the default.
    store->DeleteKey("step");
    EXPECT_EQ(store->GetInt("step", -1), -1) << "deleted, not yet committed";
    store->Commit();
    EXPECT_FALSE(store->HasKey("step")) << "deleted and committed";
    store->SetInt("step", 2);
    EXPECT_EQ(store->GetInt("step", -1), 2) << "set again";
    store->DeleteAll();
    EXPECT_EQ(store->GetInt("step", -1), -1) << "all deleted";
    store->SetString("step", "three");
    store->Commit();
    EXPECT_EQ(store->GetString("step", ""), "three") << "set again after all were deleted";
    Reopen();
    EXPECT_EQ(store->GetString("step", ""), "three") << "reopened";
    // This time the entry being replaced came from the file, not from a setter, and its type
    // changes from string to int.
    store->SetInt("step", 4);
    EXPECT_EQ(store->GetInt("step", -1), 4) << "a loaded key replaced";
}

TEST_F(PrefStoreTest, TheStampMovesWithEveryChangedValueAndOnlyThen) {
    // Readers keep what they read while the stamp stays: a change it misses leaves a stale value
    // on screen, a stamp that moves for nothing costs them a look-up every frame.
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> act;
        bool moves;
    };
    // What counts as a change is finer than ==: the same number under another type moves the
    // stamp, and so does -0 over 0. Writing NaN over NaN is expected to move it as well, while 0
    // over 0 is not. Deleting a key that isn't there, committing and reading leave it alone.
    const std::vector<Case> cases{
        {"a new key", [](PrefStore& s) { s.SetInt("fresh", 1); }, true},
        {"the same int again", [](PrefStore& s) { s.SetInt("step", 3); }, false},
        {"another int", [](PrefStore& s) { s.SetInt("step", 4); }, true},
        {"the same number as a float", [](PrefStore& s) { s.SetFloat("step", 3.0f); }, true},
        {"the same float again", [](PrefStore& s) { s.SetFloat("speed", 0.0f); }, false},
        {"-0 over 0", [](PrefStore& s) { s.SetFloat("speed", -0.0f); }, true},
        {"NaN over NaN", [](PrefStore& s) { s.SetFloat("odd", std::numeric_limits<float>::quiet_NaN()); }, true},
        {"the same text again", [](PrefStore& s) { s.SetString("name", "Ada"); }, false},
        {"a held key deleted", [](PrefStore& s) { s.DeleteKey("step"); }, true},
        {"a missing key deleted", [](PrefStore& s) { s.DeleteKey("never"); }, false},
        {"every key removed", [](PrefStore& s) { s.DeleteAll(); }, true},
        {"a commit", [](PrefStore& s) { s.Commit(); }, false},
        {"reads", [](PrefStore& s) { (void)(s.GetInt("step", 0) + s.HasKey("name") + s.GetString("name", "").size()); },
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from its own store, so "step" is 3 again even after a case that changed
        // or deleted it.
        PrefStore fresh{fs::path()};
        fresh.SetInt("step", 3);
        fresh.SetFloat("speed", 0.0f);
        fresh.SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
        fresh.SetString("name", "Ada");
        // Commits the setup before the stamp is taken, so the "a commit" case has no changes of
        // its own left to save.
        fresh.Commit();
        const uint64_t before = fresh.version();
        c.act(fresh);
        // Asks only whether the stamp differs, not by how much or in which direction.
        EXPECT_EQ(fresh.version() != before, c.moves) << c.name;
    }
}

// Compares the stamps at three moments because a separate counter in each store could pass one
// check by luck. With starts of 0 and 1 the first check would hold, but one change in the lower
// store would make both 1.
TEST_F(PrefStoreTest, TwoStoresNeverShowTheSameStamp) {
    // A reader that meets another store (a new engine) must not take its stamp for the old one's.
    PrefStore other{fs::path()};
    EXPECT_NE(other.version(), store->version());
    store->SetInt("step", 1);
    EXPECT_NE(other.version(), store->version()) << "after a change in the first";
    other.SetInt("step", 1);
    EXPECT_NE(other.version(), store->version()) << "after the same change in the second";
}

TEST_F(PrefStoreTest, ForEachGoesInKeyOrderAndSkipsDeletedKeys) {
    // "Beta" comes first in the expected order because keys compare by their bytes and capital B
    // (66) lies below small a (97). The deletion of "mid" is not committed, yet the walk must
    // already leave it out.
    for (const char* key : {"zeta", "alpha", "Beta", "mid"}) store->SetInt(key, 1);
    store->DeleteKey("mid");
    std::vector<std::string> keys;
    for (const auto& [key, value] : Contents(*store)) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Beta", "alpha", "zeta"}));
}

TEST_F(PrefStoreTest, KeysAreStoredVerbatim) {
    // Quotes and SQL text would break a statement put together from strings, and the last key
    // looks like format and parameter marks. The s suffix on the nul key matters: a plain literal
    // would end at the nul and store just "nul".
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "semi;colon", "x'); DROP TABLE prefs; --", "", "ключ", "nul\0key"s, "%s %d ?1",
    };
    // Each key gets its own index as value, so two keys that fell together would show up as a
    // wrong number as well as a missing row.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    store->Commit();
    Reopen();

    EXPECT_TRUE(BrokenFiles(dir.path()).empty());
    ASSERT_EQ(Contents(*store).size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
}

TEST_F(PrefStoreTest, ACrashKeepsExactlyWhatWasCommitted) {
    store.reset();  // the child opens its own connection; none may cross the fork
    // The child plays the killed process while the parent waits and then looks at the file it
    // left. A failed fork gives -1 and stops the test before either role begins.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore crashing(dir.path());
        crashing.SetInt("committed", 1);
        crashing.SetString("deletedLater", "x");
        crashing.Commit();
        crashing.SetInt("committed", 2);
        crashing.SetInt("pending", 3);
        crashing.DeleteKey("deletedLater");
        // It also keeps the child from returning into the test runner, where it would go on as a
        // second copy of the parent.
        _exit(0);  // no destructor, no commit: as if the process died here
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed on the way would leave a file that proves nothing, so its exit has to
    // be clean before the contents count.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    store = Open();
    ASSERT_TRUE(store->persistent());
    // The state at the commit: "committed" is 1 and not 2, "pending" never appears, and
    // "deletedLater" is still there. The rows stand in key order, as ForEach gives them.
    const std::vector<PrefRow> expected = {{"committed", 1}, {"deletedLater", "x"s}};
    EXPECT_EQ(Contents(*store), expected);
    EXPECT_TRUE(BrokenFiles(dir.path()).empty());
}

TEST_F(PrefStoreTest, AFailedCommitIsRetriedByTheNextOne) {
    // The store has to be opened after the disk is in place, since an SQLite connection keeps the
    // file system it was opened with.
    store.reset();
    SmallDisk disk(1 << 20);
    store = Open();
    store->SetInt("early", 1);
    store->Commit();

    // A value the store has no room for: the disk is full.
    disk.SetRoom(0);
    store->SetString("late", std::string(64 * 1024, 'x'));
    {
        LogCapture log;
        store->Commit();
        // The count is 1 because "early" was saved by the commit before; only "late" is still
        // waiting.
        EXPECT_NE(log.text().find("could not save 1 change(s) (late)"), std::string::npos) << log.text();
    }
    // SQLite's own text for SQLITE_FULL, the code SmallDisk returns for a write that needs more
    // room.
    EXPECT_EQ(store->saveError(), "database or disk is full");
    // The failed save must not cost the running game its value: it still reads in full from the
    // open store.
    EXPECT_EQ(store->GetString("late", "").size(), 64u * 1024u);

    disk.SetRoom(1 << 20);
    // Nothing is set between the two commits, so "late" can reach the file only if the store
    // remembered it as unsaved.
    store->Commit();
    EXPECT_EQ(store->saveError(), "");
    Reopen();
    EXPECT_EQ(store->GetInt("early", 0), 1);
    EXPECT_EQ(store->GetString("late", "").size(), 64u * 1024u);
}

// A game on a nearly full disk changes the same keys frame after frame: the store's log must
// reuse the room it holds instead of growing until the disk is full.
TEST_F(PrefStoreTest, ANearlyFullDiskStillTakesEveryCommit) {
    store.reset();
    // 65,536 bytes for 3000 commits leaves fewer than 22 bytes of growth for each, while a commit
    // changes 20 keys. A log that only grew would run out long before the end.
    constexpr sqlite3_int64 kRoom = 64 * 1024;
    SmallDisk disk(kRoom);
    store = Open();
    constexpr int kFrames = 3000;
    int failed = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        for (int key = 0; key < 20; ++key) store->SetInt("key" + std::to_string(key), frame);
        store->Commit();
        // Adds 1 for a frame whose commit left an error, so the check after the loop reports how
        // many failed and not just the first.
        failed += !store->saveError().empty();
    }
    EXPECT_EQ(failed, 0) << "commits that did not land with " << kRoom << " bytes free";
    Reopen();
    EXPECT_EQ(store->GetInt("key19", 0), kFrames);
}

TEST_F(PrefStoreTest, AnUnusableFolderKeepsThePrefsInMemory) {
    // A plain file stands where the parent folder should be, so the folder "data" cannot be made
    // beneath it, whatever rights the test runs with.
    const fs::path notAFolder = dir.Write("file", "x");
    LogCapture log;
    PrefStore memoryOnly(notAFolder / "data");
    EXPECT_FALSE(memoryOnly.persistent());
    EXPECT_NE(log.text().find((notAFolder / "data").string()), std::string::npos) << log.text();
    memoryOnly.SetInt("k", 4);
    // Committing with no file to write to must leave the value readable.
    memoryOnly.Commit();
    EXPECT_EQ(memoryOnly.GetInt("k", 0), 4);
}

// A store file of ours with one key, closed cleanly.
std::string OurStoreBytes(const TempDir& dir) {
    // A folder of its own keeps this store's files out of the one BrokenFiles searches, which does
    // not look into subfolders.
    const fs::path sub = dir.path() / "source";
    {
        PrefStore source(sub);
        // 200 values of 100 characters come to 20,000, so a file that holds them reaches well past
        // the first 4096 bytes, which DamagedStoreBytes leaves as they are.
        for (int i = 0; i < 200; ++i) source.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    return TempDir::Read(sub / "prefs.sqlite");
}

// Builds a sound SQLite database with somebody else's table in it, so that only the schema can
// tell the store it isn't its own. It is closed before its bytes are read.
std::string ForeignSqliteBytes(const TempDir& dir) {
    const fs::path foreign = dir.path() / "foreign.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(foreign.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ann');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return TempDir::Read(foreign);
}

// One kind of unusable file. The bytes are made when the test runs, not when the cases are listed,
// because building some of them needs the test's temporary folder.
struct BrokenCase {
    const char* name;
    std::string (*bytes)(const TempDir& dir);
};

// GoogleTest finds this through the argument's type and shows the case by name; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenPrefFileTest : public PrefStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPrefFileTest, IsMovedAsideAndPlayStartsFresh) {
    // The fixture has already opened a store on this very path, so it must be closed before the
    // file is replaced.
    store.reset();
    const std::string original = GetParam().bytes(dir);
    ASSERT_FALSE(original.empty());
    dir.Write("prefs.sqlite", original);
    {
        LogCapture log;
        store = Open();
        const std::vector<fs::path> broken = BrokenFiles(dir.path());
        ASSERT_EQ(broken.size(), 1u);
        // The file must be moved whole: its bytes are compared with those written, not just its
        // presence.
        EXPECT_EQ(TempDir::Read(broken[0]), original);
        // One line names both the file and where it went.
        const std::string text = log.text();
        const size_t line = text.find(broken[0].string());
        ASSERT_NE(line, std::string::npos) << text;
        const size_t lineStart = text.rfind('\n', line) == std::string::npos ? 0 : text.rfind('\n', line);
        // Only the part of the line ahead of the broken file's path is searched. That path begins
        // with the store's own path, ".../prefs.sqlite" being the start of
        // ".../prefs.sqlite.broken-...", so a search of the whole line would succeed even if the
        // original were never named.
        EXPECT_NE(text.substr(lineStart, line - lineStart).find(file().string()), std::string::npos) << text;
    }
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(Contents(*store).empty());
    store->SetInt("fresh", 1);
    store->Commit();
    Reopen();
    EXPECT_EQ(store->GetInt("fresh", 0), 1);
    // Still one: the fresh store that took the place of the broken file was accepted on reopening
    // and not moved aside in turn.
    EXPECT_EQ(BrokenFiles(dir.path()).size(), 1u);
}

TEST_P(BrokenPrefFileTest, NeverOverwritesAnEarlierBrokenFile) {
    store.reset();
    const std::string original = GetParam().bytes(dir);
    // Twice within (most likely) the same second: the second needs a name of its own.
    for (int round = 0; round < 2; ++round) {
        // The first round writes the bytes as they are and the second adds one space, so the two
        // broken files can be told apart by content. It also replaces the fresh store that the
        // first round left at this path.
        dir.Write("prefs.sqlite", original + std::string(static_cast<size_t>(round), ' '));
        // The returned pointer is dropped at once, so the store is closed again before the next
        // round writes the file.
        Open();
    }
    std::vector<std::string> contents;
    for (const fs::path& broken : BrokenFiles(dir.path())) contents.push_back(TempDir::Read(broken));
    // Sorting removes the directory's arbitrary order. The original is a prefix of the version
    // with the space and therefore comes first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{original, original + " "}));
}

// The damaged store keeps its header but loses its table pages.
std::string DamagedStoreBytes(const TempDir& dir) {
    std::string bytes = OurStoreBytes(dir);
    // SQLite's file header is the first 100 bytes, so the file still passes for a database at
    // first sight and the damage shows only further in. A file of 4096 bytes or fewer would come
    // back unchanged.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\x5a';
    return bytes;
}

std::string GarbageBytes(const TempDir&) { return "this is not a database, just some text\n"; }

// Runs both tests above on each case, and the last argument puts the case's name in the test's
// name instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenPrefFileTest,
                         ::testing::Values(BrokenCase{"Garbage", GarbageBytes},
                                           BrokenCase{"ForeignSchema", ForeignSqliteBytes},
                                           BrokenCase{"Damaged", DamagedStoreBytes}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
