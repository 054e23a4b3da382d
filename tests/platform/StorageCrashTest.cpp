#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/Wasm.h"

using platform::Storage;

namespace {

uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// "SZ <length> <hash>\n" and then the payload, so a torn or mixed file is recognised.
std::string MakeContent(uint64_t seed) {
    std::mt19937_64 rng(seed);
    size_t size = 1 + rng() % 400000;
    std::string payload(size, '\0');
    for (auto& c : payload) c = char('a' + rng() % 26);
    return "SZ " + std::to_string(size) + " " + std::to_string(Fnv1a(payload)) + "\n" + payload;
}

bool IsWhole(const std::string& content) {
    size_t eol = content.find('\n');
    if (content.rfind("SZ ", 0) != 0 || eol == std::string::npos) return false;
    size_t size = 0;
    uint64_t hash = 0;
    if (std::sscanf(content.c_str(), "SZ %zu %lu", &size, &hash) != 2) return false;
    std::string_view payload = std::string_view(content).substr(eol + 1);
    return payload.size() == size && Fnv1a(payload) == hash;
}

[[noreturn]] void SaveForever(const std::string& dir, int ready, uint64_t seed) {
    platform::Log::SetEchoToStderr(false);
    if (!Storage::Init({dir, nullptr, std::chrono::milliseconds(5)})) _exit(2);
    // Made up front so that the time goes into writing, where the kills should land.
    std::vector<std::string> contents;
    for (uint64_t k = 0; k < 16; ++k) contents.push_back(MakeContent(seed + k));
    for (uint64_t i = 0;; ++i) {
        if (!Storage::Write("save.json", contents[i % 16], platform::WriteOptions{i % 2 == 1})) _exit(3);
        if (i == 0 && ::write(ready, "r", 1) != 1) _exit(4);
        if (i % 7 == 3) Storage::FlushNow();
    }
}

// A process killed at any moment while saving leaves a whole file (old or new, never torn), a whole
// backup, and no temporary file once the next start has run Init.
TEST(StorageCrash, KilledWhileSavingLeavesAWholeFile) {
    SZ_SKIP_UNDER_WASM("fork");
    Storage::Shutdown();  // the child must not inherit a running flusher
    testutil::TempDir dir;
    std::mt19937 rng(20240607);
    int tempsSeen = 0;
    const int rounds = 80;
    for (int round = 0; round < rounds; ++round) {
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipefd[0]);
            SaveForever(dir.path(), pipefd[1], uint64_t(round) * 1000003);
        }
        ::close(pipefd[1]);
        char c;
        ASSERT_EQ(::read(pipefd[0], &c, 1), 1) << "the child did not start saving";
        ::close(pipefd[0]);
        ::usleep(useconds_t(rng() % 25000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        std::string main = testutil::ReadFile(dir / "save.json");
        ASSERT_TRUE(IsWhole(main)) << "round " << round << ": torn save of " << main.size() << " bytes";
        if (std::filesystem::exists(dir / "save.json.bak")) {
            ASSERT_TRUE(IsWhole(testutil::ReadFile(dir / "save.json.bak"))) << "round " << round;
        }
        if (testutil::HasTempFile(dir.path())) ++tempsSeen;

        platform::Log::SetEchoToStderr(false);
        ASSERT_TRUE(Storage::Init({dir.path()}));
        EXPECT_FALSE(testutil::HasTempFile(dir.path())) << "round " << round;
        EXPECT_EQ(Storage::Read("save.json"), main);
        Storage::Shutdown();
        platform::Log::SetEchoToStderr(true);
    }
    // Not asserted (it depends on timing), but shows the kills did land inside writes.
    std::printf("rounds killed while a temporary file existed: %d of %d\n", tempsSeen, rounds);
}

}  // namespace
