/*
 * Checks loading of text assets by name from a directory that is set explicitly, taken from the
 * environment, or found by the build's fallback. Bad names give an empty text and a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/Files.h"
#include "support/TempDir.h"

using platform::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        platform::Log::SetEchoToStderr(false);
        std::filesystem::create_directories(assets / "levels");
        testutil::WriteFile(assets / "GameData.json", R"({"restorent":[]})");
        testutil::WriteFile(assets / "notes.txt", "plain");
        testutil::WriteFile(assets / "levels/one.json", "[1]");
        Resources::SetAssetsDir(assets.path());
    }
    ~ResourcesTest() override {
        // An empty path removes the override, so later tests get the normal search again.
        Resources::SetAssetsDir({});
        platform::Log::SetEchoToStderr(true);
    }
    testutil::TempDir assets;
};

TEST_F(ResourcesTest, LoadsTextByName) {
    EXPECT_EQ(Resources::LoadText("GameData"), R"({"restorent":[]})");
    // The extension may be given or left out.
    EXPECT_EQ(Resources::LoadText("GameData.json"), R"({"restorent":[]})");
    EXPECT_EQ(Resources::LoadText("notes"), "plain");
    EXPECT_EQ(Resources::LoadText("levels/one"), "[1]");
    EXPECT_TRUE(Resources::Exists("GameData"));
}

TEST_F(ResourcesTest, MissingOrOutsideNamesGiveEmptyTextAndAMessage) {
    // The file really exists, so an empty result proves a refusal and not just a missing file.
    // "levels/../GameData" would end up inside the folder, yet is refused too.
    testutil::WriteFile(assets / "../outside.json", "secret");
    for (std::string name : {"Missing", "../outside", "/etc/passwd", "levels/../GameData", "", "a\\b"}) {
        platform::LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), "") << name;
        EXPECT_FALSE(log.lines().empty()) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
    }
    std::filesystem::remove(assets / "../outside.json");
}

TEST_F(ResourcesTest, TheAssetsDirectoryComesFromTheEnvironmentThenTheBuild) {
    Resources::SetAssetsDir({});
    const char* old = std::getenv("SIZZLORA_ASSETS");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("SIZZLORA_ASSETS", assets.path().c_str(), 1);
    EXPECT_EQ(Resources::AssetsDir(), assets.path());
    ::unsetenv("SIZZLORA_ASSETS");
    // No assets next to the test binary, so the source tree's folder is used; it ships BuildSettings.
    EXPECT_TRUE(Resources::Exists("BuildSettings")) << Resources::AssetsDir();
    // If the variable was not set before, it stays unset.
    if (old) ::setenv("SIZZLORA_ASSETS", saved.c_str(), 1);
}

}  // namespace
