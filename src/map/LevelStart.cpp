/*
 * Charges the save for one level and starts loading that level's scene. Play makes its checks
 * inside one ChangeIf callback, so a refusal comes back as a Result with a reason and no load,
 * while a success takes the supplies, records the level in GameManager and hands a request to the
 * registered Loader. SetLoader must run first, or Play refuses every level the save has with
 * noScene. Only a weak pointer to the load is kept, and Loading reads it to turn down a second
 * start.
 */
#include "map/LevelStart.h"

#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Scene.h"
#include "map/GrouceryHandler.h"
#include "platform/Log.h"

namespace game {
namespace {

// The load of the last start; it expires with the engine's scene queue.
std::weak_ptr<engine::AsyncOperation>& lastLoad() {
    static std::weak_ptr<engine::AsyncOperation> load;
    return load;
}

LevelStart::Loader& loader() {
    // A function-local static is built on first use, so SetLoader may be called even while other
    // statics are still being initialised.
    static LevelStart::Loader registered;
    return registered;
}

LevelStart::Result Refuse(LevelStart::Refusal why, std::string message) {
    platform::Log::Info("LevelStart: " + message);
    return {nullptr, why, std::move(message)};
}

}  // namespace

void LevelStart::SetLoader(Loader l) { loader() = std::move(l); }

LevelRequest LevelStart::RequestFor(int restaurant, int level) {
    const GameManager& run = *GameManager::Instance();
    LevelRequest request{restaurant, level};
    for (std::size_t i = 0; i < kBoostCount; ++i) request.boosts[i] = run.*kBoostTable[i].flag;
    return request;
}

bool LevelStart::Loading() {
    // lock() gives null once the load has been released, so an expired load counts as finished.
    auto load = lastLoad().lock();
    return load && !load->isDone;
}

LevelStart::Result LevelStart::Play(int restaurant, int level) {
    if (Loading()) return Refuse(Refusal::loading, "a level is already loading");
    GameDataManager* store = GameDataManager::Instance();
    if (!store) return Refuse(Refusal::noStore, "no game data store");
    const Loader& scenes = loader();
    // The && order keeps an unset std::function from being called, which would throw.
    const bool built = scenes.builds && scenes.load && scenes.builds(restaurant);
    Refusal refusal = Refusal::none;
    std::string message;
    store->ChangeIf([&](GameData& data) {
        const auto& restaurants = data.restorent;
        Stats& stats = data.playerData.stats;
        // Tested first because the next branch indexes the vector with restaurant - 1.
        if (restaurant < 1 || restaurant > static_cast<int>(restaurants.size())) {
            refusal = Refusal::noLevel;
            message = "the save has no restaurant " + std::to_string(restaurant);
        } else if (level < 1 || level > static_cast<int>(restaurants[restaurant - 1].eprisode.size())) {
            refusal = Refusal::noLevel;
            message = "restaurant " + std::to_string(restaurant) + " has no level " + std::to_string(level);
        } else if (!built) {
            refusal = Refusal::noScene;
            message = "the scene of restaurant " + std::to_string(restaurant) + " is not built yet";
        } else if (stats.currentSupplies < kSupplies) {
            refusal = Refusal::notEnoughSupplies;
            message = "Not enough supplies: a level takes " + std::to_string(kSupplies) + ", you have " +
                      std::to_string(stats.currentSupplies);
        } else {
            // With 25 supplies a start leaves 15 and adds 10 to suppliesUse; with 9 the branch
            // above has already refused.
            AddSaturating(stats.currentSupplies, -kSupplies);
            AddSaturating(stats.suppliesUse, kSupplies);
        }
        return refusal == Refusal::none;
    });
    if (refusal != Refusal::none) return Refuse(refusal, message);
    // Must follow the charge: UseGroucery starts nothing while supplies are full, so a store at
    // 100 has to drop to 90 first.
    if (GrouceryHandler* supplies = GrouceryHandler::Instance()) supplies->UseGroucery();
    GameManager& run = *GameManager::Instance();
    run.CurrentRestorent = restaurant;
    run.CurrentLevel = level;
    const LevelRequest request = RequestFor(restaurant, level);
    platform::Log::Info("LevelStart: playing restaurant " + std::to_string(restaurant) + " level " +
                        std::to_string(level));
    Result started{scenes.load(request), Refusal::none, {}};
    lastLoad() = started.load;
    return started;
}

}  // namespace game
