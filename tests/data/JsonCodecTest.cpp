/*
 * Tests the hand-written JSON encoder and reader for the save records, from exact output text
 * through round trips to rejected input. Encode turns a record into compact text, Decode builds a
 * record from text, and DecodeInto reads over a tree that already has content. Two rules run
 * through the tests: what was encoded must read back, and a rejected read must leave the target as
 * it was while giving a reason, an offset and a path. The lowest layer, JsonReader, is driven
 * directly in the last test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "data/JsonCodec.h"
#include "data/SampleTree.h"
#include "platform/Resources.h"

namespace game {
namespace {

using testing::MakeSampleTree;

// A tree small enough to cut or damage at any byte, yet with strings, a float, enums, nested lists
// and empty lists in it.
GameData SmallTree() {
    GameData data;
    Resturant& r = data.restorent.emplace_back();
    r.isUnlocked = true;
    r.name = "Diner";
    r.unlockLevels = 2;
    FoodItems& food = r.shop.foodItems.emplace_back();
    food.itemName = "coke";
    food.salePrice = {4, 6};
    food.buyPrice = {{10, 0}, {20, 1}};
    Eprisode& e = r.eprisode.emplace_back();
    e.eprisodeTime = 90.5f;
    e.levelExtraMission = LevelExtaraMission::noItemBurn;
    e.custmer.push_back({3, {Order::coke, Order::pratzel_carimal_nut}});
    // A customer without orders, and below a level without customers, so that empty lists are
    // written and read inside filled ones.
    e.custmer.push_back({5, {}});
    r.eprisode.emplace_back();
    data.playerData.stats.currentCoins = 250;
    data.playerData.achievements.push_back({"Chef", "chef", 1, 0, 1, {{10, 2}, {20, 4}}});
    return data;
}

TEST(JsonEncode, WritesEveryFieldInOrderCompactWithEnumsAsNumbers) {
    // The full text is spelled out because field order and key spelling are part of the file
    // format; a renamed or moved field fails here.
    EXPECT_EQ(Encode(Eprisode{}),
              R"({"name":"","objectiveDiscription":"","custmer":[],"targetCoins":0,"eprisodeTime":0,)"
              R"("eprisodeStars":0,"eprisodeEarnedCoins":0,"isUnlocked":false,"isNewItemUnlocked":false,)"
              R"("isTutorialCompleted":false,"HurryCustomerCount":0,"levelExtraMission":0,)"
              R"("updateRequiredOnLevel":{"isRequired":false,"name":"","isFoodItem":false,"level":0}})");
    // Orders are written by number: coke is 17 and egg_bread is 0.
    EXPECT_EQ(Encode(Custmer{3, {Order::coke, Order::egg_bread}}), R"({"time":3,"orders":[17,0]})");

    Eprisode serveAll;
    serveAll.levelExtraMission = LevelExtaraMission::serveAllCustomer;
    EXPECT_NE(Encode(serveAll).find(R"("levelExtraMission":5,)"), std::string::npos);
    EXPECT_EQ(Encode(GameData{}),
              R"({"restorent":[],"playerData":{"bosters":{"noBurn":0,"speedUp":0,)"
              R"("instantCook":0,"noAngery":0,"doubleCoins":0},"stats":{"suppliesUse":0,)"
              R"("xP":0,"currentCoins":0,"currentJems":0,"currentSupplies":0,"burnItems":0,)"
              R"("orderDlivers":0,"custmersServed":0,"angryCustmers":0,"HappyCustmers":0,)"
              R"("TotalJems":0,"TotalCoins":0,"totalStars":0,"itemsInBin":0,"levelFailed":0,)"
              R"("levelStart":0,"spinWheelCount":0,"UpdateCount":0,"inAppCoins":0},)"
              R"("achievements":[]}})");
}

TEST(JsonRoundTrip, TreesReadBackEqualFieldForField) {
    for (const GameData& tree : {GameData{}, SmallTree(), MakeSampleTree(1), MakeSampleTree(7)}) {
        const std::string text = Encode(tree);
        GameData back;
        const DecodeResult res = Decode(text, back);
        ASSERT_TRUE(res) << res.Message();
        EXPECT_EQ(back, tree);
        // Encoding the result again must give the same bytes, which also catches differences that
        // record equality would let pass, such as the sign of a zero.
        EXPECT_EQ(Encode(back), text);
    }
    const GameData small = SmallTree();
    // The enum values and empty lists are checked by hand as well, so these checks do not lean on
    // the records' own comparison.
    GameData back;
    ASSERT_TRUE(Decode(Encode(small), back));
    EXPECT_EQ(back.restorent[0].eprisode[0].custmer[0].orders[1], Order::pratzel_carimal_nut);
    EXPECT_EQ(back.restorent[0].eprisode[0].levelExtraMission, LevelExtaraMission::noItemBurn);
    EXPECT_TRUE(back.restorent[0].eprisode[0].custmer[1].orders.empty());
    EXPECT_TRUE(back.restorent[0].eprisode[1].custmer.empty());
}

TEST(JsonRoundTrip, LegacyRecordsUseTheSameEncoding) {
    Map map;
    // The nested braces fill one map entry, including a list with a single record and a list of
    // plain numbers.
    map.restorentData.push_back({"One", "d", "u", 0, true, 7, {{true, "oven", false, 2}}, {3, 2, 0}});
    Map mapBack;
    ASSERT_TRUE(Decode(Encode(map), mapBack));
    EXPECT_EQ(mapBack, map);

    ShopData shop;
    shop.restorent.push_back(SmallTree().restorent[0].shop);
    ShopData shopBack;
    ASSERT_TRUE(Decode(Encode(shop), shopBack));
    EXPECT_EQ(shopBack, shop);

    const Resturant rest = SmallTree().restorent[0];
    Resturant restBack;
    ASSERT_TRUE(Decode(Encode(rest), restBack));
    EXPECT_EQ(restBack, rest);
}

TEST(JsonRoundTrip, FloatsReadBackToTheSameFloat) {
    // Takes in both zeros, the largest and smallest normal values and the smallest denormal, where
    // too few digits or a flush to zero would show.
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            0.1f,
                            90.0f,
                            123456.789f,
                            3.14159274f,
                            1e20f,
                            -7.25e-7f,
                            FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        Eprisode e;
        e.eprisodeTime = v;
        Eprisode back;
        ASSERT_TRUE(Decode(Encode(e), back)) << v;
        // Compares bytes because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back.eprisodeTime, &v, sizeof v), 0) << v;  // bit for bit, sign of zero too
    }
    // A whole number is written without a decimal point, so 0 appears as 0 and not as 0.0.
    EXPECT_NE(Encode(Eprisode{}).find(R"("eprisodeTime":0,)"), std::string::npos);
}

TEST(JsonRoundTrip, NonFiniteFloatsAreWrittenAsZeroSoTheSaveStaysReadable) {
    // JSON has no notation for NaN or infinity; written as they are, they would make the whole
    // save unreadable.
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        Eprisode e;
        e.eprisodeTime = v;
        // A neighbouring field, to show that the replacement stays within the one value.
        e.targetCoins = 9;
        Eprisode back;
        ASSERT_TRUE(Decode(Encode(e), back));
        EXPECT_EQ(back.eprisodeTime, 0.0f);
        EXPECT_EQ(back.targetCoins, 9);
    }
}

TEST(JsonRoundTrip, StringsAreEscapedAndValidUtf8Kept) {
    struct Case {
        std::string text;
        std::string written;  // the JSON string as encoded
        std::string readBack;
    };
    // One U+FFFD is written for each bad byte: C0 AF gives two, ED A0 80 gives three, and a cut E6
    // BC gives two. Control characters below 0x20 are escaped, while 0x7F goes out as it is. The
    // text with a NUL inside needs its length of 6 spelled out, or it would end at the NUL. The
    // literal after \xFF is split because b is a hex digit and would join the escape.
    const Case cases[] = {
        {"", R"("")", ""},
        {"plain text", R"("plain text")", "plain text"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")", "say \"hi\" \\ bye"},
        {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")", "a\nb\rc\td\be\ff"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\"", "\x01\x1f\x7f"},
        {std::string("nul\0in", 6), R"("nul\u0000in")", std::string("nul\0in", 6)},
        {"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80\"",
         "caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80"},
        // Bytes that are not UTF-8 never reach the file; each becomes U+FFFD.
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\"",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut \xE6\xBC", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\"", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        UpdateRequiredOnLevel rec;
        rec.name = c.text;
        const std::string text = Encode(rec);
        // The trailing comma is there because another field follows the name in this record; it
        // ties the match to the complete string.
        EXPECT_NE(text.find("\"name\":" + c.written + ","), std::string::npos) << text;
        UpdateRequiredOnLevel back;
        const DecodeResult res = Decode(text, back);
        ASSERT_TRUE(res) << res.Message();
        EXPECT_EQ(back.name, c.readBack);
    }
}

TEST(JsonDecode, EscapesAreDecoded) {
    struct Case {
        const char* json;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"name":"\u0041\u00e9\u6f22"})", "A\xC3\xA9\xE6\xBC\xA2"},
        {R"({"name":"\ud83d\ude00!"})", "\xF0\x9F\x98\x80!"},
        {R"({"name":"\uD83D\uDE00"})", "\xF0\x9F\x98\x80"},
        {R"({"name":"a\/b\"c\\d"})", "a/b\"c\\d"},
        {R"({"na\u006de":"key with an escape"})", "key with an escape"},
    };
    for (const Case& c : cases) {
        UpdateRequiredOnLevel back;
        const DecodeResult res = Decode(c.json, back);
        ASSERT_TRUE(res) << c.json << ": " << res.Message();
        EXPECT_EQ(back.name, c.expected) << c.json;
    }
}

TEST(JsonDecode, MissingKeysKeepDefaultsLikeAnOlderSave) {
    const GameData tree = MakeSampleTree(3);
    // Cuts one field out of the text, which gives the shape of a save written before that field
    // existed.
    const std::string old = std::regex_replace(Encode(tree), std::regex(R"("HurryCustomerCount":\d+,)"), "");
    // Guards the test itself: if the pattern stopped matching, the rest would pass without testing
    // anything.
    ASSERT_EQ(old.find("HurryCustomerCount"), std::string::npos);
    GameData back;
    ASSERT_TRUE(Decode(old, back));
    GameData expected = tree;
    for (auto& r : expected.restorent)
        for (auto& e : r.eprisode) e.HurryCustomerCount = 0;
    EXPECT_EQ(back, expected);

    GameData empty;
    ASSERT_TRUE(Decode("{}", empty));
    EXPECT_EQ(empty, GameData{});
}

TEST(JsonDecode, UnknownKeysAreSkippedWhateverTheirValue) {
    // Unknown keys appear at the top, inside a restaurant and inside the stats. The skipped string
    // contains an escaped quote and a brace, so skipping by counting brackets would stop too
    // early.
    const char* json =
        R"({"future":{"a":[1,{"b":null}],"c":"\u00e9\"}"},"restorent":[{"extra":[true,false,null,-1.5e-3],)"
        R"("unlockLevels":4,"more":{}}],"zz":[[[]]],"playerData":{"stats":{"xP":12,"gone":"x"}},"last":0})";
    GameData back;
    const DecodeResult res = Decode(json, back);
    ASSERT_TRUE(res) << res.Message();
    ASSERT_EQ(back.restorent.size(), 1u);
    // Known fields that follow a skipped value must still be read, which shows that the skip ended
    // at the right byte.
    EXPECT_EQ(back.restorent[0].unlockLevels, 4);
    EXPECT_EQ(back.playerData.stats.xP, 12);
}

TEST(JsonDecode, AcceptsWhitespaceBomAndBoundaryValues) {
    GameData back;
    // The two numbers are the ends of the int range; one step further is rejected in the malformed
    // cases below.
    ASSERT_TRUE(
        Decode(" \n\t{ \"playerData\" : { \"stats\" : { \"xP\" : -2147483648 ,\r\n \"currentCoins\": "
               "2147483647 } } , \"restorent\" : [ ] }\n ",
               back));
    EXPECT_EQ(back.playerData.stats.xP, std::numeric_limits<int>::min());
    EXPECT_EQ(back.playerData.stats.currentCoins, std::numeric_limits<int>::max());
    // The first three bytes are the UTF-8 byte order mark, accepted in front of the document.
    ASSERT_TRUE(Decode("\xEF\xBB\xBF{\"playerData\":{\"stats\":{\"xP\":3}}}", back));
    EXPECT_EQ(back.playerData.stats.xP, 3);

    Eprisode e;
    // 1e-50 is too small for a float and becomes 0, whereas 1e39, too large for one, is an error.
    // The integer -0 is accepted as 0.
    ASSERT_TRUE(Decode(R"({"eprisodeTime":1e-50,"targetCoins":-0})", e));
    EXPECT_EQ(e.eprisodeTime, 0.0f);
    ASSERT_TRUE(Decode(R"({"eprisodeTime":120})", e));
    EXPECT_EQ(e.eprisodeTime, 120.0f);
}

TEST(JsonDecode, RepeatedKeyLastOneWins) {
    GameData back;
    // The second playerData has no currentCoins, so a reader that merged the two would leave 2
    // there.
    ASSERT_TRUE(Decode(R"({"playerData":{"stats":{"xP":1,"currentCoins":2}},"playerData":{"stats":{"xP":3}},)"
                       R"("restorent":[{},{}],"restorent":[{"unlockLevels":9}]})",
                       back));
    EXPECT_EQ(back.playerData.stats.xP, 3);
    EXPECT_EQ(back.playerData.stats.currentCoins, 0);  // the whole record was replaced
    ASSERT_EQ(back.restorent.size(), 1u);
    EXPECT_EQ(back.restorent[0].unlockLevels, 9);
}

TEST(JsonDecode, EnumNumbersOutsideTheTableAreKept) {
    Eprisode e;
    // The numbers are kept as read, although no name belongs to them, so reading a save does not
    // silently change its content.
    ASSERT_TRUE(Decode(R"({"levelExtraMission":99,"custmer":[{"orders":[40,-1]}]})", e));
    EXPECT_EQ(static_cast<int>(e.levelExtraMission), 99);
    EXPECT_EQ(LevelExtaraMissionName(e.levelExtraMission), "");
    EXPECT_EQ(OrderName(e.custmer[0].orders[0]), "");
}

TEST(JsonDecodeInto, ReadingOverAnOldTreeGivesTheSameTreeAsAFreshRead) {
    // Lacks a field that the old trees may have set, so a value left over from the target would
    // show up.
    std::string olderSave =
        std::regex_replace(Encode(MakeSampleTree(5)), std::regex(R"("HurryCustomerCount":\d+,)"), "");
    // Covers larger and smaller trees, missing fields, an empty object and repeated keys, each of
    // which could leave remains of the old content behind.
    const std::vector<std::string> inputs = {
        Encode(MakeSampleTree(4)),
        Encode(SmallTree()),
        olderSave,
        "{}",
        R"({"restorent":[{"eprisode":[{"custmer":[{"orders":[3]}]}]}],"playerData":{"achievements":[]}})",
        R"({"playerData":{"stats":{"xP":1,"currentCoins":2}},"playerData":{"stats":{"xP":3}},"zz":[1]})",
        R"({"restorent":[{"name":"b","isUnlocked":true,"name":"c"}],"restorent":[{"unlockLevels":2}]})",
    };
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text.substr(0, 60));
        GameData fresh;
        ASSERT_TRUE(Decode(text, fresh));
        // Three targets, so that lists have to shrink, grow, or be filled from nothing.
        for (const GameData& old : {MakeSampleTree(9), SmallTree(), GameData{}}) {
            GameData target = old;
            const DecodeResult res = DecodeInto(text, target);
            ASSERT_TRUE(res) << res.Message();
            // The yardstick is a read into a new tree; whatever is left over from the old one
            // breaks the equality.
            EXPECT_EQ(target, fresh);
        }
    }
}

// The object counts as the first level, so `depth` is the full nesting: Nested(64) is one object
// around 63 arrays. It must be at least 1, as depth - 1 is a string length.
std::string Nested(int depth) {
    return R"({"x":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonDecode, MalformedInputIsRejectedWithAReasonAndNothingChanges) {
    struct Case {
        std::string json;
        const char* reason;  // a fragment of the reason
    };
    const std::string valid = Encode(SmallTree());
    // The second half becomes zero bytes, like a file whose length was set before its data
    // arrived. Where the reader stops depends on the text, so its case has an empty reason, which
    // matches any.
    std::string zeroTail = valid;
    std::fill(zeroTail.begin() + static_cast<std::ptrdiff_t>(zeroTail.size() / 2), zeroTail.end(), '\0');
    // Limits are tested one step outside: 2147483648 is one above the int maximum, Nested(65) one
    // level too deep, and F4 90 80 80 encodes 0x110000, just past the last Unicode code point.
    // Faults under the unknown key zz show that skipped values are checked as strictly as known
    // ones.
    const std::vector<Case> cases = {
        {"", "empty input"},
        {"  \n ", "empty input"},
        {std::string(4096, '\0'), "not JSON"},
        {zeroTail, ""},
        {"hello", "not JSON"},
        {"<xml/>", "not JSON"},
        {"[1,2]", "top level is not an object"},
        {"\"text\"", "top level is not an object"},
        {"42", "top level is not an object"},
        {"null", "top level is not an object"},
        {"{", "unexpected end of input"},
        {valid.substr(0, valid.size() - 1), "unexpected end of input"},
        {R"({"restorent":[})", "expected an object, found an unexpected character"},
        {R"({"playerData":{"stats":{"xP":"5"}}})", "expected an integer, found a string"},
        {R"({"playerData":{"stats":{"xP":2147483648}}})", "integer out of range"},
        {R"({"playerData":{"stats":{"xP":-2147483649}}})", "integer out of range"},
        {R"({"playerData":{"stats":{"xP":99999999999999999999999}}})", "integer out of range"},
        {R"({"playerData":{"stats":{"xP":1.5}}})", "fraction"},
        {R"({"playerData":{"stats":{"xP":1e3}}})", "fraction or exponent"},
        {R"({"playerData":{"stats":{"xP":01}}})", "leading zero"},
        {R"({"playerData":{"stats":{"xP":-}}})", "expected an integer"},
        {R"({"playerData":{"stats":{"xP":null}}})", "expected an integer, found null"},
        {R"({"playerData":{"stats":{"xP":true}}})", "expected an integer, found a boolean"},
        {R"({"playerData":{"stats":null}})", "expected an object, found null"},
        {R"({"playerData":[]})", "expected an object, found an array"},
        {R"({"restorent":{}})", "expected an array, found an object"},
        {R"({"restorent":[1]})", "expected an object, found a number"},
        {R"({"restorent":[{"isUnlocked":1}]})", "expected true or false"},
        {R"({"restorent":[{"name":5}]})", "expected a string, found a number"},
        {R"({"restorent":[{"eprisode":[{"eprisodeTime":"90"}]}]})", "expected a number, found a string"},
        {R"({"restorent":[{"eprisode":[{"eprisodeTime":1e39}]}]})", "out of float range"},
        {R"({"restorent":[{"eprisode":[{"levelExtraMission":2.0}]}]})", "fraction"},
        {R"({"restorent":[{"eprisode":[{"custmer":[{"orders":[1,"coke"]}]}]}]})", "expected an integer"},
        {Nested(65), "nesting deeper than 64"},
        {"{}x", "trailing characters"},
        {"{}{}", "trailing characters"},
        {R"({"restorent":[],})", "expected a key"},
        {R"({"restorent":[1,]})", "expected an object"},
        {R"({"zz":[1,]})", "expected a number"},
        {R"({"restorent" [] })", "expected ':'"},
        {R"({restorent:[]})", "expected a key"},
        {"{\"zz\":\"a\x01\"}", "control character"},
        {"{\"zz\":\"a\nb\"}", "control character"},
        {R"({"zz":"\q"})", "invalid escape"},
        {R"({"zz":"\u12G4"})", "invalid \\u escape"},
        {R"({"zz":"\u12"})", "invalid \\u escape"},
        {R"({"zz":"\ud800"})", "unpaired"},
        {R"({"zz":"\udc00\ud800"})", "unpaired"},
        {R"({"zz":"\ud800\u0041"})", "unpaired"},
        {"{\"zz\":\"\xFF\"}", "invalid UTF-8"},
        {"{\"zz\":\"\xC0\xAF\"}", "invalid UTF-8"},
        {"{\"zz\":\"\xED\xA0\x80\"}", "invalid UTF-8"},
        {"{\"zz\":\"\xF4\x90\x80\x80\"}", "invalid UTF-8"},
        {"{\"zz\":\"\xE6\xBC\"}", "invalid UTF-8"},
        {"{\"\xFF\":1}", "invalid UTF-8"},
        {R"({"zz":1.})", "no digit after '.'"},
        {R"({"zz":.5})", "expected a number"},
        {R"({"zz":1e})", "no digit in exponent"},
        {R"({"zz":+1})", "expected a number"},
        {R"({"zz":tru})", "expected a value"},
        {R"({"zz":nul})", "expected a value"},
        {R"({"zz":NaN})", "expected a number"},
        {R"({"zz":[1 2]})", "expected ',' or ']'"},
        {R"({"zz":1 "yy":2})", "expected ',' or '}'"},
        {"{\"restorent\":[]}" + std::string(JsonReader::kMaxInput, ' '), "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        GameData out;
        out.playerData.stats.xP = 777;  // must survive a rejected read
        const DecodeResult res = Decode(c.json, out);
        EXPECT_FALSE(res);
        EXPECT_NE(res.reason.find(c.reason), std::string::npos) << res.Message();
        // The offset may equal the length, when the input ends too early, but must not lie beyond
        // it.
        EXPECT_LE(res.offset, c.json.size());
        EXPECT_EQ(out.playerData.stats.xP, 777);
        // Some inputs break inside the restaurant list; the entries read up to that point must not
        // reach the caller.
        EXPECT_TRUE(out.restorent.empty());
    }
}

TEST(JsonDecode, NestingUpTo64LevelsIsFine) {
    GameData out;
    EXPECT_TRUE(Decode(Nested(64), out));
    EXPECT_FALSE(Decode(Nested(65), out));
    // Far over the limit: the reader has to give up at the limit and not recurse to the bottom
    // first.
    EXPECT_FALSE(Decode(Nested(5000), out));  // no stack overflow either
}

TEST(JsonDecode, ErrorsNameTheOffsetAndThePath) {
    GameData out;
    const std::string json = R"({"restorent":[{},{"eprisode":[{"targetCoins":"x"}]}]})";
    const DecodeResult res = Decode(json, out);
    ASSERT_FALSE(res);
    // The offset is that of the offending value, at its opening quote, not that of its key or of
    // the list around it.
    EXPECT_EQ(res.offset, json.find("\"x\""));
    // Indexes count from 0, so the second restaurant is [1], and its first level is [0].
    EXPECT_EQ(res.path, "restorent[1].eprisode[0].targetCoins");
    EXPECT_NE(res.Message().find("at byte " + std::to_string(res.offset)), std::string::npos);
}

// A save cut short by a crash or a full disk must be rejected, never half-read, never a crash.
void ExpectEveryPrefixRejected(const std::string& text, std::size_t step) {
    // Starts at length 0 and stops before the full size, so each text tried lacks at least its
    // last byte, the closing brace.
    for (std::size_t len = 0; len < text.size(); len += step) {
        GameData out;
        // The view ends in the middle of a longer buffer, without a terminator, so the reader has
        // to go by the length it is given.
        const DecodeResult res = Decode(std::string_view(text.data(), len), out);
        ASSERT_FALSE(res) << "prefix of " << len << " bytes accepted";
        ASSERT_LE(res.offset, len);
    }
    GameData out;
    // The uncut text must be accepted, or the rejections above would prove nothing about the cut.
    ASSERT_TRUE(Decode(text, out));
}

TEST(JsonDecode, TruncatedSavesAreRejectedAtEveryOffset) {
    ExpectEveryPrefixRejected(Encode(SmallTree()), 1);
    ExpectEveryPrefixRejected(Encode(MakeSampleTree(2)), 997);  // a sample of offsets of the full tree
}

TEST(JsonDecode, DamagedBytesNeverCrashTheReader) {
    const std::string valid = Encode(SmallTree());
    // A fixed seed repeats the same damage in each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::size_t> pos(0, valid.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 3000; ++i) {
        std::string damaged = valid;
        // Damages one, two or three positions in turn; a position can be hit twice, and a byte may
        // be replaced by itself.
        for (int k = 0; k < 1 + i % 3; ++k) damaged[pos(rng)] = static_cast<char>(byte(rng));
        GameData out;
        const DecodeResult res = Decode(damaged, out);
        if (res) {
            // a damaged digit or letter can still be valid; then it must encode cleanly
            GameData again;
            // Equality of the second read shows that the values accepted from the damaged text
            // were written without loss.
            EXPECT_TRUE(Decode(Encode(out), again));
            EXPECT_EQ(again, out);
        } else {
            EXPECT_LE(res.offset, damaged.size());
        }
    }
}

// The shipped defaults are the encoder's own output: a save written from them is byte for byte the file.
TEST(JsonRoundTrip, TheShippedDefaultsEncodeBackToTheirOwnBytes) {
    platform::Resources::SetAssetsDir(SIZZLORA_SOURCE_ASSETS_DIR);
    const std::string shipped = platform::Resources::LoadText("GameData");
    // The directory is shared state, so it is put back before the fatal assertion below, which
    // could leave the test early.
    platform::Resources::SetAssetsDir("");
    ASSERT_FALSE(shipped.empty());
    GameData tree;
    const DecodeResult res = Decode(shipped, tree);
    ASSERT_TRUE(res) << res.Message();
    bool exact = false;
    // Comparing inside EXPECT_TRUE keeps a failure from printing the two large texts.
    EXPECT_TRUE(Encode(tree, exact) == shipped);
    EXPECT_TRUE(exact);
}

// Values the text cannot hold as they are make the encoder say so; everything else reads back equal.
TEST(JsonRoundTrip, EncodeTellsWhenTheTextDoesNotReadBackAsTheTree) {
    GameData tree = SmallTree();
    // Starts out false, so the true checked below must have been set by the encoder.
    bool exact = false;
    GameData back;
    ASSERT_TRUE(Decode(Encode(tree, exact), back));
    EXPECT_TRUE(exact);
    EXPECT_EQ(back, tree);
    // One case for each kind of loss: a float that is written as 0, and a byte that is replaced by
    // U+FFFD. The text is still valid JSON in these cases; it just no longer describes the same
    // tree.
    const std::vector<std::pair<const char*, void (*)(GameData&)>> lossy = {
        {"NaN", [](GameData& t) { t.restorent[0].eprisode[0].eprisodeTime = NAN; }},
        {"infinity", [](GameData& t) { t.restorent[0].eprisode[0].eprisodeTime = -INFINITY; }},
        {"bad UTF-8", [](GameData& t) { t.restorent[0].name = "Caf\xE9"; }},
    };
    for (const auto& [what, spoil] : lossy) {
        SCOPED_TRACE(what);
        GameData spoilt = SmallTree();
        spoil(spoilt);
        // Preset to the opposite of the expected result, so an encoder that left it alone would be
        // noticed.
        exact = true;
        Encode(spoilt, exact);
        EXPECT_FALSE(exact);
    }
}

// Dish lists are read on a short path while they are one- and two-digit numbers; anything else goes
// through the full reader with the same verdicts.
TEST(JsonDecode, DishListsReadTheSameOnTheShortPathAndOffIt) {
    struct Case {
        const char* orders;
        std::vector<Order> want;  // empty with a reason: rejected
        const char* reason;
    };
    const Order c = Order::coffee;
    const std::vector<Case> cases = {
        {"[1,1,1]", {c, c, c}, ""},
        {"[ 1 , 1 ]", {c, c}, ""},
        {"[0,12,99,100,-1]", {Order(0), Order(12), Order(99), Order(100), Order(-1)}, ""},
        {"[1,01]", {}, "invalid number (leading zero)"},
        {"[1,]", {}, "expected an integer, found an unexpected character"},
        {"[1,1.5]", {}, "expected an integer, found a number with a fraction or exponent"},
        {"[1,2e1]", {}, "expected an integer, found a number with a fraction or exponent"},
        {"[1,1", {}, "expected ',' or ']', found an unexpected character"},
        {"[1,{}]", {}, "expected an integer, found an object"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.orders);
        // The list is closed by the brace of the record, so the case "[1,1" runs into '}' where a
        // comma or bracket is expected.
        const std::string text = std::string("{\"time\":3,\"orders\":") + k.orders + "}";
        for (bool over : {false, true}) {
            Custmer read;
            // Five old dishes, more than most lists here contain; reading over them must not leave
            // any at the end.
            if (over) read.orders.assign(5, Order::orange);
            JsonReader r(text);
            // The steps run in this order and stop at the first that fails, leaving the reader
            // with the reason that TakeResult then hands over.
            const bool ok = r.BeginDocument() && json_detail::ReadRecord(r, read) && r.EndDocument();
            const DecodeResult res = r.TakeResult();
            if (*k.reason == 0) {
                ASSERT_TRUE(ok) << res.Message();
                EXPECT_EQ(read.orders, k.want);
            } else {
                EXPECT_FALSE(ok);
                EXPECT_EQ(res.reason, k.reason);
                // Searching from position 0 makes this a prefix test: the path must begin with the
                // second element, where the fault lies, and may go on after it.
                EXPECT_EQ(res.path.rfind("orders[1]", 0), 0u) << res.path;
            }
        }
    }
}

}  // namespace
}  // namespace game
