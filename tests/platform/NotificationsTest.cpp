/*
 * Checks that reminders become due at the right moment, can be replaced, cancelled and taken, and
 * survive a restart through notifications.json. The scheduler is static, so the fixture empties
 * its memory around each test and pins the wall clock to a fixed time. Delays are given in
 * seconds, while the clock and due times count milliseconds. Calling Unload and then asking again
 * plays the part of a restart, as the next query reads the file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/WallClock.h"
#include "support/Files.h"
#include "support/StorageFixture.h"

using platform::NotificationOptions;
using platform::Notifications;

namespace {

// The pinned clock reading in milliseconds; expected due times are worked out from it.
constexpr int64_t kNow = 63844806615250;

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        Notifications::Unload();
        platform::WallClock::SetFixed(kNow);
    }
    // The pinned clock is global, so it is released here; otherwise later tests in the same
    // program would run with time standing still.
    ~NotificationsTest() override {
        Notifications::Unload();
        platform::WallClock::Reset();
    }
    static NotificationOptions Options(const char* smallIcon, const char* largeIcon, const char* channel) {
        NotificationOptions o;
        o.smallIcon = smallIcon;
        o.largeIcon = largeIcon;
        o.channel = channel;
        return o;
    }
    std::vector<int> Ids(const std::vector<platform::Notification>& list) {
        std::vector<int> ids;
        for (auto& n : list) ids.push_back(n.id);
        return ids;
    }
    testutil::StorageFixture fx;
};

TEST_F(NotificationsTest, DueWhenTheDelayHasPassed) {
    ASSERT_TRUE(Notifications::Schedule(1112, 60, "Free spin", "Your free spin is ready",
                                        Options("icon_0", "icon_1", "spin")));
    // A delay of 60 seconds is 60000 ms. One millisecond earlier nothing is due, and the exact
    // moment already counts as due.
    EXPECT_TRUE(Notifications::DueNotifications(kNow + 59999).empty());
    auto due = Notifications::DueNotifications(kNow + 60000);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "Free spin");
    EXPECT_EQ(due[0].options.channel, "spin");
    EXPECT_EQ(Notifications::DueNotifications(kNow + 60000).size(), 1u) << "looking does not remove";
    EXPECT_EQ(Ids(Notifications::TakeDue(kNow + 60000)), std::vector<int>{1112});
    EXPECT_TRUE(Notifications::TakeDue(kNow + 60000).empty()) << "shown once";
}

// Scheduled while the clock was ten years ahead, then the clock is put right: the reminder is due one
// delay from then, not ten years later, and that survives a restart.
TEST_F(NotificationsTest, AClockPutRightDelaysNoReminderLongerThanItsDelay) {
    // Starting from a 64-bit ten keeps the whole product in 64 bits: 315360000000 does not fit in
    // an int.
    constexpr int64_t kTenYears = int64_t{10} * 365 * 86400000;
    platform::WallClock::SetFixed(kNow + kTenYears);
    ASSERT_TRUE(Notifications::Schedule(1112, 86400, "Free spin", "ready", Options("s", "l", "c")));
    // This query has an effect. The reminder was due ten years and a day after kNow, which is more
    // than its one-day delay away, so asking with the earlier time pulls the due time in to kNow +
    // 86400000.
    EXPECT_TRUE(Notifications::DueNotifications(kNow).empty());
    Notifications::Unload();
    // The shortened due time must have been saved. If it were worked out afresh after the restart,
    // this query would set it a full day later again and the next check would find nothing due.
    EXPECT_TRUE(Notifications::DueNotifications(kNow + 86400000 - 1).empty());
    EXPECT_EQ(Notifications::DueNotifications(kNow + 86400000).size(), 1u);
}

TEST_F(NotificationsTest, SameIdReplacesAndCancelRemoves) {
    Notifications::Schedule(1111, 3600, "Come back", "a");
    Notifications::Schedule(1112, 60, "Spin", "b");
    // Replacing moves the reminder as well as its text: 1111 was due after 1112 at 3600 seconds,
    // and at 30 seconds it comes first.
    Notifications::Schedule(1111, 30, "Come back", "c");
    auto all = Notifications::Scheduled();
    EXPECT_EQ(Ids(all), (std::vector<int>{1111, 1112})) << "earliest first";
    EXPECT_EQ(all[0].text, "c");
    EXPECT_TRUE(Notifications::Cancel(1111));
    // Returns false because nothing with this id is left.
    EXPECT_FALSE(Notifications::Cancel(1111));
    EXPECT_EQ(Ids(Notifications::Scheduled()), std::vector<int>{1112});
}

TEST_F(NotificationsTest, KeptAcrossARestart) {
    NotificationOptions quiet = Options("s", "l", "reminder");
    quiet.sound = false;
    // The quotes and the line break would damage the file if they were written without escaping.
    Notifications::Schedule(1111, 86400, "Come back \"chef\"", "line\nbreak", quiet);
    Notifications::Unload();
    auto all = Notifications::Scheduled();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].dueMs, kNow + 86400000);
    EXPECT_EQ(all[0].title, "Come back \"chef\"");
    EXPECT_EQ(all[0].text, "line\nbreak");
    EXPECT_FALSE(all[0].options.sound);
    EXPECT_EQ(all[0].options.largeIcon, "l");
}

TEST_F(NotificationsTest, OddDelaysAreHandledSafely) {
    // The echo setting is global, so it is switched off only for the odd values here and switched
    // on again at the end.
    platform::Log::SetEchoToStderr(false);
    // NaN gives no usable time, so the call is refused and id 1 does not appear in the list below.
    EXPECT_FALSE(Notifications::Schedule(1, std::nan(""), "t", "x"));
    EXPECT_TRUE(Notifications::Schedule(2, -50, "t", "x"));
    EXPECT_TRUE(Notifications::Schedule(3, 1e300, "t", "x"));
    EXPECT_TRUE(Notifications::Schedule(4, INFINITY, "t", "x"));
    auto all = Notifications::Scheduled();
    EXPECT_EQ(Ids(all), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(all[0].dueMs, kNow) << "a negative delay is due at once";
    // 1e300 and infinity are both cut down to the longest allowed delay; turned into milliseconds
    // as they are, they would not fit in a 64-bit integer.
    EXPECT_EQ(all[1].dueMs, kNow + int64_t(Notifications::kMaxDelaySeconds * 1000));
    platform::Log::SetEchoToStderr(true);
}

TEST_F(NotificationsTest, AnUnreadableFileIsMovedAside) {
    testutil::WriteFile(fx.dir / "notifications.json", "{oops");
    platform::LogCapture log;
    EXPECT_TRUE(Notifications::Scheduled().empty());
    EXPECT_TRUE(log.Contains("moved aside"));
    // Only the first entry has both a numeric id and a due time: the second has a text for an id
    // and the third has no id.
    testutil::WriteFile(fx.dir / "notifications.json", R"([{"id":5,"due":1},{"id":"x"},{"due":3}])");
    // Without this the empty list from the first half would still be in memory and the new file
    // would go unread.
    Notifications::Unload();
    EXPECT_EQ(Ids(Notifications::Scheduled()), std::vector<int>{5}) << "the readable entry is kept";
}

}  // namespace

namespace {

// What the wheel and the launch reminder pass must come back after a restart, colour and all.
TEST_F(NotificationsTest, EveryOptionSurvivesARestart) {
    platform::NotificationOptions o;
    o.smallIcon = "notify_icon_small";
    o.largeIcon = "notify_icon_big";
    o.channel = "default";
    o.soundName = "notification";
    o.vibrate = false;
    o.color = {255, 68, 68, 255};
    ASSERT_TRUE(Notifications::Schedule(1112, 86400, "Sizzlora 🍳", "Reward unlocked!", o));
    Notifications::Unload();
    auto list = Notifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].dueMs, kNow + 86400000);
    EXPECT_EQ(list[0].options.soundName, "notification");
    EXPECT_FALSE(list[0].options.vibrate);
    // Never set above, so this checks that an option left at its default comes back unchanged too.
    EXPECT_TRUE(list[0].options.lights);
    EXPECT_EQ(list[0].options.color, (platform::NotificationRgba{255, 68, 68, 255}));
}

}  // namespace
