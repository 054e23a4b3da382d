// What a hostile or broken data directory can put where the app expects its own files: a FIFO, a
// link to a device or to a file elsewhere, a directory, a file too large to be a save. None of them
// may hang, exhaust memory, or make the app write outside its directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "platform/FaultyFileOps.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"
#include "support/Wasm.h"

using platform::Storage;
using testutil::FaultyFileOps;
using Step = testutil::FaultyFileOps::Step;

namespace {

// The first three are made by testutil::PutNonFile. The last is made in Put, because it needs the
// path of a file in the fixture's second folder.
enum class Thing { Fifo, DevZeroLink, Directory, LinkToFileOutside };

struct Case {
    const char* what;
    Thing thing;
    bool writeReplacesIt;  // a write renames over it (a directory cannot be renamed over)
    // GoogleTest finds this through the argument's type and prints the case by its description
    // instead of as raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

const Case kCases[] = {
    {"a FIFO", Thing::Fifo, true},
    {"a link to /dev/zero", Thing::DevZeroLink, true},
    {"a directory", Thing::Directory, false},
    {"a link to a file outside", Thing::LinkToFileOutside, true},
};

// Each test runs once for every row of kCases. `outside` is a temporary folder of its own, so a
// link to it really leaves the data folder. `outsideFile` is built from `outside` and must stay
// declared after it.
class HostileDataDir : public ::testing::TestWithParam<Case> {
protected:
    // The ASSERT macros return from the function they stand in, so Put has to return void, and a
    // failure here ends Put but not the calling test.
    void Put(const std::string& name) {
        const std::string path = fx.dir / name;
        switch (GetParam().thing) {
            case Thing::Fifo:
                ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::Fifo, path));
                break;
            case Thing::DevZeroLink:
                ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::DevZeroLink, path));
                break;
            case Thing::Directory:
                ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::Directory, path));
                break;
            case Thing::LinkToFileOutside:
                std::filesystem::create_symlink(outsideFile, path);
                break;
        }
    }
    testutil::StorageFixture fx;
    testutil::TempDir outside;
    const std::string outsideFile = outside / "someone-elses.txt";
};

// Reading and appending are tried first, because the write at the end replaces the thing in three
// of the four cases. Opening a FIFO for reading normally blocks until a writer comes, and reading
// /dev/zero has no end, so a plain open and read would hang or fill memory here.
TEST_P(HostileDataDir, IsNeitherReadNorFollowedAndNeverHangs) {
    if (GetParam().thing == Thing::Fifo) SZ_SKIP_UNDER_WASM("a FIFO");
    testutil::WriteFile(outsideFile, "not the app's\n");
    Put("GameData.json");
    Put("analytics-appevents.jsonl");
    platform::LogCapture log;
    EXPECT_EQ(Storage::Read("GameData.json"), std::nullopt) << GetParam().what;
    EXPECT_FALSE(Storage::Exists("GameData.json")) << "only a regular file counts as the file";
    EXPECT_TRUE(Storage::ExistsAny("GameData.json"));
    EXPECT_FALSE(Storage::Append("analytics-appevents.jsonl", "{\"name\":\"x\"}\n"));
    EXPECT_TRUE(log.Contains("analytics-appevents.jsonl"));
    EXPECT_EQ(testutil::ReadFile(outsideFile), "not the app's\n") << "nothing reaches a link's target";
    EXPECT_EQ(Storage::Write("GameData.json", "{}"), GetParam().writeReplacesIt);
    // Looked at again after the write: renaming over a link replaces the link itself, while
    // opening it for writing would have changed the file it points to.
    EXPECT_EQ(testutil::ReadFile(outsideFile), "not the app's\n");
    if (GetParam().writeReplacesIt) {
        EXPECT_EQ(Storage::Read("GameData.json"), "{}") << "the write replaced the thing itself";
    }
}

TEST_P(HostileDataDir, IsMovedAsideWhole) {
    Put("prefs.json");
    const std::string aside = Storage::MoveAside("prefs.json", "it is not a regular file");
    ASSERT_NE(aside, "");
    EXPECT_FALSE(Storage::ExistsAny("prefs.json"));
    // This test does not create `outsideFile`, so the link dangles. ExistsAny has to count the
    // link itself for this to hold.
    EXPECT_TRUE(Storage::ExistsAny(aside));
    // The name is free again, so this works for a directory too, although the same write onto a
    // directory still in place fails in the test above.
    EXPECT_TRUE(Storage::Write("prefs.json", "{}"));
    platform::LogCapture log;
    EXPECT_TRUE(Storage::FlushNow()) << "what was moved aside is no file of ours to sync";
    EXPECT_FALSE(log.Contains("could not sync"));
}

// Tests are named by row number, 0 to 3, because the descriptions hold spaces and slashes, which
// GoogleTest does not accept in a name.
INSTANTIATE_TEST_SUITE_P(EachKind, HostileDataDir, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(StorageLimits, AFileLargerThanTheLimitIsNotRead) {
    testutil::StorageFixture fx;
    const std::string path = fx.dir / "GameData.json";
    testutil::WriteFile(path, "{}");
    ASSERT_EQ(::truncate(path.c_str(), off_t(Storage::kMaxFileSize) + 1), 0);  // sparse: no disk used
    platform::LogCapture log;
    EXPECT_EQ(Storage::Read("GameData.json"), std::nullopt);
    EXPECT_TRUE(log.Contains("larger than 16 MiB"));
    // Cutting off one byte brings the same file to exactly the limit, which is included. The grown
    // part reads as zero bytes, and Read returns it all the same, since it judges the size and not
    // the content.
    ASSERT_EQ(::truncate(path.c_str(), off_t(Storage::kMaxFileSize)), 0);
    EXPECT_EQ(Storage::Read("GameData.json")->size(), Storage::kMaxFileSize) << "the limit itself is fine";
}

// A swap between a look at the name and the open is caught: the type is checked on what was opened.
class SwapAfterLook : public FaultyFileOps {
public:
    std::string fifo;
    // Swaps the file at the last moment, after every check by name and just before the real open.
    // With `fifo` empty nothing is swapped, so the test can first write the file normally.
    int Open(const std::string& path, int flags, mode_t mode) override {
        if (!fifo.empty() && path == fifo) {
            ::unlink(path.c_str());
            ::mkfifo(path.c_str(), 0600);
        }
        return FaultyFileOps::Open(path, flags, mode);
    }
};

TEST(StorageLimits, AFileSwappedForAFifoBeforeTheOpenIsRefused) {
    SZ_SKIP_UNDER_WASM("a FIFO");
    // Declared before the fixture, which holds a pointer to it, so that it is destroyed after the
    // fixture.
    SwapAfterLook ops;
    testutil::StorageFixture fx(&ops);
    ASSERT_TRUE(Storage::Write("ads.json", "{}"));
    ASSERT_TRUE(Storage::Exists("ads.json"));
    // Setting the path arms the swap. It comes after Exists has seen a regular file, so the Read
    // below meets a FIFO under a name that looked fine.
    ops.fifo = fx.dir / "ads.json";
    EXPECT_EQ(Storage::Read("ads.json"), std::nullopt);
}

class StorageAppend : public ::testing::Test {
protected:
    FaultyFileOps ops;
    testutil::StorageFixture fx{&ops};
    std::string Text() { return testutil::ReadFile(fx.dir / "log.jsonl"); }
};

TEST_F(StorageAppend, AFailedAppendLeavesNoPartOfItsLine) {
    ASSERT_TRUE(Storage::Append("log.jsonl", "{\"n\":1}\n"));
    ops.SetShortWrites(true);  // the first half lands, then the disk is full
    // The first short write puts part of the line in the file and the second call fails. The
    // append must then cut the file back to its old length, or the next record would be glued to
    // the fragment.
    ops.FailNth(Step::Write, 2, ENOSPC, "log.jsonl");
    EXPECT_FALSE(Storage::Append("log.jsonl", "{\"n\":2,\"long\":\"enough to be cut\"}\n"));
    EXPECT_EQ(Text(), "{\"n\":1}\n");
    ops.Clear();
    ASSERT_TRUE(Storage::Append("log.jsonl", "{\"n\":3}\n"));
    EXPECT_EQ(Text(), "{\"n\":1}\n{\"n\":3}\n");
}

// The torn line has no newline, so the first append adds one before its own text. The fragment
// stays as a line of its own and spoils no later record. The second append finds a closed line and
// adds nothing extra.
TEST_F(StorageAppend, ATornLastLineIsClosedBeforeTheNextLine) {
    testutil::WriteFile(fx.dir / "log.jsonl", "{\"n\":1}\n{\"n\":2,\"cut");  // a crash mid-line
    ASSERT_TRUE(Storage::Append("log.jsonl", "{\"n\":3}\n"));
    ASSERT_TRUE(Storage::Append("log.jsonl", "{\"n\":4}\n"));
    EXPECT_EQ(Text(), "{\"n\":1}\n{\"n\":2,\"cut\n{\"n\":3}\n{\"n\":4}\n");
}

class StorageFullDisk : public ::testing::Test {
protected:
    FaultyFileOps ops;
    testutil::StorageFixture fx{&ops};
    const platform::WriteOptions backup{true};
    // The path filter limits the failure to writes into a temporary file, the first stage of a
    // save. Each call queues one failure, so calling it twice also covers the retry.
    void FailNextSaveWithFullDisk() {
        ops.FailNth(Step::Write, 1, ENOSPC, std::string(Storage::kTempPrefix));
    }
};

// Before the failure the save is "second" and the backup "first". The full disk costs the backup
// "first", the retry then succeeds, and "second" moves into the backup's place.
TEST_F(StorageFullDisk, TheBackupOfAnOlderSaveMakesRoomAndTheWriteIsTriedOnce) {
    ASSERT_TRUE(Storage::Write("GameData.json", "first", backup));
    ASSERT_TRUE(Storage::Write("GameData.json", "second", backup));
    ASSERT_EQ(Storage::ReadBackup("GameData.json"), "first");
    FailNextSaveWithFullDisk();
    platform::LogCapture log;
    EXPECT_TRUE(Storage::Write("GameData.json", "third", backup));
    EXPECT_EQ(Storage::Read("GameData.json"), "third");
    EXPECT_EQ(Storage::ReadBackup("GameData.json"), "second") << "the save it replaced is the new backup";
    EXPECT_TRUE(log.Contains("disk is full"));
}

TEST_F(StorageFullDisk, WithoutABackupToFreeTheOldSaveStaysAndTheWriteFails) {
    // A first write has nothing to back up, so there is no older file whose removal could free
    // space.
    ASSERT_TRUE(Storage::Write("GameData.json", "first", backup));
    FailNextSaveWithFullDisk();
    platform::LogCapture log;
    EXPECT_FALSE(Storage::Write("GameData.json", "second", backup));
    EXPECT_EQ(Storage::Read("GameData.json"), "first");
    EXPECT_TRUE(log.Contains(std::strerror(ENOSPC))) << "the failure names the full disk";
}

TEST_F(StorageFullDisk, ARetryThatFailsAgainKeepsTheSaveItself) {
    ASSERT_TRUE(Storage::Write("GameData.json", "first", backup));
    ASSERT_TRUE(Storage::Write("GameData.json", "second", backup));
    FailNextSaveWithFullDisk();
    FailNextSaveWithFullDisk();  // and the retry
    EXPECT_FALSE(Storage::Write("GameData.json", "third", backup));
    EXPECT_EQ(Storage::Read("GameData.json"), "second") << "never the thing removed";
}

}  // namespace
