/*
 * Checks the reasons given for saving being off by opening a PrefStore on each kind of folder and
 * passing the store and its path to UnsavedNotice::Reasons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TempDataDir.h"
#include "app/UnsavedNotice.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The banner names every reason why nothing is saved, and none while saving works.
TEST(UnsavedNotice, NamesEveryReasonSavingIsOff) {
    TempDataDir dir;
    // A regular file here makes the third case fail reliably: no folder can be created below it.
    std::ofstream(dir.path() / "file") << "x";
    struct Case {
        const char* name;
        fs::path dataDir;  // empty: none was found
        const char* expected;
    };
    const Case cases[] = {
        {"a store that saves", dir.path() / "data", ""},
        {"no data folder", "", "neither XDG_DATA_HOME nor HOME is set"},
        {"a folder that cannot be made", dir.path() / "file" / "data", "cannot create the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore store(c.dataDir);
        const std::string reasons = UnsavedNotice::Reasons(store, c.dataDir);
        // The empty case needs exact comparison, because find("") succeeds at position 0 of any
        // string and would accept any reason.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(reasons, "");
        } else {
            EXPECT_NE(reasons.find(c.expected), std::string::npos) << reasons;
        }
    }
}

}  // namespace
