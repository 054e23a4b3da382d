/*
 * Checks that logged events end up in the right place and can be read back. A test logs through
 * the static Analytics calls, which by default append one JSON object per line to a file named
 * after the sink, and then parses that file from the fixture's directory. Clock and sinks are
 * shared state, so the fixture fixes the time at the start and resets both at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/Analytics.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/Json.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/WallClock.h"
#include "support/Files.h"
#include "support/StorageFixture.h"

using platform::Analytics;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { platform::WallClock::SetFixed(63844806615250); }
    ~AnalyticsTest() override {
        Analytics::Reset();
        platform::WallClock::Reset();
    }
    std::vector<platform::Json> Lines(const std::string& file) {
        std::vector<platform::Json> out;
        std::istringstream in(testutil::ReadFile(fx.dir / file));
        for (std::string line; std::getline(in, line);) {
            auto j = platform::Json::Parse(line);
            // A line that does not parse fails the test but is left out of the result, so the
            // remaining lines can still be compared.
            EXPECT_TRUE(j) << line;
            if (j) out.push_back(*j);
        }
        return out;
    }
    testutil::StorageFixture fx;
};

TEST_F(AnalyticsTest, EachSinkAppendsJsonLinesToItsOwnFile) {
    Analytics::LogEvent(Analytics::kAppEvents, "Star_Restorent1_Level1");
    Analytics::LogEvent(Analytics::kService, "Star_Restorent1_Level1");
    // The quotes and the line break have to be escaped in the file. A raw line break would spread
    // this event over two lines, and neither half would parse.
    Analytics::LogEvent(Analytics::kService, "Achivement_\"Chef\"\n_Complete");
    auto app = Lines("analytics-appevents.jsonl");
    auto service = Lines("analytics-service.jsonl");
    ASSERT_EQ(app.size(), 1u);
    ASSERT_EQ(service.size(), 2u);
    EXPECT_EQ(app[0].Find("t")->ToInt64(), 63844806615250);
    EXPECT_EQ(app[0].Find("name")->ToString(), "Star_Restorent1_Level1");
    EXPECT_EQ(service[1].Find("name")->ToString(), "Achivement_\"Chef\"\n_Complete");
}

TEST_F(AnalyticsTest, ASinkNameCannotLeaveTheDataDirectory) {
    // Each dot and slash turns into an underscore, so the six characters of "../../" become six
    // underscores and the slash before x one more.
    EXPECT_EQ(platform::FileAnalyticsSink::FileNameFor("../../etc/x"), "analytics-______etc_x.jsonl");
    EXPECT_EQ(platform::FileAnalyticsSink::FileNameFor(""), "analytics-default.jsonl");
    Analytics::LogEvent("../up", "e");
    EXPECT_TRUE(std::filesystem::exists(fx.dir / "analytics-___up.jsonl"));
}

TEST_F(AnalyticsTest, TestsCanPutAMemorySinkInPlaceOfTheFile) {
    auto memory = std::make_shared<platform::MemoryAnalyticsSink>();
    Analytics::SetSink(Analytics::kService, memory);
    Analytics::LogEvent(Analytics::kService, "Complete_Restorent2_Level5");
    Analytics::LogEvent(Analytics::kService, "Fail_Restorent2_Level6");
    EXPECT_EQ(memory->events(),
              (std::vector<std::string>{"Complete_Restorent2_Level5", "Fail_Restorent2_Level6"}));
    EXPECT_FALSE(std::filesystem::exists(fx.dir / "analytics-service.jsonl"));
    // A null sink takes the replacement out again and the next event goes to the file. The single
    // line found there also shows that the two earlier events reached memory only.
    Analytics::SetSink(Analytics::kService, nullptr);
    Analytics::LogEvent(Analytics::kService, "back");
    EXPECT_EQ(Lines("analytics-service.jsonl").size(), 1u);
}

}  // namespace
