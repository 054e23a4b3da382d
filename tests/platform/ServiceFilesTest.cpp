// The settings files of the services in the data directory: what cannot be used is moved aside once,
// and a file of many unknown keys costs one line of the log.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/AdsServiceLocal.h"
#include "platform/BuildSettings.h"
#include "platform/GamesServiceLocal.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfig.h"
#include "support/Files.h"
#include "support/StorageFixture.h"

namespace {

using namespace std::chrono_literals;

// Starts a fetch and pumps the main-thread queue until the callback has run. `done` is a plain
// bool with no lock, so the wait relies on the callback running on this thread, inside FetchAsync
// or Drain. The loop gives up after 1000 tries of 2 ms, at least two seconds.
void FetchRemoteConfig() {
    bool done = false;
    platform::RemoteConfig::FetchAsync(0s, [&](const platform::FetchTask&) { done = true; });
    for (int i = 0; i < 1000 && !done; ++i) {
        platform::MainThread::Drain();
        if (!done) std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(done) << "the fetch never completed";
}

struct Service {
    std::string file;
    std::function<void()> read;  // what a start of the game does with the file
};

// The two local services are temporaries, so each read begins with a new object. The remote config
// and the build settings are reached without an object and keep state between tests, which is why
// the fixture resets them.
std::vector<Service> Services() {
    return {
        {std::string(platform::AdsServiceLocal::kSettingsFileName),
         [] { platform::AdsServiceLocal().Initialize("app"); }},
        {std::string(platform::GamesServiceLocal::kSettingsFileName),
         [] { platform::GamesServiceLocal().Activate(); }},
        {std::string(platform::RemoteConfig::kOverridesFileName), FetchRemoteConfig},
        {std::string(platform::BuildSettings::kOverrideFileName), [] { platform::BuildSettings::Reload(); }},
    };
}

class ServiceFilesTest : public ::testing::Test {
protected:
    ServiceFilesTest() { platform::RemoteConfig::Reset(); }
    // This body runs before `fx` is destroyed, so Reload still sees the test's folder. After a
    // passing test no build settings file is left there to be picked up.
    ~ServiceFilesTest() override {
        platform::RemoteConfig::Reset();
        platform::MainThread::Clear();
        platform::BuildSettings::Reload();
    }
    // Counts the names that start with FILE.corrupt-; the time stamp after that differs from run
    // to run and is not compared. The count is 0 when nothing was moved aside.
    int Aside(const std::string& file) {
        int n = 0;
        for (auto& name : testutil::RawList(fx.dir.path())) n += name.rfind(file + ".corrupt-", 0) == 0;
        return n;
    }
    testutil::StorageFixture fx;
};

TEST_F(ServiceFilesTest, WhatCannotBeUsedIsMovedAsideOnceAndTheNextStartIsQuiet) {
    const std::pair<const char*, std::function<bool(const std::string&)>> bad[] = {
        {"a FIFO", [](const std::string& p) { return testutil::PutNonFile(testutil::NonFile::Fifo, p); }},
        {"a directory",
         [](const std::string& p) { return testutil::PutNonFile(testutil::NonFile::Directory, p); }},
        {"a link",
         [](const std::string& p) { return testutil::PutNonFile(testutil::NonFile::DevZeroLink, p); }},
        {"not JSON",
         [](const std::string& p) {
             testutil::WriteFile(p, "{half");
             return true;
         }},
    };
    for (const Service& s : Services()) {
        for (const auto& [what, put] : bad) {
            SCOPED_TRACE(s.file + " is " + what);
            const std::string path = fx.dir / s.file;
            ASSERT_TRUE(put(path));
            // Files moved aside for the earlier kinds stay in the folder, so the count grows from
            // 0 to 4 for one service. Only the difference shows what this start did.
            const int before = Aside(s.file);
            {
                platform::LogCapture log;
                s.read();
                EXPECT_TRUE(log.Contains("aside")) << "said once";
            }
            EXPECT_EQ(Aside(s.file), before + 1);
            // symlink_status looks at the name itself and not at a link's target, so even a
            // dangling link left behind would count as still there.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
            platform::LogCapture log;
            s.read();
            EXPECT_FALSE(log.Contains(s.file)) << "the next start finds nothing to complain of";
        }
    }
}

TEST_F(ServiceFilesTest, ManyUnknownKeysAreCountedInOneWarning) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\":\"v\",";
    // The last entry ends in a comma, which becomes the closing brace: {"k0":"v","k1":"v", turns
    // into {"k0":"v","k1":"v"}.
    text.back() = '}';
    for (const Service& s : Services()) {
        if (s.file == platform::RemoteConfig::kOverridesFileName) continue;  // every key is a value there
        SCOPED_TRACE(s.file);
        testutil::WriteFile(fx.dir / s.file, text);
        platform::LogCapture log;
        s.read();
        int warnings = 0;
        for (const std::string& line : log.lines())
            warnings += line.find("unknown setting") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(log.Contains("ignored 100000 unknown setting(s)"));
        // The build settings come last in the list, so without this the fixture's closing Reload
        // would read the huge file again.
        std::filesystem::remove(fx.dir / s.file);
    }
}

}  // namespace
