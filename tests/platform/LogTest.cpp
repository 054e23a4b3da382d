/*
 * Checks that a LogCapture receives lines logged during its lifetime and that a later capture
 * starts without them.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(Log, CaptureSeesLinesWhileItLives) {
    platform::Log::SetEchoToStderr(false);
    {
        platform::LogCapture cap;
        platform::Log::Warning("RemoteConfig::fetch failed");
        EXPECT_TRUE(cap.Contains("RemoteConfig::"));
    }
    platform::LogCapture later;
    EXPECT_TRUE(later.lines().empty());
    platform::Log::SetEchoToStderr(true);
}
