/*
 * Checks which data folder DefaultDataDir picks for given values of XDG_DATA_HOME and HOME. The
 * single test walks a table of cases, and in each pass two ScopedEnv objects set or clear the
 * variables and restore them when the loop body ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/DefaultDataDir.h"

namespace {

// Sets or clears an environment variable for one test, and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because a later setenv or unsetenv may invalidate the pointer
        // from getenv. previous_ stays empty if the variable was unset, which is not the same as
        // set to "".
        if (const char* old = getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

struct DataDirCase {
    const char* xdgDataHome;  // null: unset
    const char* home;
    const char* expected;
};

TEST(DefaultDataDir, FollowsTheXdgRules) {
    const DataDirCase cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/holdout"},
        {nullptr, "/home/ann", "/home/ann/.local/share/holdout"},
        {"", "/home/ann", "/home/ann/.local/share/holdout"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/holdout"},
        {nullptr, nullptr, ""},
    };
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected));
    }
}

}  // namespace
