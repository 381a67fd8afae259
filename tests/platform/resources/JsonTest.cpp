/*
 * Checks that JSON parsing hands back either a value or an error text that says where the input
 * went wrong. Text parsing takes the source name from its caller, while file parsing uses the
 * file's path. Failures come back in the result, which converts to false.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/support/TempDir.h"
#include "platform/resources/Json.h"

namespace {

TEST(Json, ParsesValidText) {
    const Json::Result result = Json::Parse(R"({"worlds": [1, 2], "name": "default"})", "inline");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value["worlds"][1], 2);
    EXPECT_EQ(result.value["name"], "default");
}

TEST(Json, ErrorsNameTheSourceLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;  // "source:line:column: "
        const char* reason;
    };
    // Lines and columns count from one. In {"a" 1} the 1 is the sixth character, hence 1:6. The
    // cut-off literal tru is reported at column 11, the line break after it, where the missing
    // letter was expected.
    const Case cases[] = {
        {"", "m.json:1:1: ", "unexpected end of input"},
        {"{\"a\" 1}", "m.json:1:6: ", "expected ':'"},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "m.json:3:11: ", "invalid literal"},
        {"[1, 2,\n]", "m.json:2:1: ", "unexpected ']'"},
        {"[1]\n\n x", "m.json:3:2: ", "expected end of input"},
        {"[\"\xff\"]", "m.json:1:3: ", "ill-formed UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json::Result result = Json::Parse(c.text, "m.json");
        ASSERT_FALSE(result);
        // A failed parse leaves a null value, not the part read before the error.
        EXPECT_TRUE(result.value.is_null());
        EXPECT_TRUE(result.error.starts_with(c.where)) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // The JSON library's own exception prefix must not leak into the message.
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

TEST(Json, ParseFileNamesTheFile) {
    TempDir dir;
    const auto good = dir.Write("good.json", "{\"a\": 1}");
    const auto bad = dir.Write("bad.json", "{\"a\": }");
    const auto missing = dir.path() / "missing.json";

    const Json::Result parsed = Json::ParseFile(good);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value["a"], 1);
    // In {"a": } the closing brace is the seventh character, where a value should stand.
    EXPECT_TRUE(Json::ParseFile(bad).error.starts_with(bad.string() + ":1:7: ")) << Json::ParseFile(bad).error;
    const Json::Result absent = Json::ParseFile(missing);
    EXPECT_FALSE(absent);
    // A file that cannot be opened has no line or column, so the reason follows the path directly.
    EXPECT_TRUE(absent.error.starts_with(missing.string() + ": cannot open")) << absent.error;
}

}  // namespace
