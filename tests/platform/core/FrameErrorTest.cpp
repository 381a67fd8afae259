// Every exception the engine catches out of game code is counted as a frame error, wherever it
// was thrown: a behaviour's hook, an invoked call, a sequence, a wait condition, or a tween's
// completion that stops the rest of its frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

#include "platform/core/support/EngineFixture.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace {

[[noreturn]] void Fail() { throw std::runtime_error("a broken rule"); }

struct ThrowCase {
    const char* name;
    std::function<void(Recorder&)> arm;  // makes the recorder's game code throw
    uint64_t errors;                     // in three frames of one fixed step each
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name << " (" << c.errors << " errors)"; }

const ThrowCase kThrows[] = {
    {"Nothing", [](Recorder&) {}, 0},
    {"EveryUpdate", [](Recorder& r) { r.On("Update", [](Recorder&) { Fail(); }); }, 3},
    {"EveryFixedUpdate", [](Recorder& r) { r.On("FixedUpdate", [](Recorder&) { Fail(); }); }, 3},
    {"Start", [](Recorder& r) { r.On("Start", [](Recorder&) { Fail(); }); }, 1},
    {"InvokedCall", [](Recorder& r) { r.Invoke([] { Fail(); }, 0.0f); }, 1},
    {"SequenceStep",
     [](Recorder& r) {
         r.StartSequence([]() -> Sequence {
             co_await NextFrame();
             Fail();
         }());
     },
     1},
    {"EveryWaitCondition",
     [](Recorder& r) { r.StartSequence([]() -> Sequence { co_await WaitUntil([]() -> bool { Fail(); }); }()); }, 3},
    {"TweenCompletion", [](Recorder& r) { Tween::MoveX(r.gameObject(), 1.0f, 0.01f).OnComplete([] { Fail(); }); }, 1},
};

class FrameErrors : public EngineFixture, public testing::WithParamInterface<ThrowCase> {};

TEST_P(FrameErrors, EachCaughtExceptionIsCounted) {
    Load([this](Scene&) { Recorded("A"); });
    GetParam().arm(*scene().FindByName("A")->GetComponent<Recorder>());
    Frames(3);
    EXPECT_EQ(engine.frameErrors(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Core, FrameErrors, testing::ValuesIn(kThrows),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
