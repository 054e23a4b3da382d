#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/JsonCodec.h"
#include "data/SampleTree.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/AppInfo.h"
#include "platform/FaultyFileOps.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"

namespace game::testing {

// A private directory and shipped assets of their own for every test; Start() is an app start that
// creates the store in a first scene, Restart() ends the run and starts the app again.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        storage = std::make_unique<testutil::StorageFixture>(&ops);
        platform::PlayerPrefs::Unload();
        platform::Resources::SetAssetsDir(assets.path());
        defaults = MakeSampleTree(1);
        ShipDefaults(defaults);
        GameDataManager::SetVerifyWrites(true);
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        platform::PlayerPrefs::Unload();
        platform::Resources::SetAssetsDir("");
        storage.reset();
    }

    void ShipDefaults(const GameData& tree) { testutil::WriteFile(assets / "GameData.json", Encode(tree)); }

    // A first scene holding the store; `configured` stands for defaults set on the store in the scene.
    GameDataManager* Start(const GameData* configured = nullptr) {
        engine::SceneManager::Register("Loading", [configured](engine::Scene& s) {
            auto* store = s.root()->CreateChild("GameDataManager")->AddComponent<GameDataManager>();
            if (configured) store->data = *configured;
        });
        engine::SceneManager::LoadScene("Loading");
        return GameDataManager::Instance();
    }
    void Restart() {
        platform::PlayerPrefs::Save();
        engine::Engine::Get().Reset();
        platform::PlayerPrefs::Unload();
    }

    std::string Path(const std::string& name) const { return storage->dir / name; }
    std::string FileText(const std::string& name) const { return testutil::ReadFile(Path(name)); }
    void PutFile(const std::string& name, const std::string& text) const {
        testutil::WriteFile(Path(name), text);
    }
    bool HasFile(const std::string& name) const { return platform::Storage::Exists(name); }
    GameData SavedTree() const {
        GameData tree;
        const DecodeResult res = Decode(FileText("GameData.json"), tree);
        EXPECT_TRUE(res) << res.Message();
        return tree;
    }
    // Files whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& n : testutil::RawList(storage->dir.path())) {
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }
    // The save of an earlier run of this build (version key current) or of an older build.
    void PutSave(const GameData& tree, const std::string& version) {
        PutFile("GameData.json", Encode(tree));
        platform::PlayerPrefs::SetString(GameDataManager::kVersionKey, version);
        platform::PlayerPrefs::Save();
    }
    static std::string Version() { return std::string(platform::AppInfo::Version()); }

    testutil::FaultyFileOps ops;
    testutil::TempDir assets;
    std::unique_ptr<testutil::StorageFixture> storage;
    GameData defaults;
};

// The defaults with some play on them: coins, boosters, a won level, an achievement stage.
inline GameData Played(GameData tree) {
    tree.playerData.stats.currentCoins = 4321;
    tree.playerData.stats.totalStars = 7;
    tree.playerData.bosters.noBurn = 3;
    tree.playerData.achievements[0].stage = 2;
    tree.restorent[0].unlockLevels = 12;
    tree.restorent[0].eprisode[10].eprisodeStars = 3;
    return tree;
}

}  // namespace game::testing
