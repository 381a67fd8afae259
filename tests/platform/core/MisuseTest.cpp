// A misuse of the engine stops a Debug build with its message and the place it was reported, and
// is logged as an error in the others, which go on with the caller's fallback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Misuse.h"
#include "platform/prefs/support/LogCapture.h"

namespace {

TEST(Misuse, StopsADebugBuildAndIsAnErrorInTheOthers) {
    LogCapture log;
    EXPECT_DEBUG_DEATH(HOLDOUT_MISUSE("layer {} is outside 0..31", 40),
                       "engine misuse: layer 40 is outside 0\\.\\.31 \\(.*MisuseTest\\.cpp:[0-9]+\\)");
#ifdef NDEBUG
    EXPECT_THAT(log.text(),
                testing::ContainsRegex("^\\[error\\] layer 40 is outside 0\\.\\.31 \\(.*MisuseTest\\.cpp:[0-9]+\\)"));
#endif
}

}  // namespace
