#include "content/DefaultContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/Achievements.h"
#include "content/KitchenPlan.h"
#include "data/Boosts.h"

namespace game {
namespace {

// ---------------------------------------------------------------------------------------------
// Design tables
// ---------------------------------------------------------------------------------------------

struct FoodPrices {
    std::string name;
    std::vector<int> salePrice;
    std::vector<BuyPrice> buyPrice;
};

struct ApplianceCost {
    std::string name;
    std::vector<BuyPrice> buyPrice;
};

// One upgrade a level may recommend: the item and the level it should reach.
struct Upgrade {
    std::string name;
    int level = 0;
};

struct RestaurantDesign {
    std::string name;
    std::string discription;
    std::string unlockAt;
    int unlockOnStars = 0;
    // Customers at levels 1, 20 and 60; a saw-tooth around the line through them.
    int customersAt1 = 0;
    int customersAt20 = 0;
    int customersAt60 = 0;
    int twoDishesFrom = 0;
    int threeDishesFrom = 0;
    int missionPhase = 0;    // missions on levels where (level + phase) % 5 == 3
    int hurryPhase = 0;      // a hurry customer where (level + phase) % 6 == 4
    int coinsAtOpening = 0;  // coins the upgrade schedule may count on when the restaurant opens
    // The waiter's work a customer's patience is weighed against, as a share of the model's careful
    // player: a reacting player's trips take this much longer.
    double patienceWork = 1.5;
    std::vector<FoodPrices> food;
    std::vector<ApplianceCost> appliances;
    std::vector<Upgrade> upgrades;  // in the order the levels recommend them
    std::uint64_t seed = 0;
};

BuyPrice C(int coins, int gems = 0) { return {coins, gems}; }

constexpr int kStartingCoins = Economy::kStartingCoins;
constexpr int kStartingGems = Economy::kStartingGems;
constexpr int kStartingSupplies = 100;
constexpr int kStartingBoosters = 1;  // one of each, so the first booster hand points at something usable
constexpr int kCoinsAtLaterOpening = Economy::kCoinsAtLaterOpening;

void ScaleUpgradePrices(RestaurantDesign& design, double share) {
    auto scale = [share](std::vector<BuyPrice>& prices) {
        for (BuyPrice& p : prices) p.coins = static_cast<int>(std::lround(p.coins * share / 50.0)) * 50;
    };
    for (FoodPrices& f : design.food) scale(f.buyPrice);
    for (ApplianceCost& a : design.appliances) scale(a.buyPrice);
}

std::vector<RestaurantDesign> Designs() {
    std::vector<RestaurantDesign> d(kRestaurantCount);

    d[0].name = "Sunny Side Cafe";
    d[0].discription = "Eggs on toast, fresh coffee and juices for the morning crowd.";
    d[0].unlockAt = "Open";
    d[0].unlockOnStars = 0;
    d[0].customersAt1 = 4;
    d[0].customersAt20 = 13;
    d[0].customersAt60 = 20;
    d[0].twoDishesFrom = 8;
    d[0].threeDishesFrom = 25;
    d[0].coinsAtOpening = kStartingCoins;
    d[0].food = {
        {"egg", {6, 8, 10, 12}, {C(0), C(350), C(1000), C(2400)}},
        {"bread", {4}, {C(0)}},
        {"coffee", {8}, {C(0)}},
        {"cheese", {4, 6, 8}, {C(0), C(600), C(1500)}},
        {"orange", {10}, {C(0)}},
        {"pomegranate", {12}, {C(0)}},
        {"bacon", {8, 10, 12}, {C(0), C(900), C(2000)}},
        {"sausage", {8, 10, 12}, {C(0), C(900), C(2000)}},
        {"cake", {10, 12, 14}, {C(0), C(1000), C(2200)}},
        {"cheesering", {9}, {C(0)}},
        {"chicken", {9, 11, 13}, {C(0), C(1100), C(2400)}},
        {"turkey", {10, 12, 14}, {C(0), C(1100), C(2400)}},
        {"corn", {8, 10, 12}, {C(0), C(1200), C(2600)}},
        {"strawberry", {13}, {C(0)}},
    };
    d[0].appliances = {
        {"stove", {C(0), C(250), C(1200), C(3000, 10)}},
        {"storage", {C(200), C(600), C(1400), C(2800, 5)}},
        {"emptyspace", {C(0), C(500)}},
        {"coffeemachine", {C(0), C(300), C(900)}},
        {"orangejuicer", {C(0), C(700), C(1600)}},
        {"pomegranatejuicer", {C(0), C(800), C(1800)}},
        {"strawberryblender", {C(0), C(1200), C(2600)}},
    };
    d[0].upgrades = {
        {"stove", 2},
        {"storage", 1},
        {"egg", 2},
        {"coffeemachine", 2},
        {"emptyspace", 2},
        {"cheese", 2},
        {"storage", 2},
        {"stove", 3},
        {"orangejuicer", 2},
        {"egg", 3},
        {"pomegranatejuicer", 2},
        {"bacon", 2},
        {"storage", 3},
        {"sausage", 2},
        {"cheese", 3},
        {"cake", 2},
        {"coffeemachine", 3},
        {"chicken", 2},
        {"turkey", 2},
        {"egg", 4},
        {"corn", 2},
        {"orangejuicer", 3},
        {"bacon", 3},
        {"sausage", 3},
        {"strawberryblender", 2},
    };
    d[0].seed = 0x5155A1E0001ull;

    d[1].name = "Sizzle Burger Grill";
    d[1].discription = "Steaks and sausages in buns, crispy fries and cold coke.";
    d[1].unlockAt = "Collect 120 stars";
    d[1].unlockOnStars = 120;
    d[1].customersAt1 = 8;
    d[1].customersAt20 = 14;
    d[1].customersAt60 = 21;
    d[1].twoDishesFrom = 5;
    d[1].threeDishesFrom = 20;
    d[1].missionPhase = 1;
    d[1].hurryPhase = 1;
    d[1].coinsAtOpening = kCoinsAtLaterOpening;
    d[1].food = {
        {"stake", {12, 15, 18}, {C(0), C(1200), C(3000)}},
        {"bun", {5}, {C(0)}},
        {"coke", {10}, {C(0)}},
        {"fries", {10, 12, 14}, {C(0), C(1300), C(3000)}},
        {"chips", {8, 10, 12}, {C(0), C(1100), C(2600)}},
        {"cheese", {5, 7, 9}, {C(0), C(1400), C(3200)}},
        {"sausage", {11, 14, 17}, {C(0), C(1500), C(3400)}},
        {"bacon", {6, 8, 10}, {C(0), C(1600), C(3600)}},
        {"lattuce", {4, 6, 8}, {C(0), C(1500), C(3400)}},
    };
    d[1].appliances = {
        {"stove", {C(0), C(0), C(2500), C(5000, 15)}},
        {"frier", {C(0), C(1200), C(2800), C(5500, 15)}},
        {"storage", {C(600), C(1400), C(2600), C(4500, 10)}},
        {"emptyspace", {C(0), C(1000)}},
        {"cokemachine", {C(0), C(900), C(2200)}},
    };
    d[1].upgrades = {
        {"storage", 1},    {"cokemachine", 2}, {"stake", 2},  {"frier", 2}, {"storage", 2},
        {"emptyspace", 2}, {"fries", 2},       {"cheese", 2}, {"stove", 3}, {"sausage", 2},
        {"chips", 2},      {"storage", 3},     {"frier", 3},  {"bacon", 2}, {"lattuce", 2},
        {"stake", 3},      {"cokemachine", 3}, {"cheese", 3}, {"fries", 3},
    };
    d[1].seed = 0x5155A1E0002ull;

    d[2].name = "Sweet Stop";
    d[2].discription = "Ice cream, cupcakes and toasted sandwiches with a coffee on the side.";
    d[2].unlockAt = "Collect 240 stars";
    d[2].unlockOnStars = 240;
    d[2].customersAt1 = 10;
    d[2].customersAt20 = 15;
    d[2].customersAt60 = 22;
    d[2].twoDishesFrom = 4;
    d[2].threeDishesFrom = 16;
    d[2].missionPhase = 0;
    d[2].hurryPhase = 2;
    d[2].food = {
        {"icecream", {14}, {C(0)}},
        {"coffee", {10}, {C(0)}},
        {"cupcake", {15, 18, 21}, {C(0), C(1500), C(3500)}},
        {"sandwitch", {22, 26, 30}, {C(0), C(1800), C(4000)}},
        {"cookies", {14, 17, 20}, {C(0), C(1700), C(3800)}},
        {"fruite", {16, 19, 22}, {C(0), C(1900), C(4200)}},
        {"strawberry", {18}, {C(0)}},
    };
    d[2].appliances = {
        {"icecreammachine", {C(0), C(900), C(2400)}},
        {"coffeemachine", {C(0), C(1000), C(2600)}},
        {"stove", {C(0), C(1500), C(3200), C(6000, 20)}},
        {"storage", {C(900), C(1800), C(3200), C(5500, 10)}},
        {"emptyspace", {C(0), C(1200)}},
        {"strawberryblender", {C(0), C(2000), C(4200)}},
    };
    d[2].upgrades = {
        {"icecreammachine", 2}, {"coffeemachine", 2},   {"cupcake", 2},
        {"emptyspace", 2},      {"stove", 2},           {"storage", 1},
        {"sandwitch", 2},       {"icecreammachine", 3}, {"cookies", 2},
        {"storage", 2},         {"coffeemachine", 3},   {"fruite", 2},
        {"stove", 3},           {"cupcake", 3},         {"strawberryblender", 2},
        {"sandwitch", 3},       {"storage", 3},         {"cookies", 3},
        {"fruite", 3},
    };
    d[2].coinsAtOpening = kCoinsAtLaterOpening;
    d[2].patienceWork = 1.8;  // two-dish customers and slow machines: patience runs out at 0.7 s otherwise
    d[2].seed = 0x5155A1E0003ull;

    d[3].name = "Pretzel Bakery";
    d[3].discription = "Warm pretzels dipped in chocolate or caramel, with coffee and juice.";
    d[3].unlockAt = "Collect 360 stars";
    d[3].unlockOnStars = 360;
    d[3].customersAt1 = 11;
    d[3].customersAt20 = 16;
    d[3].customersAt60 = 23;
    d[3].twoDishesFrom = 4;
    d[3].threeDishesFrom = 16;
    d[3].missionPhase = 0;
    d[3].hurryPhase = 3;
    d[3].food = {
        {"pratzel", {16, 19, 22, 25}, {C(0), C(1800), C(3800), C(6500)}},
        {"coffee", {12}, {C(0)}},
        {"chocolate", {8, 10, 12}, {C(0), C(2000), C(4200)}},
        {"orange", {16}, {C(0)}},
        {"carimal", {9, 11, 13}, {C(0), C(2200), C(4500)}},
        {"sprinkel", {6}, {C(0)}},
        {"nut", {7}, {C(0)}},
    };
    d[3].appliances = {
        {"stove", {C(0), C(0), C(3500), C(6500, 20)}},
        {"storage", {C(1000), C(2000), C(3500), C(6000, 10)}},
        {"emptyspace", {C(0), C(1400)}},
        {"coffeemachine", {C(0), C(1200), C(2800)}},
        {"orangejuicer", {C(0), C(1800), C(3800)}},
    };
    d[3].upgrades = {
        {"storage", 1},    {"coffeemachine", 2}, {"pratzel", 2},       {"chocolate", 2},
        {"emptyspace", 2}, {"storage", 2},       {"stove", 3},         {"orangejuicer", 2},
        {"pratzel", 3},    {"carimal", 2},       {"coffeemachine", 3}, {"chocolate", 3},
        {"storage", 3},    {"pratzel", 4},       {"carimal", 3},       {"orangejuicer", 3},
    };
    d[3].coinsAtOpening = kCoinsAtLaterOpening;
    d[3].seed = 0x5155A1E0004ull;

    d[4].name = "Grand Diner";
    d[4].discription = "The best of every kitchen under one roof.";
    d[4].unlockAt = "Collect 480 stars";
    d[4].unlockOnStars = 480;
    d[4].customersAt1 = 12;
    d[4].customersAt20 = 17;
    d[4].customersAt60 = 24;
    d[4].twoDishesFrom = 3;
    d[4].threeDishesFrom = 14;
    d[4].missionPhase = 1;
    d[4].hurryPhase = 4;
    d[4].food = {
        {"egg", {10, 13, 16, 19}, {C(0), C(1500), C(3200), C(6000)}},
        {"bread", {6}, {C(0)}},
        {"coffee", {12}, {C(0)}},
        {"coke", {12}, {C(0)}},
        {"cake", {16, 19, 22}, {C(0), C(2000), C(4200)}},
        {"cheese", {7, 9, 11}, {C(0), C(2200), C(4500)}},
        {"stake", {16, 20, 24}, {C(0), C(2500), C(5000)}},
        {"bun", {6}, {C(0)}},
        {"fries", {14, 17, 20}, {C(0), C(2400), C(4800)}},
        {"icecream", {18}, {C(0)}},
        {"pratzel", {18, 21, 24, 27}, {C(0), C(2600), C(5200), C(8000)}},
        {"carimal", {10, 12, 14}, {C(0), C(2600), C(5200)}},
        {"nut", {8}, {C(0)}},
    };
    d[4].appliances = {
        {"stove", {C(0), C(0), C(4000), C(7500, 25)}},
        {"frier", {C(0), C(2200), C(4500), C(8000, 25)}},
        {"storage", {C(1200), C(2400), C(4000), C(7000, 15)}},
        {"emptyspace", {C(0), C(1600)}},
        {"coffeemachine", {C(0), C(1400), C(3000)}},
        {"cokemachine", {C(0), C(1400), C(3000)}},
        {"icecreammachine", {C(0), C(2000), C(4200)}},
    };
    d[4].upgrades = {
        {"storage", 1},    {"coffeemachine", 2}, {"cokemachine", 2}, {"egg", 2},     {"cake", 2},
        {"emptyspace", 2}, {"storage", 2},       {"cheese", 2},      {"stove", 3},   {"stake", 2},
        {"frier", 2},      {"egg", 3},           {"fries", 2},       {"storage", 3}, {"icecreammachine", 2},
        {"pratzel", 2},    {"cake", 3},          {"carimal", 2},     {"stake", 3},
    };
    d[4].coinsAtOpening = kCoinsAtLaterOpening;
    d[4].seed = 0x5155A1E0005ull;
    // The later kitchens' customers order fewer dishes at a time (their patience is shorter), so their
    // coins come slower: their upgrades cost less to match.
    for (std::size_t r = 1; r < d.size(); ++r) ScaleUpgradePrices(d[r], 0.6);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Level sizing model
// ---------------------------------------------------------------------------------------------

constexpr double kVisitSeconds = 1.6;  // walk to a point and exchange, on average (1.2 s measured)
constexpr double kHandShare = 0.75;    // two hands let trips be shared
// Where no measurement exists yet: a player who reacts in 1.0 s against the model's careful player
// (measured: 1.5 to 1.8 times a perfect player's seconds).
constexpr double kReactingShare = 1.65;
// Share of a customer's patience that the wait for its first dish may take at a human pace.
constexpr double kPatienceShare = 0.75;
constexpr double kSeatTurnover = 9.0;  // walk in, order shown, leave, tip, next customer called
constexpr double kStartSeconds = 5.0;  // the first three arrivals come at 1, 3 and 6 s
constexpr int kCustomersAtOnce = 3;

// Fixed-seed generator of its own: the standard distributions differ between libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

// The upgrade levels a player following the recommendations has at some point.
struct Levels {
    std::map<std::string, int> food;
    std::map<std::string, int> appliance;

    int Food(std::string_view name) const {
        auto it = food.find(std::string(name));
        return it == food.end() ? 1 : it->second;
    }
    int Appliance(std::string_view name) const {
        auto it = appliance.find(std::string(name));
        return it == appliance.end() ? 0 : it->second;
    }
};

struct Restaurant {
    const KitchenPlan& plan;
    const RestaurantDesign& design;
    int number;  // from 1

    const FoodPrices* Prices(std::string_view name) const {
        for (const auto& f : design.food) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }
    const ApplianceCost* Cost(std::string_view name) const {
        for (const auto& a : design.appliances) {
            if (a.name == name) return &a;
        }
        return nullptr;
    }
};

int SalePrice(const Restaurant& r, std::string_view item, int level) {
    const FoodPrices* prices = r.Prices(item);
    const FoodItemPlan* food = FindFoodItem(r.plan, item);
    if (!prices || !food || prices->salePrice.empty()) return 0;
    return AtLevel(prices->salePrice, food->isUpdateAble ? level : 1);
}

int DishPrice(const Restaurant& r, Order dish, const Levels& levels) {
    int price = 0;
    for (auto word : OrderWords(dish)) price += SalePrice(r, word, levels.Food(word));
    return price;
}

struct DishCost {
    double waiter = 0;   // seconds of the waiter's time
    double latency = 0;  // seconds the dish waits on machines and burners
    std::string burner;  // appliance of the burner it needs, if any
    double burnerSeconds = 0;
    std::string producer;        // the automatic producer its first item comes from, if any
    double producerSeconds = 0;  // that producer makes one piece at a time
};

DishCost CostOf(const Restaurant& r, Order dish, const Levels& levels) {
    DishCost cost;
    const DishWalk walk = WalkDish(r.plan, dish, [&](std::string_view item) { return levels.Food(item); });
    int visits = 1;  // the seat
    for (const auto& step : walk.steps) {
        if (step.isProducer) {
            ++visits;
            const ProducerPlan* p = FindProducer(r.plan, step.point);
            const int level = p->appliance.empty() ? levels.Food(p->name) : levels.Appliance(p->appliance);
            const int ready = AtLevel(p->ReadyTimePerLevel, level);
            const int slots = std::max(1, AtLevel(p->MaxitemsPerLevel, level));
            cost.latency += ready / (2.0 * slots);
            if (ready > 0 && p->isAuto) {
                cost.producer = p->name;
                cost.producerSeconds = ready;
            }
        } else if (step.cooks) {
            visits += 2;  // put in, take out (from the burner or a storage spot)
            const StationPlan* s = FindStation(r.plan, step.point);
            const int seconds =
                AtLevel(s->ProcessingTimePerLevel, std::max(1, levels.Appliance(s->appliance)));
            cost.latency += seconds;
            cost.burner = s->appliance;
            cost.burnerSeconds += seconds;
        } else {
            ++visits;
        }
    }
    cost.waiter = visits * kVisitSeconds * kHandShare;
    return cost;
}

// Seconds a careful player needs for these customers, with the spare time on top.
double NeededSeconds(const Restaurant& r, const std::vector<Custmer>& customers, const Levels& levels) {
    double waiter = 0;
    double flow = 0;
    std::map<std::string, double> burnerLoad;
    std::map<std::string, double> producerLoad;
    for (const auto& c : customers) {
        double own = 0;
        double wait = 0;
        for (Order dish : c.orders) {
            const DishCost cost = CostOf(r, dish, levels);
            waiter += cost.waiter;
            own += cost.waiter;
            wait = std::max(wait, cost.latency);
            if (!cost.burner.empty()) burnerLoad[cost.burner] += cost.burnerSeconds;
            if (!cost.producer.empty()) producerLoad[cost.producer] += cost.producerSeconds;
        }
        flow += kSeatTurnover + own + wait;
    }
    flow /= kCustomersAtOnce;
    double burners = 0;
    for (const auto& [appliance, seconds] : burnerLoad) {
        const StationPlan* s = FindStation(r.plan, appliance);
        const int open =
            s ? std::max(1, AtLevel(s->burnersPerLevel, std::max(1, levels.Appliance(appliance)))) : 1;
        burners = std::max(burners, seconds / open);
    }
    double producers = 0;  // a machine makes one piece at a time from the start of the level
    for (const auto& [name, seconds] : producerLoad) producers = std::max(producers, seconds);
    return std::max({waiter, flow, burners, producers}) * LevelSizing::kSpare + kStartSeconds;
}

// ---------------------------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------------------------

// A dish a level must contain at a given customer, and the customers that level needs for it.
struct ForcedDish {
    int restorent;
    int level;
    int customer;  // index in the level's list
    Order dish;
};

// The store's upgrade step rewrites this dish; the defaults already carry it so nothing changes.
constexpr ForcedDish kForced[] = {{2, 40, 18, Order::sausage_bun_cheese}};

// The saw-tooth of every restaurant: a peak on every fifth level and before a teaching level, a rest
// on the level after each peak and on every teaching level, all sixty levels long.
bool IsRestLevel(const Restaurant& r, int level) { return game::IsRestLevel(r.plan, level); }
bool IsPeakLevel(const Restaurant& r, int level) { return game::IsPeakLevel(r.plan, level); }

// The share of the clock a player who reacts in 1.0 s has left: the most on a rest level, falling to the
// least on the peak, one step per level since the last rest.
double PlannedMargin(const Restaurant& r, int level) {
    static constexpr double kSteps[] = {0.40, 0.32, 0.26, 0.20, 0.09};
    if (level == 1 || IsRestLevel(r, level)) return kSteps[0];
    if (IsPeakLevel(r, level)) return kSteps[4];
    int since = 1;
    while (level - since > 1 && !IsRestLevel(r, level - since)) ++since;
    return kSteps[std::min(since, 3)];
}

int CustomersAt(const Restaurant& r, int level, Rng& rng) {
    const RestaurantDesign& d = r.design;
    double base = level <= 20 ? d.customersAt1 + (d.customersAt20 - d.customersAt1) * (level - 1) / 19.0
                              : d.customersAt20 + (d.customersAt60 - d.customersAt20) * (level - 20) / 40.0;
    if (IsRestLevel(r, level)) {
        base -=
            std::max(1.0, std::round(base * 0.15));  // a level that teaches, and the level after every peak
    } else if (level > 1) {
        if (IsPeakLevel(r, level)) base += 1;
        if (base >= 6) base += rng.Below(3) - 1;  // small levels stay as the line says
    }
    int count = std::max(3, static_cast<int>(std::lround(base)));
    for (const auto& f : kForced) {
        if (f.restorent == r.number && f.level == level) count = std::max(count, f.customer + 2);
    }
    return count;
}

int DishesPerCustomer(const RestaurantDesign& d, int level, Rng& rng) {
    // Capped so that the later levels grow in customers, not only in dishes.
    const double two = level < d.twoDishesFrom ? 0.0 : std::min(0.6, 0.3 + 0.02 * (level - d.twoDishesFrom));
    const double three =
        level < d.threeDishesFrom ? 0.0 : std::min(0.2, 0.1 + 0.005 * (level - d.threeDishesFrom));
    const double u = rng.Unit();
    if (u < three) return 3;
    if (u < three + two * (1.0 - three)) return 2;
    return 1;
}

// Draws dishes from a shuffled bag, refilled when empty, so a level shows its whole menu instead of
// whatever a run of luck gives. Dishes of newer items go in more often, so the new thing gets practised;
// the extra fades over the ten levels after the item arrives. Once nothing new comes, every five
// levels put two other dishes of the menu in the spotlight, so later levels keep changing.
class DishBag {
public:
    DishBag(const KitchenPlan& plan, int level, Rng& rng) : rng_(rng) {
        const std::vector<Order> menu = DishesAt(plan, level);
        int last = 1;
        for (int l = 1; l <= 60; ++l)
            if (IsNewItemLevel(plan, l)) last = l;
        const int block = level > last + 5 ? (level - last - 6) / 5 : -1;
        for (std::size_t d = 0; d < menu.size(); ++d) {
            const Order dish = menu[d];
            const int age = level - DishUnlockLevel(plan, dish);
            int copies = 2 + static_cast<int>(std::lround(4.0 * std::max(0.0, 1.0 - age / 10.0)));
            if (block >= 0 && (d % 3 == static_cast<std::size_t>(block) % 3 || (d + block) % 5 == 0))
                copies += 3;
            for (int i = 0; i < copies; ++i) all_.push_back(dish);
        }
    }

    // A dish not yet in `taken` when the bag has one.
    Order Draw(const std::vector<Order>& taken) {
        if (all_.empty()) return Order::egg_bread;
        if (bag_.empty()) Refill();
        auto it = std::find_if(bag_.begin(), bag_.end(), [&](Order dish) {
            return std::find(taken.begin(), taken.end(), dish) == taken.end();
        });
        if (it == bag_.end()) it = bag_.begin();
        const Order dish = *it;
        bag_.erase(it);
        return dish;
    }

private:
    void Refill() {
        bag_ = all_;
        for (std::size_t i = bag_.size(); i > 1; --i)
            std::swap(bag_[i - 1], bag_[rng_.Below(static_cast<int>(i))]);
    }

    Rng& rng_;
    std::vector<Order> all_;
    std::vector<Order> bag_;
};

std::vector<Custmer> MakeCustomers(const Restaurant& r, int level, Rng& rng) {
    DishBag bag(r.plan, level, rng);
    const std::vector<Order> tutorial =
        IsNewItemLevel(r.plan, level) ? TutorialDishes(r.plan, level) : std::vector<Order>{};
    const int count = std::max(CustomersAt(r, level, rng), static_cast<int>(tutorial.size()) + 1);
    std::vector<Custmer> customers(count);
    for (int i = 0; i < count; ++i) {
        Custmer& c = customers[i];
        if (i < static_cast<int>(tutorial.size())) {
            c.orders = {tutorial[i]};  // the tutorial customer shows the new item on its own
            continue;
        }
        const int dishes = DishesPerCustomer(r.design, level, rng);
        for (int n = 0; n < dishes; ++n) c.orders.push_back(bag.Draw(c.orders));
    }
    for (const auto& f : kForced) {
        if (f.restorent == r.number && f.level == level) customers[f.customer].orders[0] = f.dish;
    }
    return customers;
}

int HurryCount(const Restaurant& r, int level);

// Seconds the dishes of customers from..last wait for a machine that makes one piece at a time,
// beyond the pieces it holds ready.
double MachineQueue(const Restaurant& r, const Levels& levels, const std::vector<Custmer>& customers,
                    std::size_t from, std::size_t last) {
    std::map<std::string, int> pieces;
    for (std::size_t k = from; k <= last; ++k)
        for (Order dish : customers[k].orders) {
            const DishCost cost = CostOf(r, dish, levels);
            if (!cost.producer.empty()) ++pieces[cost.producer];
        }
    double most = 0;
    for (const auto& [name, count] : pieces) {
        const ProducerPlan* p = FindProducer(r.plan, name);
        const int level = p->appliance.empty() ? levels.Food(p->name) : levels.Appliance(p->appliance);
        const int held = std::max(1, AtLevel(p->MaxitemsPerLevel, level));
        most = std::max(
            most, std::max(0, count - held) * static_cast<double>(AtLevel(p->ReadyTimePerLevel, level)));
    }
    return most;
}

bool IsForced(const Restaurant& r, int level, int customer) {
    for (const auto& f : kForced)
        if (f.restorent == r.number && f.level == level && f.customer == customer) return true;
    return false;
}

// Three customers sit at a time and a customer's patience starts again with every dish it gets, so
// the one who sat down last waits for the other two's dishes and its own first one. Where that wait
// would use more than a share of the patience, the one of the three with the most dishes loses one.
void KeepWithinPatience(const Restaurant& r, int level, std::vector<Custmer>& customers,
                        const Levels& levels) {
    const double limit = PatienceSeconds(r.number, level) * kPatienceShare;
    // The customers who show a new item keep their dish.
    const std::size_t teaching = IsNewItemLevel(r.plan, level) ? TutorialDishes(r.plan, level).size() : 0;
    auto dishWork = [&](Order dish) {
        const DishCost cost = CostOf(r, dish, levels);
        return cost.waiter * r.design.patienceWork;
    };
    auto work = [&](const Custmer& c) {
        double seconds = 0;
        for (Order dish : c.orders) seconds += dishWork(dish);
        return seconds;
    };
    // The first customer of a level with a hurry customer is that customer, with half the patience
    // and no one before it.
    const bool hurry = HurryCount(r, level) > 0;
    for (std::size_t i = hurry ? 0 : kCustomersAtOnce - 1; i < customers.size(); ++i) {
        const std::size_t from = i + 1 >= kCustomersAtOnce ? i + 1 - kCustomersAtOnce : 0;
        for (;;) {
            const Custmer& last = customers[i];
            double wait = last.orders.empty() ? 0
                                              : dishWork(last.orders.front()) +
                                                    CostOf(r, last.orders.front(), levels).latency;
            for (std::size_t k = from; k < i; ++k) wait += work(customers[k]);
            wait += MachineQueue(r, levels, customers, from, i);
            if (wait <= (hurry && i == 0 ? limit / 2 : limit)) break;
            std::size_t most = i;
            for (std::size_t k = from; k <= i; ++k)
                if (customers[k].orders.size() > customers[most].orders.size()) most = k;
            if (customers[most].orders.size() >= 2) {
                customers[most].orders.pop_back();
                continue;
            }
            // Single dishes all round and still too long: the last one gets a quicker dish.
            Order& dish = customers[i].orders.front();
            const double now = dishWork(dish) + CostOf(r, dish, levels).latency;
            Order quicker = dish;
            double best = now;
            for (Order d : DishesAt(r.plan, level)) {
                const double cost = dishWork(d) + CostOf(r, d, levels).latency;
                if (cost < best - 0.01 && (i == 0 || customers[i - 1].orders.front() != d)) {
                    best = cost;
                    quicker = d;
                }
            }
            if (quicker == dish || IsForced(r, level, static_cast<int>(i)) || i < teaching) break;
            dish = quicker;
        }
    }
}

int ForcedMinimum(const Restaurant& r, int level) {
    int minimum = 1;
    for (const auto& f : kForced) {
        if (f.restorent == r.number && f.level == level) minimum = std::max(minimum, f.customer + 2);
    }
    return minimum;
}

// Trims the level until a reacting player can serve it within the longest clock and keep the
// level's planned margin.
void FitIntoClock(const Restaurant& r, int level, std::vector<Custmer>& customers, const Levels& levels) {
    const int minimum = ForcedMinimum(r, level);
    const double limit = LevelSizing::kMaxSeconds * (1 - PlannedMargin(r, level) - 0.03) / kReactingShare *
                         LevelSizing::kSpare;
    while (NeededSeconds(r, customers, levels) > limit) {
        if (static_cast<int>(customers.size()) > std::max(minimum, 3)) {
            customers.pop_back();
            continue;
        }
        // Fewer dishes instead: take one from the customer with the most, never a forced one.
        int most = -1;
        for (int i = 0; i < static_cast<int>(customers.size()); ++i) {
            if (customers[i].orders.size() < 2) continue;
            if (most < 0 || customers[i].orders.size() > customers[most].orders.size()) most = i;
        }
        if (most < 0) return;
        customers[most].orders.pop_back();
    }
}

// Arrival seconds written into the records: three at the start, then one per seat as it frees up.
void SetArrivalTimes(const Restaurant& r, std::vector<Custmer>& customers, const Levels& levels) {
    static constexpr int kFirst[kCustomersAtOnce] = {1, 3, 6};
    for (std::size_t i = 0; i < customers.size(); ++i) {
        if (i < kCustomersAtOnce) {
            customers[i].time = kFirst[i];
            continue;
        }
        const Custmer& before = customers[i - kCustomersAtOnce];
        double stay = kSeatTurnover;
        for (Order dish : before.orders)
            stay += CostOf(r, dish, levels).waiter + CostOf(r, dish, levels).latency;
        customers[i].time =
            std::max(customers[i - 1].time, before.time + static_cast<int>(std::lround(stay)));
    }
}

bool UsesBurner(const Restaurant& r, const std::vector<Custmer>& customers, const Levels& levels) {
    for (const auto& c : customers) {
        for (Order dish : c.orders) {
            if (!CostOf(r, dish, levels).burner.empty()) return true;
        }
    }
    return false;
}

// A mission is due on every fifth level from 8; one that its level cannot carry moves on to the next
// level that can.
struct MissionPlan {
    int count = 0;
    bool owed = false;
};
bool IsMissionSlot(const Restaurant& r, int level) { return (level + r.design.missionPhase) % 5 == 3; }

LevelExtaraMission PickMission(const Restaurant& r, int level, int missionsSoFar, bool burns) {
    if (level < 8 || IsNewItemLevel(r.plan, level)) return LevelExtaraMission::none;
    static constexpr LevelExtaraMission kCycle[] = {
        LevelExtaraMission::noItemTrash,       LevelExtaraMission::noCustomerAngery,
        LevelExtaraMission::noItemBurn,        LevelExtaraMission::serveAllCustomer,
        LevelExtaraMission::noCustomerUnhappy,
    };
    LevelExtaraMission mission = kCycle[missionsSoFar % 5];
    if (mission == LevelExtaraMission::noItemBurn && !burns) mission = LevelExtaraMission::noItemTrash;
    return mission;
}

int HurryCount(const Restaurant& r, int level) {
    if (level < 4 || IsNewItemLevel(r.plan, level)) return 0;
    return (level + r.design.hurryPhase) % 6 == 4 ? 1 : 0;
}

int TargetCoins(const Restaurant& r, const std::vector<Custmer>& customers, const Levels& levels, int level,
                Rng& rng) {
    int all = 0;
    for (const auto& c : customers) {
        for (Order dish : c.orders) all += DishPrice(r, dish, levels);
    }
    const double share = IsNewItemLevel(r.plan, level) ? 0.60 : 0.60 + 0.01 * rng.Below(11);
    const double target = all * share;
    // Round figures, except on small levels where five coins are a large part of the target.
    const int rounded = target >= 100 ? static_cast<int>(std::lround(target / 5.0)) * 5
                                      : static_cast<int>(std::lround(target));
    return std::max(1, rounded);
}

// ---------------------------------------------------------------------------------------------
// Upgrade schedule
// ---------------------------------------------------------------------------------------------

struct Schedule {
    std::vector<Upgrade> queue;  // not yet recommended, in the design's order
    int at = 0;                  // level that recommends `pending`, 0 when nothing is pending
    Upgrade pending;
    int coins = 0;  // what a player who wins every level on coins alone has
};

const BuyPrice* PriceOf(const Restaurant& r, const Upgrade& u, bool& isFood) {
    if (const FoodPrices* f = r.Prices(u.name); f && FindFoodItem(r.plan, u.name)) {
        isFood = true;
        return u.level >= 1 && u.level <= static_cast<int>(f->buyPrice.size()) ? &f->buyPrice[u.level - 1]
                                                                               : nullptr;
    }
    if (const ApplianceCost* a = r.Cost(u.name); a && FindAppliance(r.plan, u.name)) {
        isFood = false;
        return u.level >= 1 && u.level <= static_cast<int>(a->buyPrice.size()) ? &a->buyPrice[u.level - 1]
                                                                               : nullptr;
    }
    return nullptr;
}

int UnlockOf(const Restaurant& r, const Upgrade& u) {
    if (const FoodItemPlan* f = FindFoodItem(r.plan, u.name)) return f->unlockOnLevel;
    if (const AppliancePlan* a = FindAppliance(r.plan, u.name)) return a->unlockOnLevel;
    return 1000;
}

int CurrentOf(const Levels& levels, const Restaurant& r, const Upgrade& u) {
    return FindFoodItem(r.plan, u.name) ? levels.Food(u.name) : levels.Appliance(u.name);
}

// The first level from `from` on that does not teach a new item.
int NextPlainLevel(const Restaurant& r, int from) {
    while (from <= 60 && (from == 1 || IsNewItemLevel(r.plan, from))) ++from;
    return from;
}

// Looks for the next upgrade the player can pay for before `level`; a few levels later a level
// recommends it. The design's order is kept: the first upgrade that can be asked for waits for its money.
void PlanNextUpgrade(const Restaurant& r, Schedule& s, const Levels& levels, int level) {
    if (s.at != 0) return;
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        bool isFood = false;
        const BuyPrice* price = PriceOf(r, *it, isFood);
        // Never gems, never a level whose previous one is still to come, never an item not yet in play.
        if (!price || price->daimonds > 0 || CurrentOf(levels, r, *it) != it->level - 1) continue;
        if (UnlockOf(r, *it) > level) continue;
        if (price->coins > s.coins) return;
        const int at = NextPlainLevel(r, std::max(level + 3, UnlockOf(r, *it) + 3));
        if (at > 60) return;
        s.pending = *it;
        s.at = at;
        s.queue.erase(it);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

Restorentshop MakeShop(const Restaurant& r) {
    Restorentshop shop;
    for (const auto& a : r.plan.appliances) {
        Appliances out;
        out.itemName = a.itemName;
        out.CurrentLevel = a.CurrentLevel;
        out.MaxLevel = a.MaxLevel;
        out.unlockOnLevel = a.unlockOnLevel;
        out.cookingSpeed = a.cookingSpeed;
        if (const ApplianceCost* cost = r.Cost(a.itemName)) out.buyPrice = cost->buyPrice;
        shop.appliances.push_back(std::move(out));
    }
    for (const auto& f : r.plan.foodItems) {
        FoodItems out;
        out.itemName = f.itemName;
        out.CurrentLevel = 1;
        out.MaxLevel = f.MaxLevel;
        out.isUpdateAble = f.isUpdateAble;
        out.unlockOnLevel = f.unlockOnLevel;
        out.isCookable = f.isCookable;
        if (const FoodPrices* prices = r.Prices(f.itemName)) {
            out.salePrice = prices->salePrice;
            out.buyPrice = prices->buyPrice;
        }
        shop.foodItems.push_back(std::move(out));
    }
    return shop;
}

Levels StartingLevels(const KitchenPlan& plan) {
    Levels levels;
    for (const auto& f : plan.foodItems) levels.food[f.itemName] = 1;
    for (const auto& a : plan.appliances) levels.appliance[a.itemName] = a.CurrentLevel;
    return levels;
}

void Buy(const Restaurant& r, Levels& levels, const Upgrade& u) {
    if (FindFoodItem(r.plan, u.name)) {
        levels.food[u.name] = u.level;
    } else {
        levels.appliance[u.name] = u.level;
    }
}

std::string Describe(const Eprisode& e) {
    std::string text = "Serve " + std::to_string(e.custmer.size()) + " customers or earn " +
                       std::to_string(e.targetCoins) + " coins";
    if (e.isNewItemUnlocked) text += "; something new is on the menu";
    return text + ".";
}

const MeasuredNeed* FindNeed(int restorent, int level, std::uint64_t content) {
    for (const MeasuredNeed& m : MeasuredNeeds())
        if (m.restorent == restorent && m.level == level && m.content == content) return &m;
    return nullptr;
}

// The clock that leaves a player who reacts in 1.0 s `margin` of it, kept where the margin stays within its
// bounds and a perfect player needs a fair share of it; whole seconds within the clock's range.
int ClockFor(double perfect, double reacting, double margin) {
    double clock = reacting / (1 - margin);
    const double low = std::max(reacting / (1 - LevelSizing::kMinMargin - 0.01),
                                perfect / (LevelSizing::kMaxPerfectShare - 0.01));
    const double high = std::min(reacting / (1 - LevelSizing::kMaxMargin + 0.01),
                                 perfect / (LevelSizing::kMinPerfectShare + 0.01));
    if (low <= high) clock = std::clamp(clock, low, high);
    return std::clamp(static_cast<int>(std::ceil(clock)), LevelSizing::kMinSeconds, LevelSizing::kMaxSeconds);
}

Eprisode MakeLevel(const Restaurant& r, int level, Levels& levels, Schedule& schedule, MissionPlan& missions,
                   std::vector<Eprisode>& before, Rng& rng) {
    Eprisode e;
    e.name = "Level " + std::to_string(level);
    if (schedule.at == level) {
        bool isFood = false;
        const BuyPrice* price = PriceOf(r, schedule.pending, isFood);
        e.updateRequiredOnLevel = {true, schedule.pending.name, isFood, schedule.pending.level};
        schedule.coins -= price ? price->coins : 0;
        Buy(r, levels, schedule.pending);
        schedule.at = 0;
    }
    e.custmer = MakeCustomers(r, level, rng);
    KeepWithinPatience(r, level, e.custmer, levels);
    FitIntoClock(r, level, e.custmer, levels);
    e.isNewItemUnlocked = IsNewItemLevel(r.plan, level);
    e.HurryCustomerCount = HurryCount(r, level);
    const double margin = PlannedMargin(r, level);
    // A level measured too long for the longest clock at its margin loses its last customer, down to
    // what the model let through before (the table keeps the measurements of the longer contents).
    const MeasuredNeed* measured = nullptr;
    for (;;) {
        SetArrivalTimes(r, e.custmer, levels);
        before.push_back(e);
        measured = FindNeed(r.number, level, ContentFingerprint(before, level));
        before.pop_back();
        const bool tooLong = measured && measured->reacting > LevelSizing::kMaxSeconds * (1 - margin);
        if (!tooLong || static_cast<int>(e.custmer.size()) <= std::max(ForcedMinimum(r, level), 3)) break;
        e.custmer.pop_back();
    }
    e.targetCoins = TargetCoins(r, e.custmer, levels, level, rng);
    double perfect = NeededSeconds(r, e.custmer, levels) / LevelSizing::kSpare;
    double reacting = perfect * kReactingShare;
    if (measured) {
        perfect = measured->perfect;
        reacting = measured->reacting;
    }
    e.eprisodeTime = static_cast<float>(ClockFor(perfect, reacting, margin));
    e.isUnlocked = level == 1;
    // A mission only where the clock leaves room and, once measured, slow players kept every customer
    // and burnt nothing: a mission lost to patience alone is not fair.
    const bool roomy =
        1.0 - reacting / e.eprisodeTime >= LevelSizing::kMissionMargin && (!measured || measured->calm);
    if (level >= 8 && IsMissionSlot(r, level)) missions.owed = true;
    e.levelExtraMission = missions.owed && roomy
                              ? PickMission(r, level, missions.count, UsesBurner(r, e.custmer, levels))
                              : LevelExtaraMission::none;
    if (e.levelExtraMission != LevelExtaraMission::none) {
        ++missions.count;
        missions.owed = false;
    }
    e.objectiveDiscription = Describe(e);
    schedule.coins += e.targetCoins;
    PlanNextUpgrade(r, schedule, levels, level + 1);
    return e;
}

Resturant MakeRestaurant(const Restaurant& r) {
    Resturant out;
    out.shop = MakeShop(r);
    out.isUnlocked = r.number == 1;
    out.name = r.design.name;
    out.discription = r.design.discription;
    out.unlockAt = r.design.unlockAt;
    out.unlockOnStars = r.design.unlockOnStars;
    out.unlockLevels = 1;
    Rng rng(r.design.seed);
    Levels levels = StartingLevels(r.plan);
    Schedule schedule;
    schedule.queue = r.design.upgrades;
    schedule.coins = r.design.coinsAtOpening;
    PlanNextUpgrade(r, schedule, levels, 1);
    MissionPlan missions;
    for (int level = 1; level <= 60; ++level)
        out.eprisode.push_back(MakeLevel(r, level, levels, schedule, missions, out.eprisode, rng));
    return out;
}

PlayerData MakePlayerData() {
    PlayerData p;
    for (const BoostInfo& boost : kBoostTable) p.bosters.*boost.stock = kStartingBoosters;
    p.stats.currentCoins = kStartingCoins;
    p.stats.currentJems = kStartingGems;
    // The totals count the starting balance too, so that spent (total - current) starts at 0.
    p.stats.TotalCoins = kStartingCoins;
    p.stats.TotalJems = kStartingGems;
    p.stats.currentSupplies = kStartingSupplies;
    for (const AchievementDesign& a : AchievementDesigns()) {
        Achievement out;
        out.name = a.name;
        out.id = a.id;
        out.stage_targets = a.stages;
        p.achievements.push_back(std::move(out));
    }
    return p;
}

}  // namespace

bool IsRestLevel(const KitchenPlan& plan, int level) {
    return level > 1 && (IsNewItemLevel(plan, level) || level % 5 == 1);
}
bool IsPeakLevel(const KitchenPlan& plan, int level) {
    return level > 1 && !IsRestLevel(plan, level) && (level % 5 == 0 || IsNewItemLevel(plan, level + 1));
}

const std::vector<MeasuredNeed>& MeasuredNeeds() {
    static const std::vector<MeasuredNeed> needs = {
#include "content/LevelNeeds.inc"
    };
    return needs;
}

std::uint64_t ContentFingerprint(const std::vector<Eprisode>& levels, int level) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 0x100000001B3ull;
        }
    };
    auto mixText = [&mix](const std::string& text) {
        mix(text.size());
        for (char c : text) mix(static_cast<unsigned char>(c));
    };
    for (int l = 0; l < level && l < static_cast<int>(levels.size()); ++l) {
        const UpdateRequiredOnLevel& u = levels[l].updateRequiredOnLevel;
        if (!u.isRequired) continue;
        mixText(u.name);
        mix(static_cast<std::uint64_t>(u.level));
    }
    if (level < 1 || level > static_cast<int>(levels.size())) return h;
    for (const Custmer& c : levels[level - 1].custmer) {
        mix(static_cast<std::uint64_t>(c.time));
        mix(c.orders.size());
        for (Order o : c.orders) mix(static_cast<std::uint64_t>(o));
    }
    mix(static_cast<std::uint64_t>(levels[level - 1].HurryCustomerCount));
    mix(levels[level - 1].isNewItemUnlocked ? 1 : 0);
    return h;
}

int PatienceSeconds(int restorent, int level) {
    const bool first = restorent == 1;
    if (level == 1) return 80;
    if (level <= 2) return 60;
    if (level <= 5) return first ? 70 : 45;
    if (level <= 10) return first ? 60 : 40;
    if (level <= 20) return first ? 55 : 37;
    if (level <= 30) return first ? 45 : 35;
    return first ? 40 : 30;
}

GameData GenerateDefaultGameData() {
    GameData data;
    const std::vector<RestaurantDesign> designs = Designs();
    const auto& plans = KitchenPlans();
    for (std::size_t i = 0; i < designs.size() && i < plans.size(); ++i) {
        data.restorent.push_back(MakeRestaurant({plans[i], designs[i], static_cast<int>(i) + 1}));
    }
    data.playerData = MakePlayerData();
    return data;
}

}  // namespace game
