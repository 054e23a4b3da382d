/*
 * Brings the game up on a given backend and takes it down again. The start claims the data folder
 * first, then readies preferences, language and comfort settings, resets the engine, registers the
 * scenes and loads the boot scene; only then is the game data checked and the next scene chosen.
 * Shutdown runs the other way, saving while the storage is still open and releasing it last. When
 * SIZZLORA_TEXT_KEYS is set, a hook gathers the texts shown in each frame in a set that lasts for
 * the process, and shutdown writes them out.
 */
#include "app/Bootstrap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>

#include "art/ArtCatalogue.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Catalogue.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "map/MapSelectionScript.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "rewards/SetProfileValues.h"
#include "rewards/SpinWheel.h"
#include "scenes/BootScene.h"
#include "scenes/CustomizationStore.h"
#include "scenes/LoadingScene.h"
#include "scenes/MapScene.h"
#include "scenes/RestaurantScene.h"
#include "services/ComfortSettings.h"
#include "services/ConsentScript.h"
#include "services/SettingScript.h"

namespace app {
namespace {

// SIZZLORA_TEXT_KEYS=FILE: the catalogue key of every text on screen in any frame is appended to
// FILE at the end of the run, one a line, so the translations can be checked against what was shown.
std::set<std::string>& ShownKeys() {
    // Built on first use and shared by the frame hook and the writer; being a set, it keeps a text
    // shown for a thousand frames once.
    static std::set<std::string> keys;
    return keys;
}

// A text counts only if it is marked for translation, enabled, not fully transparent and has a
// letter in it, so "25/40" is passed over. The cast to unsigned char is needed because isalpha is
// undefined for negative char values.
void RecordShownTexts() {
    for (engine::Scene* scene : engine::DrawOrder::Scenes())
        for (engine::Text* t : scene->root()->GetComponentsInChildren<engine::Text>())
            if (t->translate && t->enabled() && t->color.a > 0 &&
                std::any_of(t->text.begin(), t->text.end(),
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                ShownKeys().insert(engine::Catalogue::Key(t->text, nullptr, t->names));
}

void WriteShownTexts() {
    const char* path = std::getenv("SIZZLORA_TEXT_KEYS");
    // Returns before the file is opened, so a run that recorded nothing creates no file.
    if (!path || !*path || ShownKeys().empty()) return;
    // Appending lets several runs gather in one file; a key shown in two runs then stands there
    // twice.
    std::ofstream out(path, std::ios::app);
    for (const std::string& key : ShownKeys()) {
        std::string line;
        // A line break inside a key is written as a backslash and an n, which keeps the file at
        // one key a line.
        for (char c : key) line += c == '\n' ? std::string("\\n") : std::string(1, c);
        out << line << '\n';
    }
    // A second start in the same process begins with an empty set and does not write these keys
    // again.
    ShownKeys().clear();
}

std::string SaveFileName() { return game::GameConstants::GameDataJsonName + ".json"; }

void StartPlatform(const BootOptions& options) {
    platform::PlayerPrefs::Unload();  // a new data directory has its own preferences
    // An empty assetsDir leaves the directory that Resources already uses.
    if (!options.assetsDir.empty()) platform::Resources::SetAssetsDir(options.assetsDir);
    platform::Log::Info("sizzlora: assets from " + platform::Resources::AssetsDir());
    platform::BuildSettings::Reload();
}

// The engine is given the address of the backend, so the backend must outlive the run, until
// Shutdown sets it to null.
void StartEngine(engine::Backend& backend, std::uint64_t seed) {
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetBackend(&backend);
    e.AddEndOfFrameHook([] { platform::PlayerPrefs::EndOfFrame(); });
    e.AddEndOfFrameHook([] { platform::MainThread::Drain(); });
    // The hook is added only on request, so an ordinary run does not walk every scene's texts each
    // frame.
    if (const char* keys = std::getenv("SIZZLORA_TEXT_KEYS"); keys && *keys)
        e.AddEndOfFrameHook(RecordShownTexts);
    engine::Random::Seed(seed);
}

}  // namespace

void Bootstrap::RegisterScenes() {
    engine::SceneManager::Register(game::BootScene::kSceneName, &game::BootScene::Build);
    engine::SceneManager::Register(game::LoadingScene::kSceneName, &game::LoadingScene::Build);
    game::MapScene::Register();
    game::CustomizationStore::Register();
    game::RestaurantScene::RegisterAll();
}

// On false, error holds the reason. A failure after the storage is claimed undoes nothing here:
// the folder stays held and the engine keeps the backend until Shutdown is called.
bool Bootstrap::Start(const BootOptions& options, engine::Backend& backend, std::string& error) {
    platform::StorageConfig storage;
    storage.dir = options.dataDir;
    if (!platform::Storage::Init(storage, {options.dataDir, options.configDir, options.stateDir})) {
        // With no folder given, the message names the default one, so the player sees which folder
        // was refused.
        const std::string dir = options.dataDir.empty() ? platform::Storage::DefaultDir() : options.dataDir;
        error = platform::Storage::HeldByAnotherGame() ? AlreadyRunningText(dir)
                                                       : "cannot use the data directory '" + dir + "'";
        return false;
    }
    StartPlatform(options);
    game::SettingScript::ApplyLanguage(options.systemLocales);
    game::ComfortSettings::Reload();
    game::ComfortSettings::Current();  // this folder's text size and motion hold from the first frame
    StartEngine(backend, options.seed);
    game::GameManager::ResetForNewRun();
    game::ArtCatalogue::ForgetPrepared();  // a new run on this backend has made nothing ready yet
    RegisterScenes();
    engine::SceneManager::LoadScene(game::BootScene::kSceneName);
    game::GameDataManager* store = game::GameDataManager::Instance();
    // Checked after the boot scene is loaded; a store without a single restaurant counts as no
    // data.
    if (!store || store->data.restorent.empty()) {
        error = "no game data: neither a save nor the shipped defaults could be read";
        return false;
    }
    if (options.loadingScene) {
        engine::SceneManager::LoadScene(game::LoadingScene::kSceneName);
        return true;
    }
    // The direct way to the map: these calls are made here only when the loading scene is not
    // asked for.
    game::ConsentServices::Default().StartAll(true);
    game::SpinWheel::AsIfClaimedToday();
    game::SetProfileValues::AsIfTutorialDone();
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
    return true;
}

// Can also follow a failed Start: preferences are saved only if the storage was opened.
void Bootstrap::Shutdown() {
    engine::Engine& e = engine::Engine::Get();
    e.Quit();
    WriteShownTexts();
    if (platform::Storage::IsInitialized())
        platform::PlayerPrefs::Save();  // not when another game has the folder
    e.Reset();
    e.SetBackend(nullptr);
    platform::MainThread::Clear();
    platform::Storage::Shutdown();
}

std::string Bootstrap::AlreadyRunningText(const std::string& dataDir) {
    return "Sizzlora is already running on the data folder '" + dataDir +
           "'. Close that game first; this one stops without touching its files.";
}

// A save that cannot be read gives an empty text, the same as an empty file.
std::string Bootstrap::SaveText() { return platform::Storage::Read(SaveFileName()).value_or(""); }

}  // namespace app
