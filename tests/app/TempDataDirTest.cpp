// Temporary stores: a run killed before it could remove its folder leaves it to the next run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

// A folder as a run with process id `owner` would have left it.
fs::path LeftBy(pid_t owner, const char* name) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::create_directories(folder);
    std::ofstream(folder / "owner") << owner << '\n';
    std::ofstream(folder / "prefs.sqlite") << "x";
    return folder;
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(TempDataDir, RemovesFoldersOfEndedRunsAndKeepsLiveOnes) {
    const fs::path killed = LeftBy(EndedProcess(), "holdout-run-killed");
    const fs::path live = LeftBy(getpid(), "holdout-run-livetest");
    {
        TempDataDir next;
        ASSERT_FALSE(next.path().empty());
        EXPECT_TRUE(fs::exists(next.path() / "owner"));
    }
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(live));
    fs::remove_all(live);
}

}  // namespace
