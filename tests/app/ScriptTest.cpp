// Scripts of timed inputs: what is refused before a run starts (naming the event and the fault),
// how store values are typed, and what a good script reads as.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

#include "app/Script.h"
#include "app/TempDataDir.h"
#include "support/Printers.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Returns what Script::FromJson reports: an empty string for a good script, otherwise the message.
// The text itself must be valid JSON, because json::parse throws on broken syntax before Script
// sees anything. The script that was filled in is thrown away, so use this helper only where the
// message alone matters.
std::string ParseError(const std::string& text) {
    Script script;
    return Script::FromJson(nlohmann::json::parse(text), "test.json", script);
}

// One script that parses as JSON but breaks a rule of scripts. Both pointers refer to string
// literals, so copying the struct into the parameter list is enough to keep it usable for the
// whole run.
struct BadScript {
    const char* json;
    const char* fault;  // what the message must say, the event's name included
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScript. Without it a failing case would be shown as the raw bytes of two pointers instead of
// the script that caused it.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.json; }

class ScriptRefused : public testing::TestWithParam<BadScript> {};

// The prefix must be the source name that ParseError hands in, which shows the caller's label
// reaches the message. The fault is matched as a substring, so a row may give just the telling
// part: "event 0 (teleport): takes either" leaves the rest of that sentence free to change.
TEST_P(ScriptRefused, NamesTheFault) {
    const std::string error = ParseError(GetParam().json);
    EXPECT_THAT(error, StartsWith("test.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().fault));
}

// Events count from 0, so "event 1" is the second one. Several rows fix the pointer rules across
// events: press needs it up, drag and release need it down, and a tap leaves it up again, which is
// why a release after a tap is refused. The teleport to 1e39 is past the largest float (about
// 3.4e38), yet the message must show 1e+39 and not infinity, so the range has to be judged before
// the value is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ScriptRefused,
    testing::Values(
        BadScript{R"([])", "a script is an object"}, BadScript{R"({"event": []})", R"(unknown key "event")"},
        BadScript{R"({"events": {}})", R"("events" must be an array)"},
        BadScript{R"({"events": [{"do": "snapshot"}, 1]})", "event 1: must be an object"},
        BadScript{R"({"events": [{"t": 1}]})", R"(event 0: needs an action "do")"},
        BadScript{R"({"events": [{"do": 3}]})", R"(event 0: needs an action "do")"},
        BadScript{R"({"events": [{"do": "jump"}]})", R"(event 0: unknown action "jump")"},
        BadScript{R"({"events": [{"t": "1", "do": "snapshot"}]})", R"(event 0 (snapshot): "t" must be a number)"},
        BadScript{R"({"events": [{"t": -0.5, "do": "quit"}]})", R"(event 0 (quit): "t" -0.5 is negative)"},
        BadScript{R"({"events": [{"t": 2, "do": "snapshot"}, {"t": 1, "do": "snapshot"}]})",
                  R"(event 1 (snapshot): "t" 1 comes before the previous event's 2)"},
        BadScript{R"({"events": [{"do": "press", "x": 10}]})", R"(event 0 (press): needs a number "y")"},
        BadScript{R"({"events": [{"do": "tap", "x": "10", "y": 5}]})",
                  R"(event 0 (tap): "x" must be a number, not a text)"},
        BadScript{R"({"events": [{"do": "tap", "x": 1200, "y": 5}]})",
                  "event 0 (tap): (1200, 5) lies off the 1080 x 1920 screen"},
        BadScript{R"({"events": [{"do": "press", "x": 10, "y": -1}]})", "event 0 (press): (10, -1) lies off"},
        BadScript{R"({"events": [{"do": "drag", "x": 10, "y": 10}]})", "event 0 (drag): the pointer is up"},
        BadScript{R"({"events": [{"do": "release"}]})", "event 0 (release): the pointer is already up"},
        BadScript{R"({"events": [{"do": "press", "x": 1, "y": 1}, {"do": "press", "x": 1, "y": 1}]})",
                  "event 1 (press): the pointer is already down"},
        BadScript{R"({"events": [{"do": "press", "x": 1, "y": 1}, {"do": "tap", "x": 1, "y": 1}]})",
                  "event 1 (tap): the pointer is already down"},
        BadScript{R"({"events": [{"do": "tap", "x": 1, "y": 1}, {"do": "release"}]})",
                  "event 1 (release): the pointer is already up"},
        BadScript{R"({"events": [{"do": "key"}]})", R"(event 0 (key): needs a key name "key")"},
        BadScript{R"({"events": [{"do": "key", "key": "F13"}]})", R"(event 0 (key): unknown key "F13")"},
        BadScript{R"({"events": [{"do": "teleport", "to": "Base", "x": 1}]})", "event 0 (teleport): takes either"},
        BadScript{R"({"events": [{"do": "teleport", "x": 1}]})", R"(event 0 (teleport): needs a number "z")"},
        BadScript{R"({"events": [{"do": "teleport", "to": ""}]})", R"(event 0 (teleport): "to" must name an object)"},
        BadScript{R"({"events": [{"do": "release", "x": 1}]})", R"(event 0 (release): unknown field "x")"},
        BadScript{R"({"events": [{"do": "key", "key": "z", "y": 1}]})", R"(event 0 (key): unknown field "y")"},
        BadScript{R"({"events": [{"do": "teleport", "x": 1e39, "z": 1e39}]})",
                  "event 0 (teleport): (1e+39, 1e+39) lies more than 10000 units from the origin"},
        BadScript{R"({"events": [{"do": "teleport", "x": 0, "z": -10001}]})", "lies more than 10000 units"}),
    [](const testing::TestParamInfo<BadScript>& tested) {
        // Two scripts lack a usable "do" in different ways: the index tells them apart.
        return NameFromWords(tested.param.fault) + "_" + std::to_string(tested.index);
    });

// PrefValue is a variant, and two variants are equal only when they hold the same alternative.
// These comparisons therefore check the stored type as well as the value: 3 kept as a float would
// not equal the int 3.
TEST(ScriptPrefs, TypedByTheirJson) {
    Script script;
    // An empty message means success. This is an ASSERT because the lines below index into what
    // was read.
    ASSERT_EQ(Script::FromJson(nlohmann::json::parse(R"({"prefs": {"A": 3, "B": 2.5, "C": "x", "D": -7, "E": 1.0}})"),
                               "test.json", script),
              "");
    // Guards the indexing below. A nlohmann::json object iterates in key order, not in the order
    // written; the keys A to E are already sorted, so both orders agree here. A key added out of
    // alphabetical order would shift these positions.
    ASSERT_EQ(script.prefs.size(), 5u);
    EXPECT_EQ(script.prefs[0], (std::pair<std::string, PrefValue>{"A", 3}));
    EXPECT_EQ(script.prefs[1], (std::pair<std::string, PrefValue>{"B", 2.5f}));
    EXPECT_EQ(script.prefs[2], (std::pair<std::string, PrefValue>{"C", std::string("x")}));
    EXPECT_EQ(script.prefs[3], (std::pair<std::string, PrefValue>{"D", -7}));
    // A number written with a fraction is a float even when the fraction is zero.
    EXPECT_EQ(script.prefs[4], (std::pair<std::string, PrefValue>{"E", 1.0f}));
}

// Each refusal must quote the offending key and say what was found in its place. The numeric rows
// lie just outside what the store's types can hold: 3000000000 is above the 32-bit int maximum of
// 2147483647, its negative is below the minimum, and 1e39 is above the largest float.
TEST(ScriptPrefs, OtherValuesNameTheirKey) {
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"prefs": {"Sound": true}})",
         R"(prefs "Sound": must be an integer, a number or a text, not true or false)"},
        {R"({"prefs": {"Gone": null}})", R"(prefs "Gone": must be an integer, a number or a text, not null)"},
        {R"({"prefs": {"List": [1]}})", R"(prefs "List": must be an integer, a number or a text, not an array)"},
        {R"({"prefs": {"Obj": {}}})", R"(prefs "Obj": must be an integer, a number or a text, not an object)"},
        {R"({"prefs": {"Big": 3000000000}})", R"(prefs "Big": 3000000000 does not fit a stored int)"},
        {R"({"prefs": {"Low": -3000000000}})", R"(prefs "Low": -3000000000 does not fit a stored int)"},
        {R"({"prefs": 4})", R"("prefs" must be an object of store values, not a number)"},
        {R"({"prefs": {"Speed": 1e39}})", R"(prefs "Speed": 1e+39 does not fit a stored number)"},
    };
    // The JSON text is streamed into the failure because all rows share this one line, and the
    // line number alone would not tell which of them failed.
    for (const auto& c : cases) EXPECT_THAT(ParseError(c.json), HasSubstr(c.fault)) << c.json;
}

// One script that uses every kind of event the test expects, in an order the pointer rules accept:
// press, drag and release run in turn, and the tap comes once the pointer is up again. The two
// teleports share t = 3, so equal times are allowed, and they show both forms, a named target and
// a pair of coordinates.
TEST(ScriptEvents, ReadInOrderWithTheirFields) {
    Script script;
    ASSERT_EQ(Script::FromJson(nlohmann::json::parse(R"({"events": [
        {"t": 1, "do": "press", "x": 10, "y": 20},
        {"do": "drag", "x": 30.5, "y": 40},
        {"t": 2, "do": "release"},
        {"t": 2.5, "do": "key", "key": "z"},
        {"t": 3, "do": "teleport", "to": "Base"},
        {"t": 3, "do": "teleport", "x": 1, "z": -2},
        {"t": 4, "do": "tap", "x": 5, "y": 6},
        {"t": 5, "do": "snapshot"},
        {"t": 6, "do": "quit"}]})"),
                               "test.json", script),
              "");
    using K = ScriptEvent::Kind;
    // Must stop the test on a mismatch: the loop below runs to events.size() while the kinds array
    // has nine entries, so a tenth event would read past its end.
    ASSERT_EQ(script.events.size(), 9u);
    const K kinds[] = {K::Press, K::Drag, K::Release, K::Key, K::Teleport, K::Teleport, K::Tap, K::Snapshot, K::Quit};
    for (size_t i = 0; i < script.events.size(); ++i) EXPECT_EQ(script.events[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.events[1].t, 1.0);  // no "t": due with the event before
    // Exact comparison is sound because 30.5 has an exact float representation, as do the other
    // coordinates used here.
    EXPECT_EQ(script.events[1].x, 30.5f);
    EXPECT_EQ(script.events[1].y, 40.0f);
    EXPECT_EQ(script.events[3].key, KeyCode::Z);
    EXPECT_EQ(script.events[4].to, "Base");
    EXPECT_EQ(script.events[5].x, 1.0f);
    EXPECT_EQ(script.events[5].z, -2.0f);
    EXPECT_EQ(script.events[8].t, 6.0);
}

// Covers three stages at which loading can fail: the file does not open, its text is not JSON, or
// the JSON breaks a script rule. For the syntax error just the file name is checked, which leaves
// the parser's own wording free.
TEST(ScriptFile, FaultsNameTheFile) {
    TempDataDir dir;
    Script script;
    EXPECT_THAT(Script::Load(dir.path() / "missing.json", script), HasSubstr("missing.json: cannot open"));
    const auto broken = dir.path() / "broken.json";
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // flushed and the file closed before Load opens it. A named stream would still be open at that
    // point and might hold the text in its buffer.
    std::ofstream(broken) << R"({"events": [)";
    EXPECT_THAT(Script::Load(broken, script), HasSubstr("broken.json"));
    const auto bad = dir.path() / "bad.json";
    std::ofstream(bad) << R"({"events": [{"do": "drag", "x": 1, "y": 1}]})";
    EXPECT_THAT(Script::Load(bad, script), HasSubstr("bad.json: event 0 (drag)"));
}

}  // namespace
