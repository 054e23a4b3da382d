#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Backend;
}  // namespace engine

namespace app {

struct BootOptions {
    std::string dataDir;     // the app's private directory; empty: the platform default
    std::string configDir;   // prefs and settings; empty: dataDir
    std::string stateDir;    // logs; empty: dataDir
    std::uint64_t seed = 1;  // engine::Random
    std::string assetsDir;   // empty: the usual search for assets/
    // The app's own start: the loading scene with the consent step, then the map. Otherwise the
    // map opens at once for a player who has been here before (the runner, tests): the consent
    // step's services start as with consent given, without touching the stored answer, and on a fresh
    // install the wheel counts as seen and claimed today and the achievement tutorial as done.
    bool loadingScene = false;
    // The system's locales, most preferred first; the language follows the first the game speaks
    // unless the player chose one. Empty (the runner, tests): English unless chosen.
    std::vector<std::string> systemLocales;
};

// App start-up shared by the window game and the headless runner: the platform services, the
// engine's per-frame hooks, the scenes by name, and the services that live for the whole run.
class Bootstrap {
public:
    // In this order: storage in the data directory, preferences, resources, build settings, the
    // engine on `backend` with the preference write and the main-thread queue at the end of every
    // frame, the random seed, the scene table, the boot scene with the persistent services, the remote
    // values' fetch, and the loading scene or the world map. False, with a message, when the data directory
    // is unusable or the save cannot be made.
    static bool Start(const BootOptions& options, engine::Backend& backend, std::string& error);
    // Quits the engine (the store and the preferences write what is pending), stops the storage.
    static void Shutdown();

    // The scenes by name: the boot scene (scenes/BootScene), the loading scene, the world map, the
    // decor screen and the restaurants.
    static void RegisterScenes();

    // What the player is told when another game holds the data folder.
    static std::string AlreadyRunningText(const std::string& dataDir);

    // The save file as it is on disk; empty when there is none.
    static std::string SaveText();
};

}  // namespace app
