#pragma once
// A simple player for tests and benchmarks: it taps the way a careful player does. It reads the
// seated customers' open order keys, makes each dish by its walk through the kitchen plan (producer,
// burner, adders) and serves it, takes done products off the burners and storage spots, throws away
// what nobody wants and collects every tip. Every tap goes through the input hit test at the node's
// documented path, one point at a time while the waiter is idle. A reacting player waits its reaction
// time after a move became possible (the order showing, the item cooked, the waiter free) and after
// its previous tap, and never queues a tap for a move that is not possible yet. With a finished dish in one
// hand it fetches a second one that is a single tap away before walking to the tables, as a good player does.
#include <cstdint>
#include <functional>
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
    // `reactionSeconds`: game seconds from a move becoming possible to its tap (0 for a perfect player).
    explicit LevelBot(int restorent, float reactionSeconds = 0);

    // The paces the levels are judged at: a quick player, the one every level is fair to, a casual one.
    static constexpr float kQuickReaction = 0.7f;
    static constexpr float kFairReaction = 1.0f;
    static constexpr float kCasualReaction = 1.5f;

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
    // Game seconds from the bot's start to the level's end; negative while it has not ended.
    double endedAfter() const { return endedAfter_; }
    // The level's controller and waiter the bot plays with; null when the scene has none.
    const game::EprisodeManager* manager() const { return ctrl_; }
    const game::WaiterScript* waiter() const { return waiter_; }

private:
    struct Seat {
        std::string path;
        engine::Node* node = nullptr;
        game::TipScript* tip = nullptr;
        double tipSince = -1;  // when its tip began to show; negative while none shows
    };
    struct Move {
        std::string path;
        bool routePoint = true;  // the tap must put the point into the waiter's queue
        bool serves = false;
    };
    struct Burner {
        std::string path;
        std::string stationName;  // the plan's station it belongs to (a stove, a frier)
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
    const Open* Destination(const std::string& id, const std::vector<Open>& open) const;
    bool Serve(const std::vector<Open>& open, const std::vector<std::string>& hands);
    bool CarryOn(const std::vector<Open>& open, const std::vector<std::string>& hands);
    bool FetchSecondDish(const std::vector<Open>& open, const std::vector<std::string>& hands);
    bool StartDish(const std::vector<Open>& uncovered, bool onBurner);
    bool PickUpFor(const std::vector<Open>& open, int within);
    // The path of the first storage spot, then burner, holding a done item that `wanted` accepts;
    // null when none does.
    const std::string* DoneItemFor(const std::function<bool(const std::string&)>& wanted) const;
    static constexpr int kUrgentSeconds = 20;
    static constexpr int kNoLimit = 1 << 30;
    std::vector<Open> OpenOrders() const;
    std::vector<std::string> HandIds() const;
    std::vector<std::string> PipelineIds() const;
    bool Due(double possibleSince) const;
    // Chooses the tap at `path` as this frame's move (the deciders call it); false when it cannot be made.
    bool Tap(const std::string& path, bool routePoint = true);
    void Execute(const Move& move);
    // An unlocked empty burner of the plan's station `stationName`.
    const Burner* FreeBurner(const std::string& stationName) const;
    bool TapFreeBurner(const std::string& stationName);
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
    float reaction_ = 0;
    double started_ = 0;
    double lastTap_ = -1e9;
    Move move_;  // this frame's choice
    // Since when each move chosen since the waiter became free (or the last tap) has been on offer.
    std::map<std::string, double> possibleSince_;
    double endedAfter_ = -1;
};

// One shipped level played by the bot from the level's start, as the world map starts it.
struct LevelRunOptions {
    int restorent = 1;
    int level = 1;
    float reactionSeconds = 0;
    // Buy, before the level, every upgrade that the levels up to this one recommend.
    bool recommendedUpgrades = true;
    // When positive, the level's clock for this run (to measure a level whose clock is too short).
    float clockSeconds = 0;
    // False: the level's extra mission is left out, so that a broken one cannot end the run early.
    bool extraMission = true;
    std::uint64_t seed = 7;
    // True: the level as on a first play, its tutorial (if it brings a new item) followed by its hand.
    bool firstPlay = false;
};

struct LevelRun {
    bool played = false;  // false: the level could not start (`error` says why)
    std::string error;
    bool ended = false;  // false: the run got stuck before the level ended
    double needed = 0;   // game seconds from Play to the level's end
    float clock = 0;     // the level's clock in this run
    int custmers = 0;
    int served = 0;
    int angry = 0;
    bool burned = false;
    bool allServed = false;  // the level ended because every customer had left, none angry
    int coins = 0;
    int stars = 0;
    int taps = 0;
    bool won = false;
    std::string mission;         // the extra mission of the run ("none" when it had none)
    bool missionFailed = false;  // the level ended on its broken extra mission
    bool tutorial = false;       // the level's tutorial ran
    bool tutorialFinished = false;
    // The bot's problems and every warning or error logged during the run.
    std::vector<std::string> problems;
};

// Needs a started game (Bootstrap::Start). The save is replaced by the shipped defaults plus the
// options' upgrades, clock and supplies; the random seed is reset.
LevelRun PlayShippedLevel(const LevelRunOptions& options);

}  // namespace app
