// The completion event: order of the callbacks, changes made while it runs, callbacks of freed
// owners, and adds and removes racing on several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace services_test {
namespace {

using game::RewardedVideoCompletedEvent;

TEST(RewardedVideoCompletedEvent, RunsCallbacksInTheOrderAdded) {
    RewardedVideoCompletedEvent e;
    std::vector<int> order;
    e.Add([&] { order.push_back(1); });
    const auto second = e.Add([&] { order.push_back(2); });
    e.Add([&] { order.push_back(3); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    order.clear();
    // Invoke with an id runs that one callback and tells whether it was found; after Remove the
    // same id yields false, and the other two callbacks remain.
    EXPECT_TRUE(e.Invoke(second));
    EXPECT_EQ(order, std::vector<int>{2});
    EXPECT_TRUE(e.Remove(second));
    EXPECT_FALSE(e.Remove(second));
    EXPECT_FALSE(e.Invoke(second));
    EXPECT_EQ(e.count(), 2);
}

TEST(RewardedVideoCompletedEvent, ChangesMadeWhileItRunsCountFromTheNextRun) {
    RewardedVideoCompletedEvent e;
    int firstRuns = 0, addedRuns = 0, laterRuns = 0;
    // Declared ahead of Add because the callback refers to its own id; the id is filled in when
    // Add returns, well before the first Invoke.
    RewardedVideoCompletedEvent::Id first = 0;
    first = e.Add([&] {
        ++firstRuns;
        // The callback removes itself in the middle of a run. The third one must still be reached
        // in that run, while the one added here waits for the next, giving counts 1, 0, 1 and then
        // 1, 1, 2.
        e.Remove(first);  // a caller that unsubscribes after its reward, as the map does
        e.Add([&] { ++addedRuns; });
    });
    e.Add([&] { ++laterRuns; });
    e.Invoke();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(addedRuns, 0);
    EXPECT_EQ(laterRuns, 1);
    e.Invoke();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(addedRuns, 1);
    EXPECT_EQ(laterRuns, 2);
}

TEST(RewardedVideoCompletedEvent, CallbacksOfFreedOwnersAreSkippedAndDropped) {
    engine::Engine::Get().Reset();
    RewardedVideoCompletedEvent e;
    int runs = 0;
    RewardedVideoCompletedEvent::Id id = 0;
    {
        // The node lives only inside this block. When it is freed its callback goes with it, with
        // no Remove: the id is no longer contained, the count is 0, and both forms of Invoke leave
        // runs at 1.
        engine::Node owner("owner");
        id = e.Add(owner, [&] { ++runs; });
        EXPECT_TRUE(e.Contains(id));
        e.Invoke();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(e.Contains(id));
    EXPECT_EQ(e.count(), 0);
    EXPECT_FALSE(e.Invoke(id));
    e.Invoke();
    EXPECT_EQ(runs, 1);
}

TEST(RewardedVideoCompletedEvent, AddsAndRemovesFromManyThreadsAllLand) {
    RewardedVideoCompletedEvent e;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<RewardedVideoCompletedEvent::Id>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread writes only its own inner list, and the outer vector is not resized
                // meanwhile, so the event itself is the one object shared between the threads.
                ids[t].push_back(e.Add([] {}));
                // Every odd step removes the id added just before it, so 250 of each thread's 500
                // stay and 4 * 500 / 2 = 1000 remain.
                if (i % 2 == 1) e.Remove(ids[t][i - 1]);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(e.count(), kThreads * kEach / 2);
    std::set<RewardedVideoCompletedEvent::Id> unique;
    for (auto& list : ids) unique.insert(list.begin(), list.end());
    EXPECT_EQ(unique.size(), size_t(kThreads * kEach));
    // Zero is never handed out as an id, so it can stand for no callback.
    EXPECT_EQ(unique.count(0), 0u);
}

}  // namespace
}  // namespace services_test
