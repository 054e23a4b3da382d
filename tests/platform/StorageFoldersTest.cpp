// The save, the prefs and settings, and the logs each in their own folder; what an older game kept
// in the data folder is carried over once, and nothing is lost or overwritten on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FaultyFileOps.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using platform::Storage;
namespace fs = std::filesystem;

class StorageFolders : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetEchoToStderr(false); }
    void TearDown() override {
        Storage::Shutdown();
        platform::Log::SetEchoToStderr(true);
    }
    bool Start() { return Storage::Init({}, {data, config, state}); }

    testutil::TempDir root{"folders"};
    const std::string data = root / "share", config = root / "config", state = root / "state";
};

// Where each name is kept, and where an older copy of it in the data folder ends up.
TEST_F(StorageFolders, EachNameInItsFolderAndOlderFilesCarriedOverOnce) {
    struct Case {
        std::string name;
        const std::string* folder;
    };
    const Case cases[] = {
        {"GameData.json", &data},
        {"GameData.json.bak", &data},
        {"notifications.json", &data},
        {"prefs.json", &config},
        {"prefs.json.bak", &config},
        {"ads.json", &config},
        {"games_service.json", &config},
        {"remote_config.json", &config},
        {"BuildSettings.json", &config},
        {"analytics-service.jsonl", &state},
        {"prefs.json.corrupt-20270101T000000Z", &config},
    };
    fs::create_directories(data);
    for (const Case& c : cases) testutil::WriteFile(data + "/" + c.name, "old " + c.name);
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testutil::ReadFile(*c.folder + "/" + c.name), "old " + c.name);
        if (*c.folder != data) {
            EXPECT_FALSE(fs::exists(data + "/" + c.name));
        }
        EXPECT_EQ(Storage::Read(c.name).value_or(""), "old " + c.name);
        EXPECT_EQ(Storage::FullPath(c.name), *c.folder + "/" + c.name);
    }
    // What the game writes now goes to the new folders.
    ASSERT_TRUE(Storage::Write("prefs.json", "new prefs", {.keepBackup = true}));
    ASSERT_TRUE(Storage::Append("analytics-service.jsonl", "{}\n"));
    EXPECT_EQ(testutil::ReadFile(config + "/prefs.json"), "new prefs");
    EXPECT_EQ(testutil::ReadFile(config + "/prefs.json.bak"), "old prefs.json");
    EXPECT_EQ(testutil::ReadFile(state + "/analytics-service.jsonl"), "old analytics-service.jsonl\n{}\n");
    EXPECT_FALSE(fs::exists(data + "/prefs.json"));
    EXPECT_TRUE(Storage::FlushNow());
    Storage::Shutdown();

    // An older game run once more on the data folder alone leaves a new prefs file there; the next
    // start keeps both rather than overwrite the newer one.
    testutil::WriteFile(data + "/prefs.json", "prefs of an older game");
    platform::LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Storage::Read("prefs.json").value_or(""), "new prefs");
    EXPECT_EQ(testutil::ReadFile(data + "/prefs.json"), "prefs of an older game");
    EXPECT_TRUE(log.Contains("kept 'prefs.json'"));
}

// The new folder on another file system: the file is copied whole, then the old one goes; a copy
// that fails leaves the old one where it was.
TEST_F(StorageFolders, AcrossFileSystemsCopiedWholeOrLeftWhereItWas) {
    fs::create_directories(data);
    testutil::WriteFile(data + "/prefs.json", "old prefs");
    testutil::WriteFile(data + "/ads.json", "old ads");
    testutil::FaultyFileOps ops;
    ops.FailNth(testutil::FaultyFileOps::Step::Rename, 1, EXDEV, "prefs.json");
    ops.FailNth(testutil::FaultyFileOps::Step::Rename, 1, EXDEV, "ads.json");
    ops.FailNth(testutil::FaultyFileOps::Step::Write, 1, ENOSPC, "ads.json");
    ASSERT_TRUE(Storage::Init({data, &ops}, {data, config, state}));
    EXPECT_EQ(testutil::ReadFile(config + "/prefs.json"), "old prefs");
    EXPECT_FALSE(fs::exists(data + "/prefs.json"));
    EXPECT_EQ(testutil::ReadFile(data + "/ads.json"), "old ads");
    EXPECT_FALSE(fs::exists(config + "/ads.json"));
    EXPECT_FALSE(testutil::HasTempFile(config));
    Storage::Shutdown();  // before `ops` goes
}

// --data-dir: one folder holds everything, as the tests and the runner expect.
TEST_F(StorageFolders, OneFolderWhenTheDataFolderIsGiven) {
    const platform::StorageFolders given = Storage::Folders(data);
    EXPECT_EQ(given.data, data);
    EXPECT_TRUE(given.config.empty() && given.state.empty());
    ASSERT_TRUE(Storage::Init({}, given));
    ASSERT_TRUE(Storage::Write("prefs.json", "p"));
    ASSERT_TRUE(Storage::Append("analytics-x.jsonl", "{}\n"));
    EXPECT_EQ(testutil::ReadFile(data + "/prefs.json"), "p");
    EXPECT_EQ(testutil::ReadFile(data + "/analytics-x.jsonl"), "{}\n");
}

TEST(StorageDefaultFolders, FollowTheXdgVariablesElseTheHomeFolder) {
    struct Case {
        const char* variable;
        std::string (*folder)();
        const char* underHome;
    };
    const Case cases[] = {{"XDG_DATA_HOME", &Storage::DefaultDir, "/.local/share/sizzlora"},
                          {"XDG_CONFIG_HOME", &Storage::DefaultConfigDir, "/.config/sizzlora"},
                          {"XDG_STATE_HOME", &Storage::DefaultStateDir, "/.local/state/sizzlora"}};
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const char* was = std::getenv(c.variable);
        const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
        setenv(c.variable, "/xdg/here", 1);
        EXPECT_EQ(c.folder(), "/xdg/here/sizzlora");
        setenv(c.variable, "relative/is/ignored", 1);
        EXPECT_EQ(c.folder(), std::string("/home/player") + c.underHome);
        unsetenv(c.variable);
        EXPECT_EQ(c.folder(), std::string("/home/player") + c.underHome);
        if (saved) setenv(c.variable, saved->c_str(), 1);
    }
    const platform::StorageFolders defaults = Storage::Folders("");
    EXPECT_EQ(defaults.config, Storage::DefaultConfigDir());
    EXPECT_EQ(defaults.state, Storage::DefaultStateDir());
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
