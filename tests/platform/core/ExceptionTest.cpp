// A callback of game code that throws is logged and goes no further: the other behaviours keep
// their calls and the engine its bookkeeping.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/support/EngineFixture.h"
#include "support/Printers.h"

namespace {

class CoreException : public EngineFixture, public ::testing::WithParamInterface<const char*> {
public:
    // Loads A, B and C, lets them live two frames, then destroys them all, and returns the lines of
    // B and C. `throwingHook` names the hook of A that throws, or "" for none.
    std::vector<std::string> Run(const std::string& throwingHook) {
        Load([this, throwingHook](Scene&) {
            Recorder* a = Recorded("A");
            if (!throwingHook.empty()) a->On(throwingHook, [](Recorder&) { throw std::runtime_error("boom"); });
            Recorded("B");
            Recorded("C")->Invoke([this] { log.Add("C:invoked"); }, 0.02f);
            a->Invoke([] { throw std::runtime_error("boom"); }, 0.0f);
        });
        Frames(2);
        for (const char* name : {"A", "B", "C"}) Destroy(scene().FindByName(name));
        Frames(1);
        std::vector<std::string> others;
        for (const std::string& line : log.Take()) {
            if (line[0] != 'A') others.push_back(line);
        }
        return others;
    }
};

TEST_P(CoreException, OthersCarryOn) {
    const std::vector<std::string> baseline = Run("");
    EXPECT_EQ(Run(GetParam()), baseline);
    EXPECT_EQ(scene().rootCount(), 0) << "the destroy still went through";
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreException,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                           "OnDisable", "OnDestroy"),
                         PrintedName());

}  // namespace
