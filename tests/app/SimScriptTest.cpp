/*
 * Checks two text readers of the app: the parser that turns a simulation script into a list of
 * commands, and the dotted-path lookup into a JSON document. Both run on literal strings written
 * in the tests, with no fixture behind them.
 */
#include <gtest/gtest.h>

#include "app/JsonPath.h"
#include "app/SimScript.h"

namespace {

TEST(SimScript, ParsesCommandsCommentsAndBlankLines) {
    std::vector<app::SimCommand> cmds;
    std::string err;
    ASSERT_TRUE(
        app::ParseSimScript("# a level\nplay 1 1\n\n  tap A/B  # the play button\nwait 2.5\n", cmds, err));
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].verb, "play");
    EXPECT_EQ(cmds[1].args, std::vector<std::string>{"A/B"});
    // Line numbers start at 1 and count comments and blank lines too: the comment is 1, play is 2,
    // the blank is 3 and tap is 4.
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[2].args[0], "2.5");
}

TEST(SimScript, RejectsBadLinesNamingThem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"jump 3\n", "line 1: unknown command 'jump'"},
        {"wait\n", "line 1: wrong number of words for 'wait'"},
        {"wait 1\nplay 1\n", "line 2: wrong number of words for 'play'"},
        {"dump a b c\n", "wrong number of words"},
    };
    for (const auto& c : cases) {
        std::vector<app::SimCommand> cmds;
        std::string err;
        EXPECT_FALSE(app::ParseSimScript(c.text, cmds, err)) << c.text;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    }
}

TEST(JsonPath, FindsNestedValuesAndArrayElements) {
    const char* json = R"({"restorent":[{"name":"a","unlockLevels":3},{"name":"b \"q\"","unlockLevels":1}],)"
                       R"("playerData":{"stats":{"currentCoins":250,"flag":true}}})";
    struct Case {
        const char* path;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"playerData.stats.currentCoins", "250"},
        {"playerData.stats.flag", "true"},
        {"restorent.1.unlockLevels", "1"},
        {"restorent.1.name", "b \"q\""},
        {"restorent.2.name", std::nullopt},
        {"playerData.missing", std::nullopt},
        {"restorent.x", std::nullopt},
    };
    // Numbers in a path index arrays from zero. An index past the end, an absent key and a word
    // used on an array all give nullopt rather than an empty string.
    for (const auto& c : cases) EXPECT_EQ(app::JsonLookup(json, c.path), c.want) << c.path;
}

}  // namespace
