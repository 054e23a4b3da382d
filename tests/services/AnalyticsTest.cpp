// Named events go to the app-event log and to the analytics service, in that order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/MemoryAnalyticsSink.h"
#include "services/CustomAnalytics.h"

namespace services_test {
namespace {

// Notes which sink saw each event, so the order across sinks shows.
class OrderSink : public platform::AnalyticsSink {
public:
    OrderSink(std::string tag, std::vector<std::string>& out) : tag_(std::move(tag)), out_(out) {}
    void LogEvent(std::string_view name) override { out_.push_back(tag_ + ":" + std::string(name)); }

private:
    std::string tag_;
    std::vector<std::string>& out_;
};

TEST(Analytics, EachEventGoesToBothSinksAppEventsFirst) {
    std::vector<std::string> seen;
    platform::Analytics::SetSink(platform::Analytics::kAppEvents, std::make_shared<OrderSink>("app", seen));
    platform::Analytics::SetSink(platform::Analytics::kService, std::make_shared<OrderSink>("service", seen));
    game::CustomAnalytics::LogEvent("Star_Restorent1_Level3");
    game::CustomAnalytics::LogEvent("UpdateItem_stove_Level_2");
    platform::Analytics::Reset();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"app:Star_Restorent1_Level3", "service:Star_Restorent1_Level3",
                                        "app:UpdateItem_stove_Level_2", "service:UpdateItem_stove_Level_2"}));
}

}  // namespace
}  // namespace services_test
