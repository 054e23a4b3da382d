/*
 * Checks the Json value type mostly by round trips: text is parsed, dumped and compared, or a
 * value is built, dumped and read back. A refused Parse gives a result that tests as false and can
 * fill an error string, so most tests assert on the result before using it. The last tests build
 * objects with Set and Erase and hold lookup by key against the ordered member list.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "platform/Json.h"

using platform::Json;

namespace {

TEST(Json, ParsesAndDumpsBackTheSameText) {
    for (std::string text : {R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})", R"([])", R"({})", R"("x")",
                             R"(-0.5e-3)", R"([1,2.5,-3,1E10])", R"({"dup":{"x":[[],{}]}})"}) {
        auto j = Json::Parse(text);
        ASSERT_TRUE(j) << text;
        // An exact match means a number keeps its source spelling: "1E10" and "-0.5e-3" must not
        // be reformatted by way of a double.
        EXPECT_EQ(j->Dump(), text);
        auto again = Json::Parse(j->Dump(true));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(again->Dump(), text);
    }
}

TEST(Json, RefusesWhatIsNotJson) {
    for (std::string text :
         {"",        " ",      "{",        "}",          "[1,]",      "{\"a\":}",    "{\"a\" 1}",
          "{a:1}",   "01",     "1.",       ".5",         "1e",        "+1",          "tru",
          "nul",     "\"open", "\"a\nb\"", "\"\\x\"",    "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
          "[1] [2]", "NaN",    "Infinity", "{\"a\":1,}", "'x'"}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
    // A parser that recursed once per bracket without a limit could run out of stack here. The 200
    // balanced levels below set the depth that must still be accepted.
    std::string deep(100000, '[');
    EXPECT_FALSE(Json::Parse(deep));
    std::string ok = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(Json::Parse(ok));
}

TEST(Json, StringsAreEscapedAndUnescaped) {
    // The NUL is added as a char because a literal converted to std::string ends at its first NUL.
    // The space after \x1f stops the hex escape from swallowing the "e" of "end".
    const std::string tricky =
        std::string("quote\" back\\ slash/ nl\n tab\t cr\r nul") + '\0' + "\x01\x1f end é €";
    Json j = Json::String(tricky);
    std::string dumped = j.Dump();
    EXPECT_EQ(dumped.find('\n'), std::string::npos);
    EXPECT_NE(dumped.find("\\u0000"), std::string::npos);
    auto back = Json::Parse(dumped);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToString(), tricky);
    EXPECT_EQ(Json::Parse(R"("\u00e9\u20ac\ud83c\udf54\/")")->ToString(), "é€\xF0\x9F\x8D\x94/");
}

TEST(Json, NumbersReadBackExactly) {
    for (float f : {0.1f, 1.0f / 3.0f, FLT_MIN, FLT_MAX, 1e-45f, -2.5f, 0.0f, 123456.789f}) {
        auto j = Json::Parse(Json::Float(f).Dump());
        ASSERT_TRUE(j);
        EXPECT_EQ(j->ToFloat(), f);
    }
    EXPECT_EQ(Json::Float(0.1f).text(), "0.1");
    for (int64_t i :
         {int64_t(0), int64_t(-1), std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_EQ(Json::Parse(Json::Int(i).Dump())->ToInt64(), i);
    EXPECT_EQ(Json::Parse("3.5")->ToInt64(), std::nullopt);
    // Twenty digits exceed the int64 maximum of 9223372036854775807, so the answer is no value,
    // not a clamped one.
    EXPECT_EQ(Json::Parse("99999999999999999999")->ToInt64(), std::nullopt);
    EXPECT_EQ(Json::Parse("1e39")->ToFloat(), std::nullopt) << "out of a float's range";
    // JSON has no spelling for NaN, so it turns into null.
    EXPECT_TRUE(Json::Float(std::numeric_limits<float>::quiet_NaN()).IsNull());
    EXPECT_EQ(Json::Parse("\"5\"")->ToInt64(), std::nullopt) << "a text is not a number";
}

TEST(Json, ObjectMembersKeepTheirOrderAndTheLastDuplicateWins) {
    auto j = Json::Parse(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(j);
    // The second "b" overwrites the value in the first one's slot, leaving b=3, a=2.
    ASSERT_EQ(j->members().size(), 2u);
    EXPECT_EQ(j->members()[0].key, "b");
    EXPECT_EQ(j->Find("b")->ToInt64(), 3);
    EXPECT_EQ(j->Find("missing"), nullptr);
    Json o = Json::Object();
    o.Set("x", Json::Int(1));
    EXPECT_TRUE(o.Erase("x"));
    EXPECT_FALSE(o.Erase("x"));
}

// Large objects (a prefs file of many keys) are looked up through an index; it must agree with the
// members through every change, across copies, and the order of first setting must stay.
TEST(Json, ALargeObjectKeepsOrderAndFindsEveryKeyThroughSetEraseAndCopy) {
    Json o = Json::Object();
    const int n = 2000;
    for (int i = 0; i < n; ++i) o.Set("k" + std::to_string(i), Json::Int(i));
    o.Set("k7", Json::Int(-7));  // replaced in place
    EXPECT_TRUE(o.Erase("k3"));
    EXPECT_FALSE(o.Erase("k3"));
    Json copy = o;
    o.Set("k3", Json::Int(3));  // back, now at the end of `o` only
    ASSERT_EQ(copy.members().size(), size_t(n - 1));
    EXPECT_EQ(copy.Find("k3"), nullptr);
    EXPECT_EQ(copy.Find("k7")->ToInt64(), -7);
    // Erasing k3 closes the gap, so k4 moves from position 4 to 3.
    EXPECT_EQ(copy.members()[3].key, "k4");
    EXPECT_EQ(o.members().back().key, "k3");
    for (int i = 0; i < n; ++i) {
        const Json* v = o.Find("k" + std::to_string(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->ToInt64(), i == 7 ? -7 : i);
    }
    auto parsed = Json::Parse(o.Dump());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Dump(), o.Dump());
    EXPECT_EQ(parsed->Find("k1999")->ToInt64(), 1999);
    // Only k1995 to k1999 remain, so lookup must still work after shrinking.
    for (int i = 0; i < n - 5; ++i) parsed->Erase("k" + std::to_string(i));  // down to a small object
    EXPECT_EQ(parsed->Find("k1999")->ToInt64(), 1999);
    EXPECT_EQ(parsed->Find("k0"), nullptr);
}

}  // namespace
