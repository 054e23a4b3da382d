/*
 * Starts the save store over prepared files and preferences, then checks which tree it holds, what
 * it leaves on disk and what it reports. The StartUp tests cover the choice between the defaults,
 * a save of this or an earlier version and the older set of separate files. The SaveRecovery tests
 * damage files or make single file steps fail through ops, and check that the newest readable tree
 * survives. Whatever a start should find has to be in place before Start(), and a test that starts
 * the store again calls Restart() first. Most checks compare store->data with SavedTree(), so that
 * memory and file cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/StoreFixture.h"
#include "platform/Log.h"
#include "scenes/SaveHealthBanner.h"
#include "support/Files.h"

namespace game {
namespace {

using platform::PlayerPrefs;
using testing::Played;
using testutil::FaultyFileOps;
using Step = testutil::FaultyFileOps::Step;

class StartUp : public testing::StoreTest {};

// With neither a save nor a stored version, one start has to leave the same tree in memory and on
// disk and record the version, or the next start would take this one for an older build.
TEST_F(StartUp, FirstStartWritesTheDefaultsAsTheSave) {
    GameDataManager* store = Start();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("ApplicationCurrentVersion"), Version());
    EXPECT_EQ(store->data, defaults);
    EXPECT_EQ(SavedTree(), defaults);
    EXPECT_TRUE(store->isJsonExists());
    EXPECT_EQ(PlayerPrefs::GetInt("RestorentJson"), 0);  // nothing merged
}

// The tree handed to Start() has to reach both memory and file, so a store that read the resource
// regardless would fail here.
TEST_F(StartUp, DefaultsConfiguredOnTheStoreServeAsWellAsTheResource) {
    GameData configured = testing::MakeSampleTree(2);
    GameDataManager* store = Start(&configured);
    EXPECT_EQ(store->data, configured);
    EXPECT_EQ(SavedTree(), configured);
}

TEST_F(StartUp, SameVersionLoadsTheSaveAsItIs) {
    const GameData save = Played(defaults);
    PutSave(save, Version());
    // The raw text is kept because a start that decoded and rewrote the save could still give an
    // equal tree; comparing text shows that the file was left alone.
    const std::string before = FileText("GameData.json");
    GameDataManager* store = Start();
    EXPECT_EQ(store->data, save);
    EXPECT_EQ(FileText("GameData.json"), before);
}

// The stored version differs but the number of restaurants does not, so only the version
// preference moves on. Shipping a different sample tree as the defaults makes anything copied from
// them into the save show up.
TEST_F(StartUp, NewVersionWithAsManyRestaurantsLeavesTheSaveAlone) {
    GameData save = Played(defaults);
    save.restorent[3].eprisode[5].targetCoins = 1;  // older level content stays with the player
    PutSave(save, "0.0.9");
    const std::string before = FileText("GameData.json");
    ShipDefaults(testing::MakeSampleTree(3));
    GameDataManager* store = Start();
    EXPECT_EQ(PlayerPrefs::GetString("ApplicationCurrentVersion"), Version());
    EXPECT_EQ(FileText("GameData.json"), before);
    EXPECT_EQ(store->data, save);
}

// The save has four restaurants and the build five, which sets off the merge: restaurants 0 to 3
// come from the save and 4 from the defaults, while boosters and stats stay the player's.
TEST_F(StartUp, NewVersionWithOneMoreRestaurantCarriesTheProgressOver) {
    GameData old = Played(defaults);
    old.restorent.pop_back();
    old.playerData.achievements.resize(10);
    // Customer 19 of level 40 in the second restaurant is the one spot the merge patches: {coke,
    // fries} has to come out as {sausage_bun_cheese, fries}.
    old.restorent[1].eprisode[39].custmer[18].orders = {Order::coke, Order::fries};
    PutSave(old, "0.0.9");

    GameDataManager* store = Start();
    const GameData& data = store->data;
    ASSERT_EQ(data.restorent.size(), 5u);
    for (int r = 0; r < 4; ++r) {
        // The second restaurant differs from the save by the patched dish, so it is compared on
        // its own further down.
        if (r == 1) continue;
        EXPECT_EQ(data.restorent[r], old.restorent[r]) << r;
    }
    EXPECT_EQ(data.restorent[4], defaults.restorent[4]);
    EXPECT_EQ(data.playerData.bosters, old.playerData.bosters);
    EXPECT_EQ(data.playerData.stats, old.playerData.stats);
    ASSERT_EQ(data.playerData.achievements.size(), 13u);
    for (int a = 0; a < 10; ++a) EXPECT_EQ(data.playerData.achievements[a], old.playerData.achievements[a]);
    // The save has 10 achievements and the build 13: entries 0 to 9 keep the player's state, and
    // 10, 11 and 12 are filled in from the defaults.
    for (int a = 10; a < 13; ++a)
        EXPECT_EQ(data.playerData.achievements[a], defaults.playerData.achievements[a]);
    const std::vector<Order>& dishes = data.restorent[1].eprisode[39].custmer[18].orders;
    EXPECT_EQ(dishes, (std::vector<Order>{Order::sausage_bun_cheese, Order::fries}));
    // The expected restaurant is the old one with that single dish replaced, so a patch that
    // touched any other level or customer would fail.
    Resturant expected2 = old.restorent[1];
    expected2.eprisode[39].custmer[18].orders[0] = Order::sausage_bun_cheese;
    EXPECT_EQ(data.restorent[1], expected2);
    EXPECT_EQ(SavedTree(), data);
}

// The RestorentJson preference steers this route: 1 means that separate files wait to be merged,
// and 2 that the merge is done. A later version must then treat GameData.json as the only source.
TEST_F(StartUp, SeparateFileSaveIsMergedOnceAndALaterVersionTakesTheSingleFileRoute) {
    Resturant legacyRestaurant = defaults.restorent[0];
    legacyRestaurant.eprisode[0].eprisodeStars = 3;
    legacyRestaurant.unlockLevels = 1;
    Map legacyMap;
    // The map entry says 17 while the restaurant file says 1 for unlockLevels; the merged
    // restaurant has to end with the map's 17.
    legacyMap.restorentData.push_back({"One", "", "", 0, true, 17, {}, {3, 3}});
    ShopData legacyShop;
    legacyShop.restorent.push_back(defaults.restorent[0].shop);
    // The shop file's level 4 differs from the shop inside the restaurant file, which is still the
    // default one, so the check on first.shop shows that the shop file wins.
    legacyShop.restorent[0].appliances[0].CurrentLevel = 4;
    PlayerData legacyPlayer = defaults.playerData;
    legacyPlayer.stats.currentCoins = 999;
    legacyPlayer.achievements.resize(11);
    PutFile("RestorentJson.json", Encode(legacyRestaurant));
    PutFile("MapJson.json", Encode(legacyMap));
    PutFile("ShopJson.json", Encode(legacyShop));
    PutFile("PlayerDataJson.json", Encode(legacyPlayer));
    PlayerPrefs::SetInt("RestorentJson", 1);
    PlayerPrefs::Save();

    GameDataManager* store = Start();
    EXPECT_EQ(PlayerPrefs::GetInt("RestorentJson"), 2);
    const Resturant& first = store->data.restorent[0];
    EXPECT_EQ(first.eprisode[0].eprisodeStars, 3);
    EXPECT_EQ(first.unlockLevels, 17);
    EXPECT_EQ(first.shop, legacyShop.restorent[0]);
    // The separate files describe one restaurant, so the other four have to come from the defaults
    // unchanged.
    for (int r = 1; r < 5; ++r) EXPECT_EQ(store->data.restorent[r], defaults.restorent[r]);
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 999);
    ASSERT_EQ(store->data.playerData.achievements.size(), 13u);  // the profile still lists every one
    EXPECT_EQ(store->data.playerData.achievements[12], defaults.playerData.achievements[12]);
    EXPECT_EQ(SavedTree(), store->data);
    EXPECT_TRUE(HasFile("RestorentJson.json"));  // legacy files are never deleted

    // Play on, then a newer build: the legacy files must not come back over the save.
    store->LoadJson();
    // 30 differs from the 17 in the old map file, so a second merge would show as the value
    // falling back to 17.
    store->data.restorent[0].unlockLevels = 30;
    store->SaveJson();
    Restart();
    PlayerPrefs::SetString("ApplicationCurrentVersion", "another");
    store = Start();
    EXPECT_EQ(store->data.restorent[0].unlockLevels, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("RestorentJson"), 2);
}

// Each of the four files fails in its own way: two are missing, one is cut short and one reads but
// is empty. None may damage the defaults, and the preference still moves to 2, so the merge is not
// tried again.
TEST_F(StartUp, SeparateFileSaveWithMissingOrEmptyFilesKeepsTheDefaults) {
    PutFile("MapJson.json", Encode(Map{}));              // no restaurant in it
    PutFile("ShopJson.json", "{\"restorent\":[{\"app");  // cut short
    PlayerPrefs::SetInt("RestorentJson", 1);
    PlayerPrefs::Save();
    // The capture has to exist before Start(), since the messages checked below are logged during
    // the start.
    platform::LogCapture log;
    GameDataManager* store = Start();
    EXPECT_EQ(store->data, defaults);
    EXPECT_EQ(SavedTree(), defaults);
    EXPECT_EQ(PlayerPrefs::GetInt("RestorentJson"), 2);
    EXPECT_TRUE(log.Contains("RestorentJson.json is missing"));
    EXPECT_TRUE(log.Contains("ShopJson.json cannot be read"));
    EXPECT_TRUE(log.Contains("MapJson.json lists no restaurant"));
    EXPECT_TRUE(log.Contains("PlayerDataJson.json is missing"));
}

// Here the save is larger than the build in one place and smaller in others: 20 achievements have
// to be cut to 13, and the dish patch for level 40 has to be skipped because the second restaurant
// has 10 levels.
TEST_F(StartUp, EarlierSaveWithMoreAchievementsThanThisBuildIsMergedWithoutOverrun) {
    GameData old = Played(defaults);
    old.restorent.resize(2);
    old.playerData.achievements.resize(20);
    old.restorent[1].eprisode.resize(10);  // no level 40 to patch
    PutSave(old, "0.0.9");
    GameDataManager* store = Start();
    EXPECT_EQ(store->data.playerData.achievements.size(), 13u);
    EXPECT_EQ(store->data.restorent[1], old.restorent[1]);
    EXPECT_EQ(store->data.playerData.stats, old.playerData.stats);
}

TEST_F(StartUp, ASecondStoreRemovesItselfAndTheFirstKeepsItsTree) {
    GameDataManager* first = Start();
    // This value exists in memory alone, so it would be lost if the second store replaced the
    // first or made it reload the file.
    first->data.playerData.stats.xP = 55;  // in memory only
    const std::string saved = FileText("GameData.json");
    engine::SceneManager::Register("MapScene", [](engine::Scene& s) {
        s.root()->CreateChild("GameDataManager")->AddComponent<GameDataManager>();
    });
    engine::SceneManager::LoadScene("MapScene");
    // A frame passes before the checks, so that the second store has had time to go when the
    // objects are counted.
    engine::Engine::Get().Step(0.02f);
    EXPECT_EQ(GameDataManager::Instance(), first);
    EXPECT_EQ(first->data.playerData.stats.xP, 55);
    EXPECT_EQ(engine::FindObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(FileText("GameData.json"), saved);
}

// With nothing to start from the tree stays empty, and it must not be written: a file made from it
// would stand where a later start looks for a save.
TEST_F(StartUp, WithoutDefaultsAndWithoutASaveNothingIsWritten) {
    std::filesystem::remove(assets / "GameData.json");
    platform::LogCapture log;
    GameDataManager* store = Start();
    EXPECT_TRUE(store->data.restorent.empty());
    EXPECT_FALSE(HasFile("GameData.json"));
    EXPECT_TRUE(log.Contains("no shipped defaults and no save"));
}

// Asks for the store in its Awake, before the store's own Awake has run.
class EarlyReader : public engine::Component {
public:
    void Awake() override { found = GameDataManager::Instance(); }
    GameDataManager* found = nullptr;
};

TEST_F(StartUp, AStoreAskedForBeforeItsAwakeIsFoundRegisteredAndStillStartsUp) {
    EarlyReader* reader = nullptr;
    engine::SceneManager::Register("Loading", [&reader](engine::Scene& s) {
        // The order of these two lines matters: the reader is added first, so its Awake asks for a
        // store that has not registered itself yet, and Instance() has to find it in the scene.
        reader = s.root()->CreateChild("reader")->AddComponent<EarlyReader>();
        s.root()->CreateChild("GameDataManager")->AddComponent<GameDataManager>();
    });
    engine::SceneManager::LoadScene("Loading");
    ASSERT_NE(reader->found, nullptr);
    EXPECT_EQ(GameDataManager::Instance(), reader->found);
    // Being found early must not skip the store's own start-up: it still has to move to the
    // persistent scene, which outlives scene changes.
    EXPECT_EQ(reader->found->node()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(SavedTree(), defaults);  // the start-up step ran
}

// After a reset, asking for the store gives null and does not create one, so callers can test for
// its absence.
TEST(GameDataManagerInstance, IsEmptyWithoutAStore) {
    engine::Engine::Get().Reset();
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
}

// Tests of what the store falls back on when a file is damaged, missing or cannot be written: this
// run's last save, the backup, then the shipped defaults.
class SaveRecovery : public testing::StoreTest {
protected:
    // Two saves of this build: GameData.json holds `current`, GameData.json.bak `previous`.
    void PutSaveWithBackup(const GameData& previous, const GameData& current) {
        GameDataManager* store = Start();
        // Each save turns the file it replaces into the backup. The first puts `previous` in
        // GameData.json, and the second moves it to GameData.json.bak and writes `current`. The
        // store is shut down afterwards, so callers can alter the files and must call Start()
        // themselves. A failed ASSERT here ends this helper, not the calling test.
        store->data = previous;
        ASSERT_TRUE(store->SaveJson());
        store->data = current;
        ASSERT_TRUE(store->SaveJson());
        Restart();
        ASSERT_EQ(FileText("GameData.json.bak"), Encode(previous));
    }
};

// Builds valid JSON whose only oddity is its depth: Nested(2) gives {"x":[[]]}.
std::string Nested(int depth) { return "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST_F(SaveRecovery, AnUnreadableSaveIsKeptAsideAndTheBackupIsUsed) {
    const GameData previous = Played(defaults);
    GameData current = previous;
    // The ten extra coins tell the two saves apart, so the test can see that the tree came from
    // the backup.
    current.playerData.stats.currentCoins += 10;
    const std::string good = Encode(current);
    // Some entries are broken text and others are valid JSON that must still be refused. "too
    // large" is a good save followed by 16 MiB and one byte of spaces, so size is all that is
    // wrong with it; "not an object" is a good save inside an array.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"truncated", good.substr(0, good.size() / 3)},
        {"zero-filled", std::string(good.size(), '\0')},
        {"not JSON", "GAME DATA"},
        {"not an object", "[" + good + "]"},
        {"wrong type", R"({"restorent":"five"})"},
        {"too deep", Nested(70)},
        {"too large", good + std::string((16u << 20) + 1, ' ')},
        {"empty", ""},
    };
    for (const auto& [what, text] : damages) {
        SCOPED_TRACE(what);
        PutSaveWithBackup(previous, current);
        PutFile("GameData.json", text);
        platform::LogCapture log;
        GameDataManager* store = Start();
        EXPECT_EQ(store->data, previous);
        EXPECT_EQ(SavedTree(), previous);  // a readable save is back in place
        const std::vector<std::string> aside = FilesStartingWith("GameData.json.corrupt-");
        // An ASSERT, because the lines below index aside[0], which must not happen on an empty
        // list.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileText(aside[0]), text);  // the bad file is kept as it was
        EXPECT_TRUE(log.Contains("it is kept as " + aside[0]));
        Restart();
        // The kept file has to go before the next round, or that round would count two.
        for (const std::string& n : aside) std::filesystem::remove(Path(n));
    }
}

// What may stand where the save should be, beyond a damaged file: something that is not a file at
// all, or a save that reads but cannot be played. Each is kept aside and the backup is used; with no
// backup, the shipped defaults.
TEST_F(SaveRecovery, NoFileOrAnUnplayableSaveIsKeptAsideForTheBackupThenTheDefaults) {
    const GameData previous = Played(defaults);
    // Both trees decode without trouble. They are unplayable by content: one has four restaurants
    // instead of five, the other a third restaurant with no levels.
    GameData fewer = previous;
    fewer.restorent.pop_back();
    GameData noLevels = previous;
    noLevels.restorent[2].eprisode.clear();
    struct Hazard {
        const char* what;
        std::function<void(const std::string& path)> put;
    };
    // Returns an action that writes the text. It captures the string by value, because the
    // parameter is gone by the time a hazard's put runs.
    auto text = [](std::string t) { return [t](const std::string& path) { testutil::WriteFile(path, t); }; };
    // Opening a FIFO to read can wait for a writer that never comes, and /dev/zero has no end, so
    // a start that simply read whatever stands at the path would hang.
    const Hazard hazards[] = {
        {"a FIFO",
         [](const std::string& path) { ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::Fifo, path)); }},
        {"a link to /dev/zero",
         [](const std::string& path) {
             ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::DevZeroLink, path));
         }},
        {"a directory",
         [](const std::string& path) {
             ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::Directory, path));
         }},
        {"an empty object", text("{}")},
        {"no restaurant", text(R"({"restorent":[]})")},
        {"a restaurant without levels", text(Encode(noLevels))},
        {"fewer restaurants than this build", text(Encode(fewer))},
    };
    for (const Hazard& h : hazards) {
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(h.what) + (withBackup ? ", with a backup" : ", no backup"));
            // Save and backup hold the same tree, so once the backup is removed and the save
            // replaced, no copy of `previous` is left and the defaults are the only correct
            // result.
            PutSaveWithBackup(previous, previous);
            if (!withBackup) std::filesystem::remove(Path("GameData.json.bak"));
            // The path has to be free before a FIFO, link or directory can be made there.
            std::filesystem::remove(Path("GameData.json"));
            h.put(Path("GameData.json"));
            GameDataManager* store = Start();
            const GameData& expected = withBackup ? previous : defaults;
            EXPECT_EQ(store->data, expected);
            EXPECT_EQ(SavedTree(), expected) << "a playable save is back in place";
            EXPECT_FALSE(store->SavesFailing());
            const std::vector<std::string> aside = FilesStartingWith("GameData.json.corrupt-");
            EXPECT_EQ(aside.size(), 1u);
            Restart();
            // Uses remove_all because the thing kept aside may be a directory.
            for (const std::string& n : aside) std::filesystem::remove_all(Path(n));
        }
    }
}

// The stored version decides how a short save is judged. With three restaurants under "0.0.1" it
// is an earlier build's progress and gets merged; the same shortage under the current version
// makes a save unplayable, as in the test above.
TEST_F(SaveRecovery, AnEarlierBuildsSaveWithFewerRestaurantsIsStillCarriedOver) {
    GameData older = Played(defaults);
    older.restorent.resize(3);
    PutSave(older, "0.0.1");
    GameDataManager* store = Start();
    ASSERT_EQ(store->data.restorent.size(), defaults.restorent.size());
    EXPECT_EQ(store->data.restorent[0], older.restorent[0]);
    EXPECT_EQ(store->data.restorent[4], defaults.restorent[4]);
    EXPECT_TRUE(FilesStartingWith("GameData.json.corrupt-").empty());
}

// While saves fail (a read-only or full disk) the banner is up over every scene; the next save that
// works takes it down.
TEST_F(SaveRecovery, TheBannerShowsWhileSavesFailAndGoesAfterTheNextGoodSave) {
    GameDataManager* store = Start();
    SaveHealthBanner* banner = SaveHealthBanner::Create(engine::SceneManager::GetActiveScene()->root());
    engine::SceneManager::Register("MapScene", [](engine::Scene&) {});
    // The strip is checked after a frame each time, since the banner picks up the store's state
    // while the engine steps.
    auto frame = [] { engine::Engine::Get().Step(1.0f / 60); };
    frame();
    EXPECT_FALSE(banner->strip->activeSelf());
    // The two failures cover the two saves that follow: the first fails as on a read-only disk,
    // the second, after the scene change, as on a full one. The third save meets no fault and
    // clears the banner.
    ops.FailNth(Step::Open, 1, EROFS, ".sztmp.GameData.json");
    ops.FailNth(Step::Open, 1, ENOSPC, ".sztmp.GameData.json");  // counts from the first one's end
    EXPECT_FALSE(store->SaveJson());
    frame();
    EXPECT_TRUE(banner->strip->activeSelf());
    engine::SceneManager::LoadScene("MapScene");
    frame();
    EXPECT_TRUE(banner->strip->activeInHierarchy()) << "kept across the scene change";
    EXPECT_FALSE(store->SaveJson());
    frame();
    EXPECT_TRUE(banner->strip->activeSelf());
    EXPECT_TRUE(store->SaveJson());
    frame();
    EXPECT_FALSE(banner->strip->activeSelf());
}

// The writer refuses what the reader would refuse: the last good save and its backup stay, the
// banner shows, and a smaller save afterwards writes again.
TEST_F(SaveRecovery, ASaveTooLargeToReadBackIsNotWritten) {
    const GameData previous = Played(defaults);
    PutSaveWithBackup(defaults, previous);
    GameDataManager* store = Start();
    // Both texts are kept because a refusal that came after the old save had been moved to the
    // backup would already have lost the previous backup.
    const std::string file = FileText("GameData.json"), backup = FileText("GameData.json.bak");
    platform::LogCapture log;
    // A name of 17 MiB puts the encoded tree over the 16 MiB that the reader accepts.
    EXPECT_FALSE(store->Change([](GameData& d) { d.restorent[0].name = std::string(17u << 20, 'n'); }));
    EXPECT_TRUE(store->SavesFailing());
    EXPECT_TRUE(log.Contains("MiB"));
    EXPECT_EQ(FileText("GameData.json"), file);
    EXPECT_EQ(FileText("GameData.json.bak"), backup);
    // The short name replaces the huge one, so the tree fits again and the same store recovers
    // without a restart.
    EXPECT_TRUE(store->Change([](GameData& d) { d.restorent[0].name = "Cafe"; }));
    EXPECT_FALSE(store->SavesFailing());
    EXPECT_EQ(SavedTree().restorent[0].name, "Cafe");
}

// Levels, restaurants and achievements beyond what the game has come only from an edited file; they
// are dropped on load, so no save grows past what the game reads.
TEST_F(SaveRecovery, ASaveWithMoreThanTheGameHasIsTrimmedOnLoad) {
    // The save carries this build's version, so it is loaded and not merged. Restaurants go from 9
    // to 5 and levels from 5000 to 60, while achievements are cut to a limit of 64 and not to the
    // 13 that a merge leaves.
    GameData crafted = Played(defaults);
    crafted.restorent.resize(9, crafted.restorent[0]);
    crafted.restorent[1].eprisode.resize(5000, crafted.restorent[1].eprisode[0]);
    crafted.playerData.achievements.resize(1000, crafted.playerData.achievements[0]);
    PutSave(crafted, Version());
    platform::LogCapture log;
    GameDataManager* store = Start();
    EXPECT_TRUE(log.Contains("trimmed restaurants 9 to 5, levels of restaurant 2 5000 to 60"));
    ASSERT_EQ(store->data.restorent.size(), defaults.restorent.size());
    EXPECT_EQ(store->data.restorent[1].eprisode.size(), 60u);
    EXPECT_EQ(store->data.playerData.achievements.size(), 64u);
    EXPECT_EQ(store->data.playerData.stats, crafted.playerData.stats) << "the progress stays";
    // A change that does nothing still makes the store write, which shows that the trimmed tree is
    // what reaches the file.
    EXPECT_TRUE(store->Change([](GameData&) {}));
    EXPECT_EQ(SavedTree().restorent[1].eprisode.size(), 60u);
}

TEST_F(SaveRecovery, AMissingSaveWithABackupUsesTheBackup) {
    const GameData previous = Played(defaults);
    // The lost save held the defaults and the backup holds played progress, so a start that
    // skipped the backup would be caught.
    PutSaveWithBackup(previous, defaults);
    std::filesystem::remove(Path("GameData.json"));
    GameDataManager* store = Start();
    EXPECT_EQ(store->data, previous);
    EXPECT_EQ(SavedTree(), previous);
}

TEST_F(SaveRecovery, SaveAndBackupBothBadStartFromTheDefaultsAndKeepBothFiles) {
    PutSaveWithBackup(Played(defaults), Played(defaults));
    PutFile("GameData.json", "{\"restorent\":[");
    PutFile("GameData.json.bak", std::string(300, '\0'));
    GameDataManager* store = Start();
    EXPECT_EQ(store->data, defaults);
    EXPECT_EQ(SavedTree(), defaults);
    // The two prefixes do not overlap, so each count shows that one particular bad file was kept:
    // the save here, the backup in the next line.
    ASSERT_EQ(FilesStartingWith("GameData.json.corrupt-").size(), 1u);
    ASSERT_EQ(FilesStartingWith("GameData.json.bak.corrupt-").size(), 1u);
    EXPECT_EQ(FileText(FilesStartingWith("GameData.json.corrupt-")[0]), "{\"restorent\":[");
}

// The old version number would lead to a merge, but the file cannot be read. Merging an empty tree
// in its place would overwrite the 500 shipped coins, so the start has to use the defaults whole.
TEST_F(SaveRecovery, AnUnreadableEarlierSaveOnANewVersionDoesNotWipeTheStartingBalances) {
    GameData shipped = defaults;
    shipped.playerData.stats.currentCoins = 500;
    ShipDefaults(shipped);
    PutFile("GameData.json", "not json");
    PlayerPrefs::SetString("ApplicationCurrentVersion", "0.0.9");
    PlayerPrefs::Save();
    GameDataManager* store = Start();
    EXPECT_EQ(store->data, shipped);
    EXPECT_EQ(SavedTree(), shipped);
}

TEST_F(SaveRecovery, ASaveDamagedDuringTheRunIsReplacedByThisRunsLastSave) {
    GameDataManager* store = Start();
    store->LoadJson();
    store->data.playerData.stats.currentCoins = 77;
    store->SaveJson();
    store->LoadJson();
    store->data.playerData.stats.currentCoins = 78;
    store->SaveJson();
    // This is valid JSON with text where a number belongs, so the fault shows only when the field
    // is decoded.
    PutFile("GameData.json", "{\"playerData\":{\"stats\":{\"currentCoins\":\"lots\"}}}");
    // The result is false because the file could not be read, yet the tree is usable: the store
    // puts its last saved state back in memory and on disk.
    EXPECT_FALSE(store->LoadJson());
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 78);  // newer than the backup, which has 77
    EXPECT_EQ(SavedTree().playerData.stats.currentCoins, 78);
}

TEST_F(SaveRecovery, AFailedWriteKeepsTheOldFileAndTheChangeAndTheNextSaveWritesIt) {
    GameDataManager* store = Start();
    const std::string before = FileText("GameData.json");
    // Only the first matching write fails, so the second SaveJson below goes through without
    // clearing the fault.
    ops.FailNth(Step::Write, 1, ENOSPC, "GameData.json");
    store->LoadJson();
    store->data.playerData.stats.currentCoins = 1234;
    platform::LogCapture log;
    EXPECT_FALSE(store->SaveJson());
    EXPECT_EQ(FileText("GameData.json"), before);
    EXPECT_TRUE(log.Contains("could not be saved"));

    // The next handler reloads: the change must still be there, and its save writes it.
    store->LoadJson();
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 1234);
    store->data.playerData.stats.xP = 5;
    EXPECT_TRUE(store->SaveJson());
    EXPECT_EQ(SavedTree().playerData.stats.currentCoins, 1234);
    EXPECT_EQ(SavedTree().playerData.stats.xP, 5);
}

// A purchase on a full disk is not made, while progress from before it, also not yet written, is
// kept and written by the next save that works.
TEST_F(SaveRecovery, APurchaseThatCannotBeSavedIsUndoneAndEarlierProgressIsKept) {
    GameDataManager* store = Start();
    // Each call arms one failure, counted from the end of the one before, so the four together
    // make four writes in a row fail.
    for (int i = 0; i < 4; ++i) ops.FailNth(Step::Write, 1, ENOSPC, "GameData.json");  // a full disk
    // Change and Purchase treat a failed save differently: Change keeps the new xP in memory for a
    // later save, while Purchase takes back both the coins and the booster.
    EXPECT_FALSE(store->Change([](GameData& d) { d.playerData.stats.xP = 77; }));
    const int coins = store->data.playerData.stats.currentCoins;
    EXPECT_FALSE(store->Purchase([](GameData& d) {
        d.playerData.stats.currentCoins -= 10;
        d.playerData.bosters.noBurn += 1;
        return true;
    }));
    EXPECT_TRUE(store->SavesFailing());
    EXPECT_EQ(store->data.playerData.stats.currentCoins, coins);
    EXPECT_EQ(store->data.playerData.bosters.noBurn, defaults.playerData.bosters.noBurn);
    ops.Clear();
    // The empty change triggers a save of the whole tree, which carries the pending xP of 77 to
    // the file along with the untouched coins.
    EXPECT_TRUE(store->Change([](GameData&) {}));
    const GameData saved = SavedTree();
    EXPECT_EQ(saved.playerData.stats.xP, 77);
    EXPECT_EQ(saved.playerData.stats.currentCoins, coins);
    EXPECT_EQ(saved.playerData.bosters.noBurn, defaults.playerData.bosters.noBurn);
    // A callback that returns false calls the purchase off. That also returns false, but it is no
    // disk failure, so SavesFailing() must stay false.
    EXPECT_FALSE(store->Purchase([](GameData&) { return false; })) << "a purchase not afforded";
    EXPECT_FALSE(store->SavesFailing());
}

TEST_F(SaveRecovery, PauseAndQuitRetryAFailedWriteAndFlushToTheDisk) {
    GameDataManager* store = Start();
    ops.FailNth(Step::Write, 1, EIO, "GameData.json");
    store->data.playerData.stats.currentCoins = 31;
    EXPECT_FALSE(store->SaveJson());
    // Counted after the failed save, so a rise can only come from the pause, which also has to
    // write the 31 coins without another call to SaveJson.
    const int syncs = ops.Calls(Step::Fsync);
    engine::Engine::Get().SetApplicationPaused(true);
    EXPECT_GT(ops.Calls(Step::Fsync), syncs);
    EXPECT_EQ(SavedTree().playerData.stats.currentCoins, 31);

    engine::Engine::Get().SetApplicationPaused(false);
    store->data.playerData.stats.currentCoins = 32;
    store->SaveJson();
    // The 32 coins have been saved by now, so the further sync has to come from quitting itself.
    const int beforeQuit = ops.Calls(Step::Fsync);
    engine::Engine::Get().Quit();
    EXPECT_GT(ops.Calls(Step::Fsync), beforeQuit);
}

// The start writes the defaults, so the first save after it moves them to the backup, and the
// counter goes from 0 to 1 in the new file alone.
TEST_F(SaveRecovery, ReloadModifySaveKeepsThePreviousSaveAsTheBackup) {
    GameDataManager* store = Start();
    store->LoadJson();
    store->data.playerData.stats.orderDlivers += 1;
    ASSERT_TRUE(store->SaveJson());
    GameData backup;
    ASSERT_TRUE(Decode(FileText("GameData.json.bak"), backup));
    EXPECT_EQ(backup, defaults);
    EXPECT_EQ(SavedTree().playerData.stats.orderDlivers, 1);
}

TEST_F(SaveRecovery, AMoveAsideThatFailsNeverMakesTheBadFileTheBackup) {
    // With one failure the start's own attempt to move the bad file fails and the retry during the
    // save works; with two, both fail. A normal save would turn the file it replaces into the
    // backup, so in both rounds the garbage must be kept from taking the place of the good backup.
    for (int failures : {1, 2}) {  // the save's own retry succeeds / fails too
        SCOPED_TRACE(failures);
        const GameData previous = Played(defaults);
        PutSaveWithBackup(previous, defaults);
        PutFile("GameData.json", "garbage");
        for (int i = 0; i < failures; ++i) ops.FailNth(Step::Rename, 1, EACCES, "corrupt");
        platform::LogCapture log;
        GameDataManager* store = Start();
        EXPECT_EQ(store->data, previous);
        EXPECT_EQ(SavedTree(), previous);
        GameData backup;
        ASSERT_TRUE(Decode(FileText("GameData.json.bak"), backup));
        EXPECT_EQ(backup, previous);
        EXPECT_TRUE(log.Contains("could not be moved aside"));
        Restart();
        // Drops any fault still armed, so that it cannot leak into the next round.
        ops.Clear();
        for (const std::string& n : FilesStartingWith("GameData.json.corrupt-"))
            std::filesystem::remove(Path(n));
    }
}

// A reload right after a save uses the tree kept by the save instead of decoding the file; with or
// without the read-back check it must be what the file holds, in records of its own.
TEST_F(SaveRecovery, AReloadAfterASaveIsWhatTheFileHoldsInAFreshTree) {
    for (bool verify : {true, false}) {
        SCOPED_TRACE(verify);
        GameDataManager::SetVerifyWrites(verify);
        GameDataManager* store = Start();
        // The last two changes cannot be written as they stand: NAN goes out as 0, and a lone \xE9
        // byte is not valid UTF-8. A tree kept unchanged from memory would then differ from the
        // file, so these catch a shortcut that skips the conversion.
        const std::vector<std::pair<const char*, void (*)(GameData&)>> changes = {
            {"a counter", [](GameData& t) { t.playerData.stats.orderDlivers += 1; }},
            {"a shorter list", [](GameData& t) { t.restorent[0].eprisode.pop_back(); }},
            {"a float written as 0", [](GameData& t) { t.restorent[0].eprisode[0].eprisodeTime = NAN; }},
            {"a name with a bad byte", [](GameData& t) { t.restorent[0].name = "Caf\xE9"; }},
        };
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            ASSERT_TRUE(store->LoadJson());
            change(store->data);
            ASSERT_TRUE(store->SaveJson());
            const Resturant* before = &store->data.restorent[0];
            ASSERT_TRUE(store->LoadJson());
            // Other records at another address show that the reload built a tree of its own and
            // did not leave the old one in place.
            EXPECT_NE(&store->data.restorent[0], before);
            EXPECT_EQ(store->data, SavedTree());
            // The file changed behind the store's back: the reload reads it.
            GameData edited = SavedTree();
            edited.playerData.stats.currentCoins = 77;
            // This save leaves the store with a freshly kept tree just before the file is
            // replaced, so the reload has to notice the new file and not use the shortcut.
            ASSERT_TRUE(store->SaveJson());
            PutFile("GameData.json", Encode(edited));
            ASSERT_TRUE(store->LoadJson());
            EXPECT_EQ(store->data, edited);
        }
        Restart();
    }
}

}  // namespace
}  // namespace game
