// The one way to change the save: reload, change, save, and nothing else inside the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/StoreFixture.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace game {
namespace {

// Starts a real store for each test and gathers error-level log messages, so a test can check both
// what reached the disk and what was reported.
class SaveChange : public testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = Start();
        ASSERT_NE(store, nullptr);
        sink = platform::Log::AddSink([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        platform::Log::RemoveSink(sink);
        StoreTest::TearDown();
    }
    // Flushes queued writes first, then decodes the file itself, so the result is what is on disk
    // and not what the store holds in memory.
    int SavedCoins() {
        platform::Storage::FlushNow();
        return SavedTree().playerData.stats.currentCoins;
    }

    GameDataManager* store = nullptr;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(SaveChange, ChangesTheReloadedSaveAndWritesIt) {
    const int saved = store->data.playerData.stats.currentCoins;
    // If the change skipped its reload, seen would be -1 and the file would end at 4.
    store->data.playerData.stats.currentCoins = -1;  // a stale tree that was never saved
    int seen = 0;
    EXPECT_TRUE(store->Change([&](GameData& data) {
        seen = data.playerData.stats.currentCoins;
        data.playerData.stats.currentCoins += 5;
    }));
    EXPECT_EQ(seen, saved) << "the change works on the save, not on what was left in memory";
    EXPECT_EQ(SavedCoins(), saved + 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveChange, ADeclinedChangeWritesNothing) {
    const int saved = SavedCoins();
    EXPECT_FALSE(store->ChangeIf([saved](GameData& data) {
        // The tree is altered before false is returned, so the return value alone must keep saved
        // + 9 off the disk.
        data.playerData.stats.currentCoins = saved + 9;  // changed, then declined
        return false;
    }));
    EXPECT_EQ(SavedCoins(), saved) << "a declined change reached the disk";
    EXPECT_TRUE(store->ChangeIf([](GameData& data) {
        data.playerData.stats.currentCoins = 77;
        return true;
    }));
    EXPECT_EQ(SavedCoins(), 77);
    // Had the save started at 77, the accepted change would prove nothing.
    EXPECT_NE(saved, 77);
}

// Whatever runs inside the window cannot reload (the change would be lost), save (half of it would
// be written) or start another change; the change itself still lands whole.
TEST_F(SaveChange, NothingInsideTheWindowReloadsOrSaves) {
    const int saved = SavedCoins();
    struct Case {
        const char* inside;
        std::function<bool(GameDataManager&)> call;
    };
    // The label does double duty: it names the failing case and must also appear in the error the
    // store logs.
    const Case cases[] = {
        {"a reload", [](GameDataManager& s) { return s.LoadJson(); }},
        {"a save", [](GameDataManager& s) { return s.SaveJson(); }},
        {"another change", [](GameDataManager& s) { return s.Change([](GameData&) {}); }},
    };
    int expected = saved;
    for (const Case& c : cases) {
        errors.clear();
        bool nested = true;
        int onDiskInside = 0;
        EXPECT_TRUE(store->Change([&](GameData& data) {
            // One coin is added on each side of the nested call. From 500, the disk must still
            // show 500 inside the window and 502 afterwards; a nested save would expose 501, and a
            // nested reload would lose the first coin.
            data.playerData.stats.currentCoins += 1;
            nested = c.call(*store);
            // Flushing inside the window brings out a write that was only queued.
            onDiskInside = SavedCoins();
            data.playerData.stats.currentCoins += 1;
        })) << c.inside;
        expected += 2;
        EXPECT_FALSE(nested) << c.inside;
        EXPECT_EQ(onDiskInside, expected - 2) << c.inside << " reached the disk inside the window";
        EXPECT_EQ(store->data.playerData.stats.currentCoins, expected) << c.inside;
        EXPECT_EQ(SavedCoins(), expected) << c.inside;
        ASSERT_EQ(errors.size(), 1u) << c.inside;
        EXPECT_NE(errors[0].find(c.inside), std::string::npos) << errors[0];
    }
    errors.clear();
    EXPECT_TRUE(store->LoadJson()) << "the window is closed again";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace game
