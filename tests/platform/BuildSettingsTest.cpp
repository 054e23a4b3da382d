/*
 * Checks that the build settings start from built-in values and that a JSON file in the assets
 * directory and another in the data directory can each override single settings. The fixture
 * points the resource loader at an empty temporary directory, so a test sees only the files it
 * writes itself. Because the settings are static state, a test writes its files first, then calls
 * Reload, and only then reads Get. A plain test at the end checks the app's own name and version.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AppInfo.h"
#include "platform/BuildSettings.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"

using platform::BuildSettings;

namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the temporary directory exists by the time its
    // path is passed on.
    BuildSettingsTest() { platform::Resources::SetAssetsDir(assets.path()); }
    ~BuildSettingsTest() override {
        platform::Resources::SetAssetsDir({});
        BuildSettings::Reload();
    }
    testutil::StorageFixture fx;
    testutil::TempDir assets;
};

// Flattens the settings into a list so that two sets compare in one check. Its length also serves
// as the number of settings, so a new setting has to be added here as well as to the shipped file.
std::vector<std::string> AllValues(const BuildSettings& s) {
    return {s.rewardedAdUnitId,    s.adAppId,           s.leaderboardId,
            s.supportEmail,        s.storePlatformName, s.storeRatingAddress,
            s.privacyPolicyAddress};
}

TEST_F(BuildSettingsTest, TheShippedFileHoldsTheBuiltInValues) {
    platform::Resources::SetAssetsDir({});
    platform::LogCapture log;
    BuildSettings::Reload();
    EXPECT_EQ(AllValues(BuildSettings::Get()), AllValues(BuildSettings{}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    auto shipped = platform::Json::Parse(platform::Resources::LoadText("BuildSettings"));
    ASSERT_TRUE(shipped);
    // A setting left out of the file would quietly keep its built-in value and pass the comparison
    // above; the count catches that.
    EXPECT_EQ(shipped->members().size(), AllValues(BuildSettings{}).size()) << "every setting is in the file";
}

TEST_F(BuildSettingsTest, TheDataDirectoryFileReplacesSingleValues) {
    testutil::WriteFile(assets / "BuildSettings.json", R"({"leaderboardId":"shipped_board"})");
    testutil::WriteFile(fx.dir / "BuildSettings.json", R"({"supportEmail":"tester@sizzlora.example"})");
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::Get().leaderboardId, "shipped_board");
    EXPECT_EQ(BuildSettings::Get().supportEmail, "tester@sizzlora.example");
    // Neither file names this setting, so it keeps its built-in value.
    EXPECT_EQ(BuildSettings::Get().privacyPolicyAddress, BuildSettings{}.privacyPolicyAddress);
}

TEST_F(BuildSettingsTest, MissingOrBadFilesAreLoggedAndChangeNothing) {
    struct Case {
        const char* shipped;  // null: no file
        const char* expectLog;
    } cases[] = {
        {nullptr, "no assets/BuildSettings.json"},
        {"{not json", "not a JSON object"},
        {"[\"a\"]", "not a JSON object"},
        {R"({"leaderboardId":7})", "not a text"},
        {R"({"leaderBoardId":"typo"})", "1 unknown setting(s)"},
    };
    for (auto& c : cases) {
        // Clears the previous case's file; removing a missing file is no error, and the null case
        // depends on the file being absent.
        std::filesystem::remove(assets / "BuildSettings.json");
        if (c.shipped) testutil::WriteFile(assets / "BuildSettings.json", c.shipped);
        platform::LogCapture log;
        BuildSettings::Reload();
        EXPECT_EQ(AllValues(BuildSettings::Get()), AllValues(BuildSettings{})) << c.expectLog;
        EXPECT_TRUE(log.Contains(c.expectLog)) << c.expectLog;
    }
}

TEST(AppInfo, NamesTheApp) {
    EXPECT_EQ(platform::AppInfo::PackageId(), "com.sizzlora.game");
    EXPECT_EQ(platform::AppInfo::AppName(), "Sizzlora");
    EXPECT_EQ(platform::AppInfo::Version(), SIZZLORA_VERSION);
    // An empty version macro would satisfy the comparison above, so emptiness is checked
    // separately.
    EXPECT_FALSE(platform::AppInfo::Version().empty());
}

}  // namespace
