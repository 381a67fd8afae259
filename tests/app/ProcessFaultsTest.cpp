// The program under faults from outside: signals that end it mid-run, and a second game started on
// the same data directory, with the first still playing or killed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TempDataDir.h"
#include "platform/prefs/PrefStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const std::string kMap = std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the built game in the background, its standard error in `err`.
class Game {
public:
    Game(const std::vector<std::string>& arguments, const fs::path& err) {
        std::vector<std::string> all = {HOLDOUT_BINARY};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status, or -signal when a signal ended it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

// Waits until the game has played into its second world: its snapshots in `out` show the stored
// "World", so the store holds progress that the run must keep when it is ended.
void WaitUntilPlaying(const fs::path& out) {
    for (int i = 0; i < 1500 && ReadAll(out).find("\"World\"") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> Playing(const fs::path& data, const fs::path& out) {
    return {"--headless",  "--autoplay", "--seconds",  "100000",           "--map", kMap, "--data-dir",
            data.string(), "--out",      out.string(), "--snapshot-every", "5"};
}

// A signal ends the run the way quitting does: the store, the session record and the queue
// written, the report the last line of --out, and the status the shell gives a signal.
TEST(ProcessFaults, ASignalEndsTheRunAsQuittingDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDataDir dir;
        const fs::path data = dir.path() / "data";
        const fs::path out = dir.path() / "out.jsonl";
        Game game(Playing(data, out), dir.path() / "err");
        WaitUntilPlaying(out);
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 128 + signal);

        std::istringstream lines(ReadAll(out));
        std::string line;
        std::string last;
        while (std::getline(lines, line)) last = line;
        const auto report = nlohmann::json::parse(last, nullptr, false);
        EXPECT_TRUE(report.is_object() && report.contains("report")) << last.substr(0, 200);
        EXPECT_THAT(ReadAll(dir.path() / "err"), HasSubstr("ended by signal"));
        for (const char* file : {"analytics-session.json", "requests.json"}) {
            EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
        }
        EXPECT_TRUE(PrefStore(data).HasKey("World"));
    }
}

// A second game on a store in play is refused before it plays, naming the first; once the first
// is killed, its lock is gone with it and the store opens.
TEST(ProcessFaults, ASecondGameOnOneStoreIsRefused) {
    TempDataDir dir;
    const fs::path data = dir.path() / "data";
    Game first(Playing(data, dir.path() / "first.jsonl"), dir.path() / "first.err");
    WaitUntilPlaying(dir.path() / "first.jsonl");

    Game second({"--headless", "--seconds", "1", "--map", kMap, "--data-dir", data.string()}, dir.path() / "err");
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_THAT(ReadAll(dir.path() / "err"),
                HasSubstr("another game (process " + std::to_string(first.pid()) + ") is playing on it"));

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), -SIGKILL);
    Game after({"--headless", "--seconds", "1", "--map", kMap, "--data-dir", data.string()}, dir.path() / "err");
    EXPECT_EQ(after.Wait(), 0) << ReadAll(dir.path() / "err");
}

// The system's temporary folder comes from the environment: one that is a file is bad input.
TEST(ProcessFaults, ATemporaryFolderThatIsAFileIsBadInput) {
    TempDataDir dir;
    std::ofstream(dir.path() / "file") << "x";
    const char* saved = getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    setenv("TMPDIR", (dir.path() / "file").c_str(), 1);
    Game game({"--headless", "--frames", "1", "--map", kMap}, dir.path() / "err");
    if (saved) {
        setenv("TMPDIR", previous.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(game.Wait(), 2) << ReadAll(dir.path() / "err");
}

}  // namespace
