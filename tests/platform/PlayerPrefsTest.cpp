/*
 * Checks the key-value store that keeps its values in memory and saves them to prefs.json. Set and
 * delete calls change only memory; Save writes at once, and EndOfFrame writes at most once for all
 * changes in that frame. The tests save, call Restart to drop the memory and read the file again,
 * and then compare values. Others damage the file or make single file operations fail, to show
 * that good values, the last good file or the caller's defaults survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/FaultyFileOps.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "support/Files.h"
#include "support/StorageFixture.h"

using platform::PlayerPrefs;
using Step = testutil::FaultyFileOps::Step;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The store is static, so values left by an earlier test must go before this one starts; the
    // destructor does the same for the next.
    PlayerPrefsTest() { PlayerPrefs::Unload(); }
    ~PlayerPrefsTest() override { PlayerPrefs::Unload(); }

    // As a new start of the app would see it.
    void Restart() {
        PlayerPrefs::Unload();
        PlayerPrefs::Load();
    }
    std::string File() { return testutil::ReadFile(fx.dir / "prefs.json"); }

    // Declared before the fixture that receives its address, so it is built first and destroyed
    // last.
    testutil::FaultyFileOps ops;
    testutil::StorageFixture fx{&ops};
};

TEST_F(PlayerPrefsTest, MissingFileStartsEmptyWithTheCallersDefaults) {
    platform::LogCapture log;
    PlayerPrefs::Load();
    EXPECT_TRUE(log.Contains("prefs.json"));
    EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("SoundVolume", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("LastMiliSec", "0"), "0");
    // The "0" passed one line earlier was not stored: a default belongs to its call alone, and
    // without one a missing text reads as empty.
    EXPECT_EQ(PlayerPrefs::GetString("LastMiliSec"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("RateUsCount"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveARestartExactly) {
    // Mixes a quote, a backslash, a line break, a control byte and a non-ASCII letter. It is used
    // as a key as well as a value, since both have to be escaped in the file.
    const std::string tricky = "quote\" slash\\ line\nbreak \x01 é";
    PlayerPrefs::SetInt("RestorentJson", 2);
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("MusicVolume", 0.1f);
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    // JSON has no numbers for NaN or infinity, so these two need another form in the file, which
    // must still parse as JSON at the end of the test.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("DailySpinInMiliSecondsToStore", "638000000000000");
    PlayerPrefs::SetString(tricky, tricky);
    PlayerPrefs::EndOfFrame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("RestorentJson"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.1f);
    // Compared exactly, not within a tolerance: the saved text has to carry enough digits to
    // rebuild the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("DailySpinInMiliSecondsToStore"), "638000000000000");
    EXPECT_EQ(PlayerPrefs::GetString(tricky), tricky);
    EXPECT_TRUE(platform::Json::Parse(File())) << "the file is plain JSON";
}

TEST_F(PlayerPrefsTest, AValueOfAnotherTypeReadsAsTheDefault) {
    // The text "5" is not converted to a number; a getter of another type acts as if the key were
    // missing, though HasKey still finds it.
    PlayerPrefs::SetString("k", "5");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    PlayerPrefs::SetInt("k", 5);  // a set of another type replaces the value
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, WritesAtMostOnceAFrameAndOnlyWhenSomethingChanged) {
    PlayerPrefs::Load();
    // Counted after Load, so that only writes caused by the changes below are measured; each write
    // shows up as one rename here.
    int renames = ops.Calls(Step::Rename);
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("AchievementCollectCounter", i);
    EXPECT_EQ(ops.Calls(Step::Rename), renames) << "nothing is written before the end of the frame";
    PlayerPrefs::EndOfFrame();
    // Fifty changes in one frame end in a single write that holds the last value, 49.
    EXPECT_EQ(ops.Calls(Step::Rename), renames + 1);
    PlayerPrefs::EndOfFrame();
    // Setting a value equal to the stored one does not count as a change, so neither the next
    // EndOfFrame nor the explicit Save touches the file.
    PlayerPrefs::SetInt("AchievementCollectCounter", 49);  // same value
    PlayerPrefs::EndOfFrame();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ops.Calls(Step::Rename), renames + 1);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementCollectCounter"), 49);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllArePersisted) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist does nothing and must not disturb the deletion before it.
    PlayerPrefs::DeleteKey("never-there");
    PlayerPrefs::EndOfFrame();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndTheDefaultsAreUsed) {
    // The inputs range from an empty file and a cut-off object to valid JSON of the wrong kind.
    // The last needs its length spelled out, because a string built from a literal stops at the
    // first zero byte and would be empty.
    for (std::string bad :
         std::vector<std::string>{"", "{", "[1,2]", "\"text\"", "garbage", std::string("\0\0\0", 3)}) {
        testutil::WriteFile(fx.dir / "prefs.json", bad);
        platform::LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains("moved aside")) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount", 3), 3) << bad;
        EXPECT_FALSE(std::filesystem::exists(fx.dir / "prefs.json")) << bad;
        PlayerPrefs::SetInt("RateUsCount", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount"), 1) << "a fresh file replaces the bad one";
        // Each round saves only once, and with no prefs.json in place, so no backup forms. With
        // one, the next round would restore the old value 1 instead of using the default 3.
        std::filesystem::remove(fx.dir / "prefs.json");
    }
    int aside = 0;
    // rfind with position 0 matches only at the start of the name, and each match adds one to the
    // count.
    for (auto& n : testutil::RawList(fx.dir.path())) aside += n.rfind("prefs.json.corrupt-", 0) == 0;
    EXPECT_GE(aside, 1);
}

TEST_F(PlayerPrefsTest, WhatIsNotAFileIsMovedAsideAndTheDefaultsAreUsed) {
    // None of these can be read like an ordinary file: opening a FIFO for reading, for example,
    // normally waits until something writes to it. Loading therefore has to look at what stands at
    // the path before reading from it.
    const std::pair<const char*, testutil::NonFile> things[] = {{"a directory", testutil::NonFile::Directory},
                                                                {"a FIFO", testutil::NonFile::Fifo},
                                                                {"a link", testutil::NonFile::DevZeroLink}};
    for (const auto& [what, kind] : things) {
        SCOPED_TRACE(what);
        const std::string path = fx.dir / "prefs.json";
        ASSERT_TRUE(testutil::PutNonFile(kind, path));
        platform::LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains("moved aside"));
        EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount", 3), 3);
        PlayerPrefs::SetInt("RateUsCount", 1);
        // The odd thing has to be moved away, not just ignored, or it would still occupy the name
        // that the new file needs.
        EXPECT_TRUE(PlayerPrefs::Save()) << "nothing stands in the way of the next write";
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("RateUsCount"), 1);
        std::filesystem::remove(path);
    }
}

TEST_F(PlayerPrefsTest, AFileOfManyKeysLoadsWhole) {
    const int n = 100000;
    for (int i = 0; i < n; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The first, middle and last keys are read back, so a load that stopped partway or lost the
    // end would show.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("key0", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("key99999", -1), 99999);
    EXPECT_EQ(PlayerPrefs::GetInt("key50000", -1), 50000);
}

TEST_F(PlayerPrefsTest, BadEntriesAreSkippedAndTheRestIsKept) {
    // An entry is an object with exactly one member, named after its type. The bad ones break this
    // in different ways: 99999999999 is too large for an int, 1.5 is not whole, "bool" is no known
    // type, "two" has two members, and "plain" is a bare number.
    testutil::WriteFile(
        fx.dir / "prefs.json",
        R"({"good":{"int":4},"big":{"int":99999999999},"frac":{"int":1.5},"odd":{"bool":true},)"
        R"("two":{"int":1,"float":2},"plain":7,"s":{"string":"ok"}})");
    platform::LogCapture log;
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ok");
    for (const char* k : {"big", "frac", "odd", "two", "plain"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
        // Each skipped entry is named in the log, so a lost value can be traced to its key.
        EXPECT_TRUE(log.Contains(k)) << k;
    }
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheValuesAndWaitsForTheNextChange) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // Armed after the first save has succeeded, so it is the write of the value 2 that runs out of
    // space.
    ops.FailNth(Step::Write, 1, ENOSPC);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::EndOfFrame();
    // Taken after the failed attempt, so the ten idle frames that follow must add nothing to it.
    int writes = ops.Calls(Step::Write);
    for (int i = 0; i < 10; ++i) PlayerPrefs::EndOfFrame();
    EXPECT_EQ(ops.Calls(Step::Write), writes) << "no retry every frame on a full disk";
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    // A new change is what triggers the next attempt, and that write carries all values, including
    // the 2 that failed before.
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::EndOfFrame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileFallsBackToThePreviousCopy) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The second save keeps the first file as prefs.json.bak, so the backup holds 1 while the main
    // file holds 2.
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    testutil::WriteFile(fx.dir / "prefs.json", "{\"a\":");  // cut short
    platform::LogCapture log;
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the backup holds the write before the last";
    EXPECT_TRUE(log.Contains("restored from prefs.json.bak"));
    PlayerPrefs::EndOfFrame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "a readable file is back in place";
}

// The writer measures what it writes against what the reader accepts: preferences that would come
// out larger than a file the next start reads are not written, the last good file stays, and the
// banner knows.
TEST_F(PlayerPrefsTest, PreferencesTooLargeToReadBackAreNotWritten) {
    PlayerPrefs::SetInt("kept", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = File();
    const std::string mib(1 << 20, 'x');
    // Seventeen texts of 1 MiB each: the limit applies to the whole file, so together they exceed
    // it even though the small value beside them has not changed.
    for (int i = 0; i < 17; ++i) PlayerPrefs::SetString("big" + std::to_string(i), mib);
    platform::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::SavesFailing());
    EXPECT_TRUE(log.Contains("MiB"));
    // The refusal comes before the file is touched, so its content is still the same byte for
    // byte.
    EXPECT_EQ(File(), before);
    // With the large values gone the rest fits again, and one successful save is enough to clear
    // the failing state.
    for (int i = 0; i < 17; ++i) PlayerPrefs::DeleteKey("big" + std::to_string(i));
    PlayerPrefs::SetInt("kept", 8);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SavesFailing());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 8);
}

TEST_F(PlayerPrefsTest, SaveReportsAFailure) {
    PlayerPrefs::SetInt("a", 1);
    ops.FailNth(Step::Rename, 1, EIO);
    EXPECT_FALSE(PlayerPrefs::Save());
    // Nothing has changed since the failure, yet the value still counts as unsaved. Save retries
    // it at once, whereas EndOfFrame waits for another change.
    EXPECT_TRUE(PlayerPrefs::Save()) << "an explicit Save tries again";
}

}  // namespace
