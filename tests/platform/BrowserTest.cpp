/*
 * Checks which addresses Browser::Open accepts and how it hands them to the system. One fixture
 * installs an opener that records addresses, so the filter is tested without starting a process.
 * The other leaves the opener unset and puts a private directory first on PATH, where Open finds
 * either a fake xdg-open or none. The opener, the log echo and the environment belong to the whole
 * process, so each fixture puts back what it changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Browser.h"
#include "platform/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/Wasm.h"

using platform::Browser;

namespace {

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest() {
        platform::Log::SetEchoToStderr(false);
        Browser::SetOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
    }
    ~BrowserTest() override {
        // The installed lambda captures this fixture, so it must be removed before the fixture is
        // gone.
        Browser::SetOpener(nullptr);
        platform::Log::SetEchoToStderr(true);
    }
    std::vector<std::string> opened;
};

// The scheme is matched without regard to case, must come first and needs something after it.
// Spaces and control characters are refused anywhere. The explicit length of 24 keeps the embedded
// NUL; built from the bare literal, the string would end there and look like a plain web address.
TEST_F(BrowserTest, OpensOnlyWebAndMailAddresses) {
    struct Case {
        std::string address;
        bool allowed;
    } cases[] = {
        {"https://sizzlora.example/privacy", true},
        {"http://sizzlora.example", true},
        {"HTTPS://SIZZLORA.EXAMPLE", true},
        {"mailto:support@sizzlora.example?subject=Feedback%20%3ASizzlora%7C1.0&body=", true},
        {"https://x.example/?q=$(touch%20pwned);`id`|&", true},  // harmless without a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://sizzlora.example", false},
        {"sizzlora.example", false},
        {"", false},
        {"http://", false},
        {"mailto:", false},
        {"https://a b", false},
        {"https://x.example\n--help", false},
        {std::string("https://x.example\0.evil", 24), false},
        {"-https://x.example", false},
        {" https://x.example", false},
        {"xdg-open https://x", false},
    };
    for (auto& c : cases) {
        opened.clear();
        platform::LogCapture log;
        EXPECT_EQ(Browser::Open(c.address), c.allowed) << c.address;
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.address;
        if (c.allowed)
            EXPECT_EQ(opened[0], c.address);
        else
            EXPECT_TRUE(log.Contains("refused")) << c.address;
    }
}

TEST_F(BrowserTest, AFailingOpenerIsReported) {
    Browser::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Browser::Open("https://sizzlora.example"));
}

// Starts a stand-in xdg-open from a private PATH to see the exact argument vector.
class XdgOpenTest : public ::testing::Test {
protected:
    // The old values are copied before setenv, which may invalidate the pointers from getenv. The
    // old PATH stays behind the private directory, so the fake script still finds mv.
    XdgOpenTest() {
        platform::Log::SetEchoToStderr(false);
        if (const char* p = std::getenv("PATH")) oldPath_ = p;
        if (const char* o = std::getenv("SZ_XDG_OUT")) oldOut_ = o;
        ::setenv("PATH", (bin.path() + ":" + oldPath_).c_str(), 1);
        ::setenv("SZ_XDG_OUT", (bin / "args").c_str(), 1);
    }
    ~XdgOpenTest() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        if (oldOut_.empty())
            ::unsetenv("SZ_XDG_OUT");
        else
            ::setenv("SZ_XDG_OUT", oldOut_.c_str(), 1);
        platform::Log::SetEchoToStderr(true);
    }
    // The fake writes the argument count and then one argument per line. It writes to a temporary
    // name and renames it, so once "args" exists it is complete.
    void InstallFake() {
        testutil::WriteFile(bin / "xdg-open",
                            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$SZ_XDG_OUT.tmp\"\n"
                            "mv \"$SZ_XDG_OUT.tmp\" \"$SZ_XDG_OUT\"\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    // The started process may still be running when Open returns, so this polls for up to 500 x 10
    // ms = 5 s.
    std::string WaitForArgs() {
        for (int i = 0; i < 500 && !std::filesystem::exists(bin / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testutil::ReadFile(bin / "args");
    }
    testutil::TempDir bin;

private:
    std::string oldPath_, oldOut_;
};

TEST_F(XdgOpenTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    SZ_SKIP_UNDER_WASM("a process started (xdg-open)");
    InstallFake();
    const std::string address = "https://x.example/?q=$(touch%20pwned);`id`&a='b'";
    ASSERT_TRUE(Browser::Open(address));
    EXPECT_EQ(WaitForArgs(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// PATH holds only the private directory, and no fake is installed in it, so the lookup of xdg-open
// has to fail.
TEST_F(XdgOpenTest, AMissingOpenerIsLogged) {
    SZ_SKIP_UNDER_WASM("a process started (xdg-open)");
    ::setenv("PATH", bin.path().c_str(), 1);
    platform::LogCapture log;
    EXPECT_FALSE(Browser::Open("https://sizzlora.example"));
    EXPECT_TRUE(log.Contains("xdg-open"));
}

}  // namespace
