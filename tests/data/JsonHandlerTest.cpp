/*
 * Checks reading, writing, backing up and deleting JSON files by name in a storage that the
 * fixture sets up per test. Missing files, whether saved or shipped with the app, are expected to
 * read as an empty string rather than fail. The preferences and the assets directory are
 * process-wide, so the fixture clears both after each test to keep one test from leaking into the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/JsonHandler.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

class JsonHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PlayerPrefs::Unload(); }
    void TearDown() override {
        platform::PlayerPrefs::Unload();
        platform::Resources::SetAssetsDir("");
    }
    testutil::StorageFixture storage;
};

TEST_F(JsonHandlerTest, SavesReadsAndTellsWhetherAFileExists) {
    const std::string name = GameConstants::GameDataJsonName + ".json";
    EXPECT_FALSE(JsonHandler::IsJsonExists(name));
    EXPECT_EQ(JsonHandler::LoadDataFromJson(name), "");
    BuyPrice price{5, 1};
    ASSERT_TRUE(JsonHandler::saveDataInJson(Stage_targets{3, 4}, name));
    EXPECT_TRUE(JsonHandler::IsJsonExists(name));
    EXPECT_EQ(JsonHandler::LoadDataFromJson(name), R"({"target":3,"reward":4})");
    // With true as the third argument the previous content moves to the .bak name: target 3,
    // reward 4 is read back from there after the price is written.
    ASSERT_TRUE(JsonHandler::saveDataInJson(price, name, true));
    EXPECT_EQ(JsonHandler::LoadDataFromJson(name + ".bak"), R"({"target":3,"reward":4})");
}

TEST_F(JsonHandlerTest, ReadsShippedResources) {
    testutil::TempDir assets;
    testutil::WriteFile(assets / "GameData.json", "{}");
    platform::Resources::SetAssetsDir(assets.path());
    EXPECT_EQ(JsonHandler::LoadDataFromDefaultCreatedJson("GameData"), "{}");
    EXPECT_EQ(JsonHandler::LoadDataFromDefaultCreatedJson("Missing"), "");
}

TEST_F(JsonHandlerTest, DeleteAllJsonsResetsTheSavesButNotThePreferences) {
    for (const char* name : {"GameData.json", "GameData.json.bak", "MapJson.json", "notes.txt"}) {
        ASSERT_TRUE(platform::Storage::Write(name, "{}"));
    }
    platform::PlayerPrefs::SetInt("RateUsCount", 3);
    ASSERT_TRUE(platform::PlayerPrefs::Save());
    platform::LogCapture log;
    JsonHandler::DeleteAllJsons();
    // Even notes.txt goes, so deletion isn't limited to JSON names.
    EXPECT_EQ(platform::Storage::List(),
              std::vector<std::string>{std::string(platform::PlayerPrefs::kFileName)});
    EXPECT_TRUE(log.Contains(platform::Storage::FullPath("MapJson.json")));
    // Dropping the in-memory values forces the next read to come from the surviving file.
    platform::PlayerPrefs::Unload();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("RateUsCount"), 3);
}

}  // namespace
}  // namespace game
