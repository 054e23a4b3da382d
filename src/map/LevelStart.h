#pragma once
#include <functional>
#include <memory>
#include <string>

#include "context/LevelRequest.h"

namespace engine {
struct AsyncOperation;
}

namespace game {

// The one way into a level, from the world map and the launch words alike: the supplies are taken, one
// LevelRequest is made and the restaurant's builder starts loading its scene for it.
class LevelStart {
public:
    // What one level start costs.
    static constexpr int kSupplies = 10;

    enum class Refusal {
        none,
        noStore,            // no game data store
        noLevel,            // the save has no such restaurant or level
        noScene,            // the restaurant's scene is not built
        notEnoughSupplies,  // fewer than kSupplies: the caller opens its out-of-supplies panel
        loading,            // a level start is already loading
    };

    struct Result {
        std::shared_ptr<engine::AsyncOperation> load;  // null when refused
        Refusal refusal = Refusal::none;
        std::string message;  // why it was refused, for the log and the screen
        explicit operator bool() const { return static_cast<bool>(load); }
    };

    // Builds the scene of a restaurant's level; the restaurant's builder sets it when it registers.
    struct Loader {
        std::function<bool(int restaurant)> builds;
        std::function<std::shared_ptr<engine::AsyncOperation>(const LevelRequest&)> load;
    };
    static void SetLoader(Loader loader);

    // Reloads the save; refused (nothing charged, nothing loaded) for the reasons above. Otherwise
    // the save loses kSupplies of currentSupplies and counts them in suppliesUse (and the supplies
    // start coming back, see GrouceryHandler), GameManager holds the restaurant and level (1-based)
    // for the map to read back, and the restaurant's scene loads in the background for a request
    // of this level with the boosters GameManager holds switched on.
    static Result Play(int restaurant, int level);

    // The request for a level with the boosters GameManager holds switched on (the map's choice).
    static LevelRequest RequestFor(int restaurant, int level);

    // A level start made by Play has not switched its scene in yet.
    static bool Loading();
};

}  // namespace game
