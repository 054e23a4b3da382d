#pragma once
#include <memory>
#include <string>

namespace engine {
struct AsyncOperation;
}

namespace game {

// The one way into a level, from the world map and the launch words alike: the supplies are taken, the
// restaurant and level go into the run state and the restaurant's scene starts loading.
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

    // Reloads the save; refused (nothing charged, nothing loaded) for the reasons above. Otherwise
    // the save loses kSupplies of currentSupplies and counts them in suppliesUse (and the supplies
    // start coming back, see GrouceryHandler), this level's
    // upgrade list starts empty, GameManager holds the restaurant and level (1-based), and
    // "Restourent" + restaurant loads in the background.
    static Result Play(int restaurant, int level);

    // A level start made by Play has not switched its scene in yet.
    static bool Loading();
};

}  // namespace game
