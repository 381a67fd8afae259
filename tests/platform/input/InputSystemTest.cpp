/*
 * Checks how raw pointer, finger and key events turn into the answers that game code reads through
 * Input and Screen. The engine tests plug a backend into a fresh engine, queue events on it, run a
 * frame and read the state of that frame; queueing comes first because the engine takes the events
 * during the frame. The parameterized part replays the same short stories as mouse and as finger
 * events and expects equal answers. The rest scripts taps, keys, several fingers, screen sizes and
 * a detached backend, and the last tests check key names without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/Printers.h"

namespace {

// Down this frame, held, up this frame: the game's three questions about the primary pointer.
using PointerState = std::tuple<bool, bool, bool>;

PointerState Pointer() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

// Hands the engine whatever frame the test prepared, so that both ways of reporting the pointer
// (mouse events, finger events) can be driven with the same story.
class PreparedInput final : public InputBackend {
public:
    // The swap gives the engine the prepared events and takes its old frame in exchange. That old
    // frame must be cleared, or its events would come back at the next poll; a frame with nothing
    // prepared is then an empty one.
    void Poll(InputFrame& frame) override {
        std::swap(frame, next);
        next.Clear();
    }
    InputFrame next;
};

// The order of steps within a frame matters: Release then Press is a lift and a new landing, Press
// then Release a touch shorter than one poll.
enum class Step { Press, Move, Release };
enum class Source { Mouse, Finger };

// The two lists run in parallel: expected[i] is what the game reads after the steps in frames[i],
// and an empty step list still runs a frame.
struct PointerCase {
    std::string name;
    std::vector<std::vector<Step>> frames;  // what happens before each frame
    std::vector<PointerState> expected;     // what the game reads in that frame
};

// Down and up tell of edges within the poll, held tells of its end. So press and release in one
// poll give down and up without held, while a lift and new landing give all three. A release with
// nothing pressed, or a press while already held, makes no edge.
const PointerCase kPointerCases[] = {
    {"HeldOverFrames",
     {{Step::Press}, {}, {Step::Move}, {Step::Release}, {}},
     {{true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
    {"PressAndReleaseInOnePoll", {{Step::Press, Step::Release}, {}}, {{true, false, true}, {false, false, false}}},
    {"LiftAndLandAgainInOnePoll",
     {{Step::Press}, {Step::Release, Step::Press}, {Step::Release}},
     {{true, true, false}, {true, true, true}, {false, false, true}}},
    {"ReleaseWithoutPress", {{Step::Release}}, {{false, false, false}}},
    {"SecondPressWhileHeld",
     {{Step::Press}, {Step::Press}, {Step::Release}},
     {{true, true, false}, {false, true, false}, {false, false, true}}},
};

// GoogleTest finds these overloads by the argument's type and prints the story's name in a failure
// instead of its raw bytes.
void PrintTo(const PointerCase& story, std::ostream* out) { *out << story.name; }
void PrintTo(Source source, std::ostream* out) { *out << (source == Source::Mouse ? "mouse" : "finger"); }

// Each of the five stories runs once per source, ten tests in all, and GoogleTest builds a new
// fixture for each, so no held state leaks from one story to the next.
class PointerStory : public ::testing::TestWithParam<std::tuple<PointerCase, Source>> {
protected:
    void SetUp() override { engine.input().SetBackend(&prepared); }

    // Translates one step into the event of the chosen source and appends it to the frame that the
    // next poll hands over. Several calls before one frame therefore arrive together, in call
    // order.
    void Add(Step step, glm::vec2 at, Source source) {
        if (source == Source::Mouse) {
            const auto action = step == Step::Press  ? InputFrame::PointerAction::Press
                                : step == Step::Move ? InputFrame::PointerAction::Move
                                                     : InputFrame::PointerAction::Release;
            prepared.next.pointer.push_back({action, at});
        } else {
            const auto phase = step == Step::Press  ? TouchPhase::Began
                               : step == Step::Move ? TouchPhase::Moved
                                                    : TouchPhase::Ended;
            // The finger id is 0 throughout, so a Release followed by a Press is the same finger
            // landing again, and a second Press is a second Began of a finger already down.
            prepared.next.touches.push_back({0, phase, at});
        }
    }

    Engine engine;
    PreparedInput prepared;
};

TEST_P(PointerStory, ReadsTheSameFromMouseOrFinger) {
    const auto& [story, source] = GetParam();
    // The loop below indexes expected by the frame number, so a story with lists of unequal length
    // must stop here.
    ASSERT_EQ(story.frames.size(), story.expected.size());
    for (size_t i = 0; i < story.frames.size(); ++i) {
        // The position shifts by 10 with each frame, so frame 3 reports x 30, even for steps that
        // are no Move; the three button answers must not depend on it.
        for (Step step : story.frames[i]) Add(step, {10.0f * static_cast<float>(i), 20.0f}, source);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Pointer(), story.expected[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, PointerStory,
                         ::testing::Combine(::testing::ValuesIn(kPointerCases),
                                            ::testing::Values(Source::Mouse, Source::Finger)),
                         [](const auto& caseInfo) {
                             // Gives names such as HeldOverFrames_Finger. GoogleTest needs them
                             // unique and made of letters, digits and underscores, so a new
                             // story's name may hold no spaces.
                             return std::get<0>(caseInfo.param).name +
                                    (std::get<1>(caseInfo.param) == Source::Mouse ? "_Mouse" : "_Finger");
                         });

// Drives the engine through a scripted backend; calls on it only queue events, which show in Input
// after the next Frame().
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { engine.input().SetBackend(&scripted); }
    void Frame() { engine.Frame(1.0 / 60); }

    // Finger ids reported this frame, in order.
    static std::vector<int> Fingers() {
        std::vector<int> ids;
        for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
        return ids;
    }

    Engine engine;
    ScriptedInput scripted;
};

// The second frame after the release has no events at all, which shows that the position is kept
// and not just left over from the release.
TEST_F(InputTest, PointerPositionFollowsTheFingerAndStaysWhereItLifted) {
    scripted.Press(100.0f, 200.0f);
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 200.0f, 0.0f));
    scripted.Drag(150.0f, 1700.0f);
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150.0f, 1700.0f, 0.0f));
    scripted.Release();
    Frame();
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150.0f, 1700.0f, 0.0f));
}

// One Tap call is spread over two polls, so a game that only looks at the held state still sees it
// for one frame.
TEST_F(InputTest, TapSpansTwoFrames) {
    scripted.Tap(300.0f, 400.0f);
    Frame();
    EXPECT_EQ(Pointer(), PointerState(true, true, false));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(300.0f, 400.0f, 0.0f));
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, false, true));
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, false, false));
}

// The press queued behind the tap must not overtake its release. Frame 1 shows the tap landing at
// 300, 400; frame 2 its release together with the new press at 500, 600, so all three answers are
// true; frame 3 just holds.
TEST_F(InputTest, PressAfterTapWaitsForTheTapsRelease) {
    scripted.Tap(300.0f, 400.0f);
    scripted.Press(500.0f, 600.0f);
    Frame();
    EXPECT_EQ(Pointer(), PointerState(true, true, false));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(300.0f, 400.0f, 0.0f));
    Frame();
    EXPECT_EQ(Pointer(), PointerState(true, true, true));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(500.0f, 600.0f, 0.0f));
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, true, false));
}

TEST_F(InputTest, OnlyButtonZeroIsThePointer) {
    scripted.Press(1.0f, 1.0f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

// Down and held are true in the first frame, up alone in the second, and the third is quiet again:
// an edge lasts exactly one frame.
TEST_F(InputTest, KeyIsDownOneFrameAndUpTheNext) {
    scripted.Key(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, HeldKeyStaysDownUntilReleased) {
    scripted.HoldKey(KeyCode::W);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
        EXPECT_TRUE(Input::GetKey(KeyCode::W));
    }
    scripted.ReleaseKey(KeyCode::W);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

// Unlike Key, which spreads press and release over two frames, these two calls land in one poll.
// Both edges must be reported though the key already ends up not held, or a quick stroke would be
// lost.
TEST_F(InputTest, KeyPressedAndReleasedInOnePollIsDownAndUp) {
    scripted.HoldKey(KeyCode::Space);
    scripted.ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// A finger without news turns Stationary, and a lifted one stays listed for one frame as Ended
// before it goes. Began wins over Moved in the landing frame, yet the position is already the
// moved one.
TEST_F(InputTest, TouchPhasesOverAFingersLife) {
    scripted.FingerDown(3, 10.0f, 10.0f);
    scripted.FingerMove(3, 12.0f, 10.0f);  // a finger that lands and moves in one frame has Began
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(12.0f, 10.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    scripted.FingerMove(3, 40.0f, 50.0f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40.0f, 50.0f));
    scripted.FingerUp(3);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A Debug build has to die with this message; with NDEBUG the statement simply runs, and the
    // inner check expects the fallback finger id -1.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(Input::GetTouch(0).fingerId, -1), "touch 0 asked for, 0 on the screen");
}

// Finger 1 moves and lifts within one frame while finger 0 holds the pointer. Neither may shift
// the position or raise an up edge, since both belong to a finger that is not the pointer.
TEST_F(InputTest, WithMultiTouchEveryFingerCountsButOnlyTheFirstIsThePointer) {
    scripted.FingerDown(0, 100.0f, 100.0f);
    scripted.FingerDown(1, 900.0f, 900.0f);
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 100.0f, 0.0f));
    scripted.FingerMove(1, 800.0f, 800.0f);
    scripted.FingerUp(1);
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, true, false));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 100.0f, 0.0f));
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{0}));
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    Input::SetMultiTouchEnabled(false);
    scripted.FingerDown(0, 100.0f, 100.0f);
    scripted.FingerDown(1, 900.0f, 900.0f);
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{0}));
    scripted.FingerUp(0);
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, false, true));
    Frame();
    // Finger 1 is still down but landed while finger 0 counted: it stays ignored.
    EXPECT_EQ(Fingers(), (std::vector<int>{}));
    EXPECT_EQ(Pointer(), PointerState(false, false, false));
    // No counted finger is left at this point, so a new landing is accepted and takes the pointer,
    // although finger 1 has been on the glass for longer.
    scripted.FingerDown(2, 500.0f, 500.0f);
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{2}));
    EXPECT_EQ(Pointer(), PointerState(true, true, false));
}

// The pointer's owner need not be the oldest finger: 0 lifts, 1 stays down without inheriting the
// pointer, and 2 takes it on landing. Switching off must then keep 2 and drop 1, at once and not
// only after the next frame.
TEST_F(InputTest, SwitchingMultiTouchOffKeepsTheFingerHoldingThePointer) {
    scripted.FingerDown(0, 100.0f, 100.0f);
    scripted.FingerDown(1, 200.0f, 200.0f);
    Frame();
    scripted.FingerUp(0);
    Frame();
    scripted.FingerDown(2, 300.0f, 300.0f);  // lands with the pointer free: it takes the pointer
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{1, 2}));
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_EQ(Fingers(), (std::vector<int>{2}));
    scripted.FingerMove(2, 350.0f, 350.0f);
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{2}));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(350.0f, 350.0f, 0.0f));
}

TEST_F(InputTest, ScreenSizeStartsAtTheReferenceAndFollowsTheFrontEnd) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    scripted.SetScreenSize(540, 960);
    Frame();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    // A width of zero is not taken over, so the last good value of 540 stays and code that divides
    // by the width is spared a zero.
    scripted.SetScreenSize(0, 960);
    Frame();
    EXPECT_EQ(Screen::width(), 540);
}

// What was held is dropped without an up edge: the game sees neither a pointer release nor a key
// release, just nothing held.
TEST_F(InputTest, DetachingTheBackendForgetsWhatWasHeld) {
    scripted.Press(10.0f, 10.0f);
    scripted.HoldKey(KeyCode::A);
    Frame();
    engine.input().SetBackend(nullptr);
    Frame();
    EXPECT_EQ(Pointer(), PointerState(false, false, false));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

// Letters and names match in either case, and a bare digit means its Alpha key. None, the empty
// string, a doubled letter and names without a key give no value rather than some default key.
TEST(KeyCodeNames, ScriptNamesFindTheirKeys) {
    const std::pair<std::string_view, std::optional<KeyCode>> cases[] = {
        {"A", KeyCode::A},           {"w", KeyCode::W},     {"7", KeyCode::Alpha7},        {"alpha0", KeyCode::Alpha0},
        {"Escape", KeyCode::Escape}, {"f12", KeyCode::F12}, {"UpArrow", KeyCode::UpArrow}, {"None", std::nullopt},
        {"", std::nullopt},          {"AA", std::nullopt},  {"F1", std::nullopt},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyCodeFromName(name), key) << name;
}

// Walks the codes by number from 1, leaving out value 0, so a key added without a name of its own,
// or sharing one with another key, fails here.
TEST(KeyCodeNames, EveryKeyNameLeadsBackToItsKey) {
    for (size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

}  // namespace
