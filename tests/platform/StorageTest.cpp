/*
 * Checks the storage against real temporary folders: whole-file writes, backups, delayed syncing,
 * name rules, moving bad files aside, the start and the lock on a folder. The StorageTest fixture
 * sends file calls through a FaultyFileOps, which counts them, records them and can fail a chosen
 * one. A write can be read back at once, while its fsync waits for a flush or for Shutdown. The
 * storage state belongs to the whole process, so tests that start it by hand also shut it down.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "platform/FaultyFileOps.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"
#include "support/Wasm.h"

using platform::Storage;
using platform::WriteOptions;
using testutil::FaultyFileOps;
using Step = testutil::FaultyFileOps::Step;

namespace {

// The two differ in length, filler and ending, so a cut or mixed file equals neither. They are
// also long enough to need many calls when writes are short.
const std::string kOld = std::string(70000, 'o') + "old end";
const std::string kNew = std::string(90000, 'n') + "new end";

// NAME.corrupt-YYYYMMDDTHHMMSSZ
bool IsCorruptName(const std::string& s, const std::string& name) {
    const std::string prefix = name + ".corrupt-";
    // The stamp is 16 characters: 8 digits, T, 6 digits and Z. Checking the length first means the
    // loop below sees all of them and nothing more.
    if (s.rfind(prefix, 0) != 0 || s.size() != prefix.size() + 16) return false;
    std::string stamp = s.substr(prefix.size());
    for (size_t i = 0; i < stamp.size(); ++i) {
        // Index 8 is the T and index 15 the Z, as in 20270101T000000Z. The cast matters because
        // isdigit is undefined for a negative char.
        bool ok = i == 8    ? stamp[i] == 'T'
                  : i == 15 ? stamp[i] == 'Z'
                            : std::isdigit(static_cast<unsigned char>(stamp[i]));
        if (!ok) return false;
    }
    return true;
}

// Member order counts here: `ops` comes first so that it outlives the fixture holding its address,
// and `dir` refers into `fx`, so it must follow it.
class StorageTest : public ::testing::Test {
protected:
    FaultyFileOps ops;
    testutil::StorageFixture fx{&ops};
    const testutil::TempDir& dir = fx.dir;
};

TEST_F(StorageTest, WriteReadRoundTripAndOverwrite) {
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_FALSE(Storage::Read("save.json").has_value());
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    EXPECT_EQ(Storage::Read("save.json"), kNew);
    EXPECT_TRUE(Storage::Exists("save.json"));
    EXPECT_EQ(testutil::ReadFile(dir / "save.json"), kNew);
    EXPECT_EQ(Storage::FullPath("save.json"), dir / "save.json");
    // An empty file reads back as an empty string, which differs from the missing value that an
    // absent file gives above.
    ASSERT_TRUE(Storage::Write("empty", ""));
    EXPECT_EQ(Storage::Read("empty"), "");
}

TEST_F(StorageTest, FilesAreOnlyForTheUser) {
    ASSERT_TRUE(Storage::Write("save.json", "x"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "save.json").c_str(), &st), 0);
    // The mask keeps the group and other bits. Mode 0600 leaves 0, while 0644 would leave 0044 and
    // fail.
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(StorageTest, ShortWritesAreRetriedUntilEveryByteIsWritten) {
    ops.SetShortWrites(true);
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    // Proves that the writes really were split. Without it the test would also pass if short
    // writes had not been switched on.
    EXPECT_GT(ops.Calls(Step::Write), 10);
    EXPECT_EQ(Storage::Read("save.json"), kNew);
}

// "disk full at once" -> "disk_full_at_once", for test names.
std::string CaseName(const char* what) {
    std::string s;
    // GoogleTest allows only letters, digits and underscores here, so "rename I/O error" becomes
    // rename_I_O_error. Descriptions within one suite must stay distinct after this, since
    // duplicate test names are refused.
    for (const char* p = what; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
}

struct WriteFault {
    const char* what;
    Step step;
    // Counts calls of the step, starting at 1. With short writes, 3 lets two pieces land before
    // the error, so a partly filled temporary file has to be cleaned up.
    int nth;
    int err;
    bool shortWrites;
};

void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.what; }

// StorageTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class StorageWriteFault : public StorageTest, public ::testing::WithParamInterface<WriteFault> {};

// Whatever step fails, the old file stays whole, nothing temporary is left, the failure names the file,
// and the next write goes through.
TEST_P(StorageWriteFault, KeepsTheOldFileAndTheNextWriteSucceeds) {
    const WriteFault& f = GetParam();
    // Written before any fault is armed, so there is a complete old file to lose.
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    ops.SetShortWrites(f.shortWrites);
    ops.FailNth(f.step, f.nth, f.err, std::string(Storage::kTempPrefix));
    if (f.step == Step::Rename) ops.FailNth(f.step, f.nth, f.err);
    platform::LogCapture log;
    EXPECT_FALSE(Storage::Write("save.json", kNew));
    EXPECT_TRUE(log.Contains("save.json")) << f.what;
    EXPECT_EQ(Storage::Read("save.json"), kOld) << f.what;
    EXPECT_FALSE(testutil::HasTempFile(dir.path())) << f.what;
    // Drops the remaining faults and the short writes. The write that follows then shows that the
    // failed one left nothing behind that blocks the name.
    ops.Clear();
    ASSERT_TRUE(Storage::Write("save.json", kNew)) << f.what;
    EXPECT_EQ(Storage::Read("save.json"), kNew);
}

// The rows cover opening, writing, closing and renaming the temporary file. The rename is what
// replaces save.json, so a failure up to that point leaves the old content in place. Fsync is not
// among them because Write does not sync; its failures are covered by StorageSyncFault.
INSTANTIATE_TEST_SUITE_P(EachStep, StorageWriteFault,
                         ::testing::Values(WriteFault{"disk full at once", Step::Write, 1, ENOSPC, false},
                                           WriteFault{"disk full after short writes", Step::Write, 3, ENOSPC,
                                                      true},
                                           WriteFault{"I/O error while writing", Step::Write, 1, EIO, false},
                                           WriteFault{"read-only directory", Step::Open, 1, EROFS, false},
                                           WriteFault{"late error on close", Step::Close, 1, EIO, false},
                                           WriteFault{"rename refused", Step::Rename, 1, EACCES, false},
                                           WriteFault{"rename I/O error", Step::Rename, 1, EIO, false}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(StorageTest, AWriteDoesNotWaitForTheDiskAndFlushNowSyncsFileAndDirectory) {
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    EXPECT_EQ(ops.Calls(Step::Fsync), 0);
    EXPECT_TRUE(Storage::FlushNow());
    // A trace entry is the step's number, a space and the path, as in "N /dir/save.json". Taking
    // the text from position 2 needs the Fsync step to have a one-digit number.
    auto trace = ops.Trace();
    std::vector<std::string> syncs;
    for (auto& t : trace)
        if (t.rfind(std::to_string(int(Step::Fsync)) + " ", 0) == 0) syncs.push_back(t.substr(2));
    ASSERT_EQ(syncs.size(), 2u);
    // The order matters. The file's content is synced first, then the folder that holds its name,
    // because a rename lasts through a power cut only once the folder is on disk too.
    EXPECT_EQ(syncs[0], dir / "save.json");
    EXPECT_EQ(syncs[1], dir.path());
    EXPECT_TRUE(Storage::FlushNow());
    EXPECT_EQ(ops.Calls(Step::Fsync), 2) << "nothing changed, nothing to sync";
}

struct SyncFault {
    const char* what;
    std::vector<std::pair<Step, std::string>> failures;  // step and path fragment, each failed once
    // True only where the rewrite after the failed sync gets through within the same flush.
    bool firstFlushOk;
};

void PrintTo(const SyncFault& f, std::ostream* os) { *os << f.what; }

class StorageSyncFault : public StorageTest, public ::testing::WithParamInterface<SyncFault> {};

// After a failed fsync the disk may hold anything: the file is written again in full; if even that
// fails, the current file still reads back whole and the next flush tries again.
TEST_P(StorageSyncFault, FileStaysWholeAndTheNextFlushRepairs) {
    const SyncFault& f = GetParam();
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    // Settles the old content first, so the flush under test has only the new write to deal with.
    ASSERT_TRUE(Storage::FlushNow());
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    // DIR stands for the temporary folder, whose path is known only at run time. That path is also
    // part of each file path inside it, so it is passed in the "=" form instead of as a plain
    // fragment.
    for (auto& [step, path] : f.failures) ops.FailNth(step, 1, EIO, path == "DIR" ? "=" + dir.path() : path);
    platform::LogCapture log;
    EXPECT_EQ(Storage::FlushNow(), f.firstFlushOk) << f.what;
    EXPECT_EQ(Storage::Read("save.json"), kNew) << f.what;
    EXPECT_FALSE(testutil::HasTempFile(dir.path())) << f.what;
    // When only the folder's sync fails, the log has to name the folder. In the other rows it has
    // to name the file.
    EXPECT_TRUE(
        log.Contains(f.failures.size() == 1 && f.failures[0].second == "DIR" ? dir.path() : "save.json"))
        << f.what;
    ops.Clear();
    EXPECT_TRUE(Storage::FlushNow()) << f.what;
    EXPECT_EQ(Storage::Read("save.json"), kNew) << f.what;
}

// The slash in "/save.json" picks the file under its final name, because a temporary name has its
// prefix between the slash and the file's name. The ".sztmp." fragment picks the rewrite. A row
// with two failures thus breaks the first sync and then one step of its repair.
INSTANTIATE_TEST_SUITE_P(
    EachStep, StorageSyncFault,
    ::testing::Values(SyncFault{"file fsync fails, the rewrite works", {{Step::Fsync, "/save.json"}}, true},
                      SyncFault{"file fsync and the rewrite's fsync fail",
                                {{Step::Fsync, "/save.json"}, {Step::Fsync, ".sztmp."}},
                                false},
                      SyncFault{"file fsync fails, the rewrite's rename fails",
                                {{Step::Fsync, "/save.json"}, {Step::Rename, ".sztmp."}},
                                false},
                      SyncFault{"file fsync fails, the rewrite cannot write",
                                {{Step::Fsync, "/save.json"}, {Step::Write, ".sztmp."}},
                                false},
                      SyncFault{"directory fsync fails", {{Step::Fsync, "DIR"}}, false}),
    [](const auto& info) { return CaseName(info.param.what); });

// After a failed fsync the system may drop the unwritten pages or mark them clean, so a second
// fsync can succeed with the data still not on disk. The proof used here is the rename count:
// writing the file again ends in one more rename, while syncing alone adds none.
TEST_F(StorageTest, AFileWhoseSyncFailedIsWrittenAgainNotMerelySyncedAgain) {
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    ops.FailNth(Step::Fsync, 1, EIO, "/save.json");
    ops.FailNth(Step::Fsync, 1, EIO, ".sztmp.");
    EXPECT_FALSE(Storage::FlushNow());
    int renames = ops.Calls(Step::Rename);
    EXPECT_TRUE(Storage::FlushNow());
    EXPECT_EQ(ops.Calls(Step::Rename), renames + 1);
}

// Leaves a repair pending twice, then changes the file before the next flush, once by a newer
// write and once by deleting it. The repair has to respect the state at the time of the flush, or
// it would bring back old content or a deleted file.
TEST_F(StorageTest, ANewerWriteIsNotUndoneByTheRepairOfAnOlderOne) {
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    ops.FailNth(Step::Fsync, 1, EIO, "/save.json");
    ops.FailNth(Step::Fsync, 1, EIO, ".sztmp.");
    EXPECT_FALSE(Storage::FlushNow());
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    EXPECT_TRUE(Storage::FlushNow());
    EXPECT_EQ(Storage::Read("save.json"), kNew);
    ASSERT_TRUE(Storage::Write("gone", kOld));
    ops.FailNth(Step::Fsync, 1, EIO, "/gone");
    ops.FailNth(Step::Fsync, 1, EIO, ".sztmp.");
    EXPECT_FALSE(Storage::FlushNow());
    ASSERT_TRUE(Storage::Delete("gone"));
    EXPECT_TRUE(Storage::FlushNow());
    EXPECT_FALSE(Storage::Exists("gone")) << "a deleted file must not come back";
}

TEST(StorageFlusher, SyncsAChangeWithoutBeingAsked) {
    FaultyFileOps ops;
    testutil::TempDir dir;
    platform::Log::SetEchoToStderr(false);
    ASSERT_TRUE(Storage::Init({dir.path(), &ops, std::chrono::milliseconds(20)}));
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    // Waits up to about ten seconds but stops at the second fsync, one for the file and one for
    // its folder. The long limit is for slow machines and costs nothing on a pass.
    for (int i = 0; i < 1000 && ops.Calls(Step::Fsync) < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(ops.Calls(Step::Fsync), 2);
    // Must come before `ops` goes out of scope, since the flusher makes its calls through it.
    Storage::Shutdown();
    platform::Log::SetEchoToStderr(true);
}

// What a build without the flusher thread calls from its loop: only changes past their delay are synced.
TEST(StorageFlusher, FlushDueSyncsOnlyWhatHasWaitedItsDelay) {
    FaultyFileOps ops;
    testutil::TempDir dir;
    platform::Log::SetEchoToStderr(false);
    ASSERT_TRUE(Storage::Init({dir.path(), &ops, std::chrono::hours(1)}));
    ASSERT_TRUE(Storage::Write("save.json", kNew));
    Storage::FlushDue();
    EXPECT_EQ(ops.Calls(Step::Fsync), 0) << "not due for an hour";
    Storage::Shutdown();  // syncs it
    // The counter runs on across both starts, so the syncs made by the shutdown are taken off
    // below.
    const int before = ops.Calls(Step::Fsync);
    ASSERT_TRUE(Storage::Init({dir.path(), &ops, std::chrono::milliseconds(0)}));
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    Storage::FlushDue();
    EXPECT_EQ(ops.Calls(Step::Fsync) - before, 2) << "the file and its folder, once";
    Storage::Shutdown();
    platform::Log::SetEchoToStderr(true);
}

// The backup follows the writes that ask for one: none after v1, v1 after v2, still v1 after the
// plain v3, and v3 after v4. v2 was replaced by a plain write and so does not reach the backup.
TEST_F(StorageTest, KeepBackupKeepsThePreviousFile) {
    ASSERT_TRUE(Storage::Write("save.json", "v1", WriteOptions{true}));
    EXPECT_FALSE(Storage::ReadBackup("save.json").has_value()) << "nothing to keep on the first write";
    ASSERT_TRUE(Storage::Write("save.json", "v2", WriteOptions{true}));
    EXPECT_EQ(Storage::ReadBackup("save.json"), "v1");
    ASSERT_TRUE(Storage::Write("save.json", "v3"));
    EXPECT_EQ(Storage::ReadBackup("save.json"), "v1") << "a plain write leaves the backup alone";
    ASSERT_TRUE(Storage::Write("save.json", "v4", WriteOptions{true}));
    EXPECT_EQ(Storage::ReadBackup("save.json"), "v3");
    EXPECT_EQ(Storage::Read("save.json"), "v4");
    EXPECT_FALSE(testutil::HasTempFile(dir.path()));
}

// The writer takes the reader's limit, so every file written is one the next start reads.
TEST_F(StorageTest, NothingLargerThanTheReaderTakesIsWritten) {
    ASSERT_TRUE(Storage::Write("save.json", kOld, {.keepBackup = true}));
    ASSERT_TRUE(Storage::Write("save.json", kNew, {.keepBackup = true}));
    const std::string largest(Storage::kMaxFileSize, 'x');
    platform::LogCapture log;
    // One byte over the limit. The size must be refused before the backup is renewed; otherwise
    // kNew would already have replaced kOld there.
    EXPECT_FALSE(Storage::Write("save.json", largest + "x", {.keepBackup = true}));
    EXPECT_TRUE(log.Contains("previous file is kept"));
    EXPECT_EQ(Storage::Read("save.json"), kNew);
    EXPECT_EQ(Storage::ReadBackup("save.json"), kOld) << "the backup is not touched either";
    ASSERT_TRUE(Storage::Write("big", largest));
    EXPECT_EQ(Storage::Read("big")->size(), Storage::kMaxFileSize);
}

TEST_F(StorageTest, KeepBackupCopiesWhereHardLinksAreRefused) {
    ASSERT_TRUE(Storage::Write("save.json", kOld));
    // EPERM is what Linux gives for a hard link on a file system that has none. The backup must
    // then come from a copy, with the same result for the caller.
    ops.FailNth(Step::Link, 1, EPERM);
    ASSERT_TRUE(Storage::Write("save.json", kNew, WriteOptions{true}));
    EXPECT_EQ(Storage::ReadBackup("save.json"), kOld);
    EXPECT_EQ(Storage::Read("save.json"), kNew);
    EXPECT_TRUE(Storage::FlushNow());
}

TEST_F(StorageTest, InvalidNamesAreRefusedEverywhereAndNothingIsCreated) {
    // Path parts, both kinds of slash, any double dot, an embedded zero byte, the storage's own
    // temporary and lock names, and a name one character too long. The zero-byte name is given its
    // length of 3, because a plain literal would stop at "a", which is a valid name.
    const std::vector<std::string> bad = {"",
                                          ".",
                                          "..",
                                          "../escape",
                                          "a/b",
                                          "/etc/passwd",
                                          "a\\b",
                                          "..\\x",
                                          "x..y",
                                          std::string("a\0b", 3),
                                          std::string(Storage::kTempPrefix) + "x",
                                          std::string(Storage::kLockName),
                                          std::string(Storage::kMaxNameLength + 1, 'a')};
    for (auto& name : bad) {
        // A new capture for each name, so a refusal logged for an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        EXPECT_FALSE(Storage::IsValidName(name)) << name;
        EXPECT_FALSE(Storage::Write(name, "x")) << name;
        EXPECT_FALSE(Storage::Append(name, "x")) << name;
        EXPECT_FALSE(Storage::Read(name).has_value()) << name;
        EXPECT_FALSE(Storage::ReadBackup(name).has_value()) << name;
        EXPECT_FALSE(Storage::Exists(name)) << name;
        EXPECT_FALSE(Storage::Delete(name)) << name;
        EXPECT_EQ(Storage::MoveAside(name, "test"), "") << name;
        EXPECT_EQ(Storage::FullPath(name), "") << name;
        EXPECT_TRUE(log.Contains("refused")) << name;
    }
    // The lock file comes from Init, so it is the one entry the folder may hold after all these
    // refusals.
    EXPECT_EQ(testutil::RawList(dir.path()), std::vector<std::string>{std::string(Storage::kLockName)});
    for (std::string good : {"GameData.json", ".hidden", "a.b.c", "with space", "x.y"}) {
        EXPECT_TRUE(Storage::IsValidName(good)) << good;
        EXPECT_TRUE(Storage::Write(good, good)) << good;
        EXPECT_EQ(Storage::Read(good), good);
    }
}

TEST_F(StorageTest, ListDeleteAndAppend) {
    ASSERT_TRUE(Storage::Write("b", "1"));
    ASSERT_TRUE(Storage::Write("a", "2"));
    // Placed after Init, which removes such leftovers, so here List itself has to skip it. The
    // lock file and the subfolder are left out as well, and the names come back sorted although b
    // was written first.
    testutil::WriteFile(dir / (std::string(Storage::kTempPrefix) + "b.1.1"), "stale");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(Storage::List(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Storage::Delete("a"));
    EXPECT_TRUE(Storage::Delete("a")) << "already gone counts as done";
    EXPECT_FALSE(Storage::Exists("sub")) << "only files";
    ASSERT_TRUE(Storage::Append("log.jsonl", "one\n"));
    ASSERT_TRUE(Storage::Append("log.jsonl", "two\n"));
    EXPECT_EQ(Storage::Read("log.jsonl"), "one\ntwo\n");
    EXPECT_TRUE(Storage::FlushNow());
}

// Moving aside is a rename within the folder, so the bad content stays readable through Storage
// under the returned name. The log gives both the reason and that new name.
TEST_F(StorageTest, MoveAsideKeepsTheBadFileUnderATimeStampedName) {
    ASSERT_TRUE(Storage::Write("GameData.json", "{broken"));
    platform::LogCapture log;
    std::string first = Storage::MoveAside("GameData.json", "not valid JSON");
    EXPECT_TRUE(IsCorruptName(first, "GameData.json")) << first;
    EXPECT_FALSE(Storage::Exists("GameData.json"));
    EXPECT_EQ(Storage::Read(first), "{broken");
    EXPECT_TRUE(log.Contains("not valid JSON"));
    EXPECT_TRUE(log.Contains(first));
    ASSERT_TRUE(Storage::Write("GameData.json", "{again"));
    // This most likely falls in the same second as the first move, so the stamp alone may not be
    // unique. The name is only required to be different, not to fit the exact pattern.
    std::string second = Storage::MoveAside("GameData.json", "again");
    EXPECT_NE(second, "");
    EXPECT_NE(second, first) << "two in the same second must not overwrite each other";
    EXPECT_EQ(Storage::Read(second), "{again");
    EXPECT_EQ(Storage::Read(first), "{broken");
    // With nothing to move the result is the empty string, the same as for a refused name.
    EXPECT_EQ(Storage::MoveAside("missing", "x"), "");
}

TEST(StorageInit, CreatesMissingDirectoriesAndRemovesLeftoverTemporaryFiles) {
    testutil::TempDir root;
    std::string dir = root / "a/b/sizzlora";
    platform::Log::SetEchoToStderr(false);
    ASSERT_TRUE(Storage::Init({dir}));
    ASSERT_TRUE(Storage::Write("keep", "1"));
    Storage::Shutdown();
    // Left as by a process that died while saving. Init must recognise it by the prefix alone and
    // leave other files alone, even those it did not write itself, such as user-file.
    testutil::WriteFile(dir + "/" + std::string(Storage::kTempPrefix) + "keep.99.7", "half a save");
    testutil::WriteFile(dir + "/user-file", "mine");
    platform::LogCapture log;
    ASSERT_TRUE(Storage::Init({dir}));
    EXPECT_EQ(testutil::RawList(dir),
              (std::vector<std::string>{std::string(Storage::kLockName), "keep", "user-file"}));
    EXPECT_TRUE(log.Contains("temporary"));
    Storage::Shutdown();
    platform::Log::SetEchoToStderr(true);
}

// The shutdown first makes the test independent of what ran before it. Reads and writes fail with
// a message, while FlushNow succeeds because nothing is waiting to be synced.
TEST(StorageInit, UseBeforeInitFailsWithAMessage) {
    Storage::Shutdown();
    platform::Log::SetEchoToStderr(false);
    platform::LogCapture log;
    EXPECT_FALSE(Storage::Write("save.json", "x"));
    EXPECT_FALSE(Storage::Read("save.json").has_value());
    EXPECT_TRUE(log.Contains("not initialised"));
    EXPECT_TRUE(Storage::FlushNow());
    platform::Log::SetEchoToStderr(true);
}

TEST(StorageInit, ADirectoryThatCannotBeMadeFailsInit) {
    testutil::TempDir root;
    // A regular file stands where a parent folder is needed. This fails for every user, unlike a
    // folder without write permission, which root could still use.
    testutil::WriteFile(root / "file", "x");
    platform::Log::SetEchoToStderr(false);
    platform::LogCapture log;
    EXPECT_FALSE(Storage::Init({root / "file/sub"}));
    EXPECT_FALSE(Storage::IsInitialized());
    EXPECT_TRUE(log.Contains("cannot create"));
    platform::Log::SetEchoToStderr(true);
}

// Saves the environment variable and puts it back.
class EnvVar {
public:
    // Keeps the pointer to the name, so the name must outlive the object; the literals used here
    // do. The value is copied, because a later setenv may invalidate what getenv returned.
    explicit EnvVar(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        if (v) old_ = v;
    }
    // Restoring in the destructor also covers a test that ends early. A variable that was unset is
    // removed again, not set to an empty value.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Null unsets the variable, which is a different case from setting it to an empty string.
    void Set(const char* v) {
        if (v)
            ::setenv(name_, v, 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorageDefaultDir, FollowsXdgDataHomeThenHome) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    // Only an absolute XDG path is followed. Unset, empty and relative values all fall back to the
    // folder under HOME.
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/data/x", "/home/p", "/data/x/sizzlora"},
        {nullptr, "/home/p", "/home/p/.local/share/sizzlora"},
        {"", "/home/p", "/home/p/.local/share/sizzlora"},
        {"relative/dir", "/home/p", "/home/p/.local/share/sizzlora"},
    };
    for (auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(Storage::DefaultDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(StorageDefaultDir, DataDirFromArgs) {
    // Both spellings are accepted, with the value as the next argument or after an equals sign. A
    // missing value gives an empty string, and --data-directory must not match merely because it
    // begins with the same letters.
    struct Case {
        std::vector<const char*> args;
        std::string expected;
    } cases[] = {
        {{"game"}, ""},
        {{"game", "--data-dir", "/tmp/d"}, "/tmp/d"},
        {{"game", "--seed", "3", "--data-dir=/tmp/e"}, "/tmp/e"},
        {{"game", "--data-dir"}, ""},
        {{"game", "--data-directory", "/x"}, ""},
    };
    // The vector has no null pointer after its last entry, unlike a real argv, so the parser has
    // to stop at the count. The row that ends in --data-dir tests that edge.
    for (auto& c : cases) EXPECT_EQ(Storage::DataDirFromArgs(int(c.args.size()), c.args.data()), c.expected);
}

}  // namespace

namespace {

// A second game on a folder: a child process that takes the folder as a game does and holds it
// until it is killed or told to go.
class OtherGame {
public:
    // The child reports over a pipe whether its Init succeeded, and the parent waits for that
    // byte. The answer is therefore settled when the constructor returns, and a test needs no
    // sleep.
    explicit OtherGame(const std::string& dir) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const char ok = platform::Storage::Init({dir}) ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            // The child stays here until it is killed. Returning would let it run the rest of the
            // test and its destructors as a second copy.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char ok = '0';
        // If the child died or the fork failed, the pipe closes without a byte, read returns 0 and
        // the game counts as not started.
        started_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~OtherGame() { Kill(); }
    bool started() const { return started_; }
    void Kill() {
        // Covers a failed pipe or fork and a second call from the destructor. The guard matters,
        // since kill with -1 would signal every process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // By now waitpid has confirmed that the child is gone, so its hold on the folder has ended
        // before Kill returns and the next Init does not race with it.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace

TEST(StorageLock, ASecondGameOnTheFolderStopsWithoutTouchingAFileAndAKilledOneBlocksNothing) {
    SZ_SKIP_UNDER_WASM("fork");
    testutil::TempDir root;
    const std::string dir = root / "sizzlora";
    platform::Log::SetEchoToStderr(false);
    ASSERT_TRUE(Storage::Init({dir}));
    ASSERT_TRUE(Storage::Write("GameData.json", "progress"));
    // Gives the folder up so that the child can take it. The saved file stays and is used at the
    // end to show that nothing was lost.
    Storage::Shutdown();

    OtherGame first(dir);
    ASSERT_TRUE(first.started());
    // The running game's unfinished write, which a second start must not clean away.
    const std::string tmp = dir + "/" + std::string(Storage::kTempPrefix) + "GameData.json.1.1";
    testutil::WriteFile(tmp, "half");
    // Taken after the half-written file is added, so comparing the lists shows that the refused
    // start neither removed nor created anything.
    const auto before = testutil::RawList(dir);
    platform::LogCapture log;
    EXPECT_FALSE(Storage::Init({dir}));
    EXPECT_TRUE(Storage::HeldByAnotherGame());
    EXPECT_TRUE(log.Contains("another game is running"));
    EXPECT_FALSE(Storage::IsInitialized());
    EXPECT_EQ(testutil::RawList(dir), before);
    EXPECT_EQ(testutil::ReadFile(tmp), "half");

    first.Kill();  // as by a crash or the task manager: nothing is cleaned up behind it
    // The same call that was refused now succeeds and removes the half-written file, so cleaning
    // depends on holding the folder and not on the file's age or name.
    ASSERT_TRUE(Storage::Init({dir}));
    EXPECT_FALSE(Storage::HeldByAnotherGame());
    EXPECT_FALSE(std::filesystem::exists(tmp)) << "leftovers are cleaned under the lock";
    EXPECT_EQ(Storage::Read("GameData.json"), "progress");
    OtherGame second(dir);
    EXPECT_FALSE(second.started()) << "this process holds the folder now";
    // Releases the folder within a process that goes on running, which shows that an orderly
    // shutdown is enough and the process need not end.
    Storage::Shutdown();
    OtherGame third(dir);
    EXPECT_TRUE(third.started()) << "a game that shut down lets the next one in";
    platform::Log::SetEchoToStderr(true);
}
