/*
 * Checks the queue that carries work from any thread to the one calling Drain. Post only stores a
 * callable; Drain runs what was queued when it began and returns how many ran.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/MainThread.h"

using platform::MainThread;

namespace {

TEST(MainThread, RunsWorkFromOtherThreadsOnTheDrainingThreadInOrder) {
    MainThread::Clear();
    const auto self = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(4);
    // Plain variables suffice, since the posted work touches them only inside Drain, on one
    // thread.
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                MainThread::Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == self;
                    seen[t].push_back(i);
                });
        });
    for (auto& p : posters) p.join();
    EXPECT_EQ(MainThread::PendingCount(), 2000u);
    EXPECT_EQ(MainThread::Drain(), 2000u);
    EXPECT_TRUE(allOnMain);
    // Order is checked per poster, as the four threads may interleave freely.
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), 500u);
        for (int i = 0; i < 500; ++i) EXPECT_EQ(s[i], i);
    }
}

TEST(MainThread, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThread::Clear();
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 2);
    // The callable still queued refers to locals of this test, so it must go before they do.
    MainThread::Clear();
    EXPECT_EQ(MainThread::Drain(), 0u);
}

}  // namespace
