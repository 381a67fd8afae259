/*
 * Checks which addresses may be handed to the system's opener program and how they are passed to
 * it. The launcher is replaced by a function that records its arguments, so no program starts
 * during the tests. An accepted address must produce one launch and no log, a refused one a log
 * message and no launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/support/LogCapture.h"
#include "platform/sdk/UrlOpener.h"

namespace {

struct UrlCase {
    const char* name;
    const char* url;
    bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.url; }

class UrlOpenerCases : public testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override {
        // The launcher is static and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { UrlOpener::SetLauncher({}); }

    std::vector<std::vector<std::string>> launched;
};

TEST_P(UrlOpenerCases, OpensOnlyPlainWebAddressesAsOneArgument) {
    const UrlCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
    if (c.opened) {
        ASSERT_EQ(launched.size(), 1u);
        // The program and the address are two separate arguments, so characters such as & and #
        // reach the opener unchanged.
        EXPECT_EQ(launched[0], (std::vector<std::string>{UrlOpener::kOpener, c.url}));
        EXPECT_EQ(log.text(), "");
    } else {
        EXPECT_TRUE(launched.empty());
        EXPECT_NE(log.text().find("refused to open"), std::string::npos);
        // The message says that something was refused but leaves the address out of the log.
        EXPECT_EQ(log.text().find(c.url), std::string::npos) << "the refused address is not echoed";
    }
}

// The two accepted cases show that a query and fragment are allowed and that the scheme may be in
// upper case. The others fail for another or missing scheme, a missing host, a character such as a
// semicolon, quote or line break after a good host, or a leading dash that the opener could read
// as an option.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlOpenerCases,
    testing::Values(UrlCase{"Https", "https://example.com/privacy?lang=fr&x=1#top", true},
                    UrlCase{"HttpUpperCase", "HTTP://example.com/", true}, UrlCase{"File", "file:///etc/passwd", false},
                    UrlCase{"Javascript", "javascript:alert(1)", false}, UrlCase{"NoScheme", "example.com", false},
                    UrlCase{"NoHost", "https:///path", false}, UrlCase{"SchemeOnly", "https://", false},
                    UrlCase{"Semicolon", "https://example.com/;rm -rf ~", false},
                    UrlCase{"CommandSubstitution", "https://example.com/$(id)", false},
                    UrlCase{"Backtick", "https://example.com/`id`", false},
                    UrlCase{"Pipe", "https://example.com/|sh", false},
                    UrlCase{"Quote", "https://example.com/'a'", false},
                    UrlCase{"Newline", "https://example.com/\nfile:///", false},
                    UrlCase{"OptionLike", "--help", false}),
    [](const testing::TestParamInfo<UrlCase>& param) { return param.param.name; });

TEST(UrlOpener, AnOpenerThatCannotStartIsAFailure) {
    // The address itself is acceptable, so the failure can only come from the launcher, and it is
    // logged with a different message from a refusal.
    UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
    EXPECT_NE(log.text().find("could not start"), std::string::npos);
    // Clears the static launcher by hand, since this test has no fixture to do it.
    UrlOpener::SetLauncher({});
}

}  // namespace
