/*
 * Checks the device id, which is created on first request and then read back from a folder, and
 * the system language, which is derived from the locale variables. The language tests change the
 * process environment, so their fixture clears the variables before each case and restores them
 * afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/DeviceInfo.h"

namespace {

TEST(DeviceInfo, TheDeviceIdIsMadeOnceAndKept) {
    TempDir dir;
    const std::string id = DeviceInfo::DeviceId(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(DeviceInfo::DeviceId(dir.path()), id);
    // An empty path means there is nowhere to keep the id, so two requests differ.
    EXPECT_NE(DeviceInfo::DeviceId({}), DeviceInfo::DeviceId({})) << "without storage every ask is new";
}

TEST(DeviceInfo, AFileThatHoldsNoIdGetsANewOne) {
    TempDir dir;
    dir.Write(DeviceInfo::kDeviceIdFile, "not an id\n");
    const std::string id = DeviceInfo::DeviceId(dir.path());
    EXPECT_EQ(id.size(), 32u);
    // The second request gives the same id, so the new one has replaced the bad content on disk.
    EXPECT_EQ(DeviceInfo::DeviceId(dir.path()), id);
}

// A null lcAll or lang leaves that variable unset for the case.
struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lang;
    const char* language;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class SystemLanguage : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        // LC_MESSAGES is cleared although no case sets it: it ranks between LC_ALL and LANG, so a
        // value from the host would override the LANG under test.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = getenv(variable);
            // Copied into a string, because the pointer from getenv may not survive later changes
            // to the environment.
            saved_.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
    }
    void TearDown() override {
        for (const auto& [variable, value] : saved_) {
            // A variable that was unset is unset again, which is not the same as setting it to an
            // empty string.
            if (value) {
                setenv(variable.c_str(), value->c_str(), 1);
            } else {
                unsetenv(variable.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(SystemLanguage, ComesFromTheLocale) {
    const LocaleCase& c = GetParam();
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), c.language);
}

// fr_FR.UTF-8 is cut down to fr. LC_ALL beats LANG, and the C and POSIX locales name no language,
// so they give an empty string just as no locale does.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguage,
                         testing::Values(LocaleCase{"French", nullptr, "fr_FR.UTF-8", "fr"},
                                         LocaleCase{"LcAllWins", "uk_UA.UTF-8", "de_DE.UTF-8", "uk"},
                                         LocaleCase{"CLocale", nullptr, "C.UTF-8", ""},
                                         LocaleCase{"Posix", nullptr, "POSIX", ""},
                                         LocaleCase{"Unset", nullptr, nullptr, ""}),
                         [](const testing::TestParamInfo<LocaleCase>& param) { return param.param.name; });

}  // namespace
