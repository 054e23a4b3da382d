#pragma once
// A simple player for tests and benchmarks: it taps the way a careful player does. It reads the
// seated customers' open order keys, makes each dish by its walk through the kitchen plan (producer,
// burner, adders) and serves it, takes done products off the burners and storage spots, throws away
// what nobody wants and collects every tip. Every tap goes through the input hit test at the node's
// documented path, one point at a time while the waiter is idle.
#include <map>
#include <string>
#include <vector>

#include "content/KitchenPlan.h"

namespace engine {
class Node;
}

namespace game {
class CustmersScript;
class EprisodeManager;
class ItemsProcessingScript;
class MainFoodItem;
class StorageLocationsScript;
class TipScript;
class WaiterScript;
}  // namespace game

namespace app {

class LevelBot {
public:
    // The restaurant scene must be loaded; the dish walks use the save's food levels.
    explicit LevelBot(int restorent);

    // One frame's decisions: collect showing tips; when the waiter is idle, tap the next point.
    void Tick();
    // Ticks and steps frames until the level has ended and no tip waits, then 3 s more. False when
    // `limitSeconds` ran out first.
    bool PlayToEnd(float limitSeconds);

    const std::vector<std::string>& tapped() const { return tapped_; }
    // Taps that another node than the aimed one took (something covers it), and dishes the kitchen
    // cannot make; both should stay empty.
    const std::vector<std::string>& problems() const { return problems_; }
    int served() const { return served_; }

private:
    struct Seat {
        std::string path;
        engine::Node* node = nullptr;
        game::TipScript* tip = nullptr;
    };
    struct Burner {
        std::string path;
        std::string name;  // its station's
        game::ItemsProcessingScript* station = nullptr;
    };
    struct Open {
        int seat = 0;
        std::string key;
        int remaining = 0;
    };

    void FindNodes();
    void LearnDishes();
    void CollectTips();
    bool Decide();
    bool Serve(const std::vector<Open>& open, const std::vector<std::string>& hands);
    bool CarryOn(const std::vector<Open>& open, const std::vector<std::string>& hands);
    bool StartDish(const std::vector<Open>& uncovered, bool onBurner);
    std::vector<Open> OpenOrders() const;
    std::vector<std::string> HandIds() const;
    std::vector<std::string> PipelineIds() const;
    bool Tap(const std::string& path);
    const Burner* FreeBurner(const std::string& station) const;
    bool TapFreeBurner(const std::string& station);
    // The walk of the order that `id` is on the way to; null when none of `open` needs it.
    const game::DishWalk* WalkFor(const std::string& id, std::vector<Open>& open) const;
    game::CustmersScript* SeatedOn(const Seat& s) const;

    int restorent_;
    std::string root_;
    const game::KitchenPlan* plan_ = nullptr;
    std::map<std::string, game::DishWalk> walks_;  // by order key
    game::WaiterScript* waiter_ = nullptr;
    game::EprisodeManager* ctrl_ = nullptr;
    std::vector<Seat> seats_;
    std::vector<Burner> burners_;
    std::vector<std::pair<std::string, game::StorageLocationsScript*>> storage_;
    std::map<std::string, std::string> pointPath_;  // producer or adder name -> node path
    std::map<std::string, game::MainFoodItem*> producers_;
    std::vector<std::string> tapped_;
    std::vector<std::string> problems_;
    int served_ = 0;
};

}  // namespace app
