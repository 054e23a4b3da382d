#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The save-data tree: shipped level content and the player's progress in one set of plain records.
// Each record names its fields once, in file order, in `fields`; the JSON writer and reader (and
// anything else that walks a record) go through that list, so names, order and defaults stay together.
//
//   T::fields(record, visitor) calls visitor(name, member) for every field in order. The record may be
//   const or not. A visitor may return bool: true stops the walk (the reader stops at the matching key).

namespace game {

namespace detail {
template <class V, class F>
[[gnu::always_inline]] constexpr bool VisitField(V& v, std::string_view name, F& field) {
    if constexpr (std::is_void_v<decltype(v(name, field))>) {
        v(name, field);
        return false;
    } else {
        return static_cast<bool>(v(name, field));
    }
}
}  // namespace detail

// Lists member `f` under its own name, so the key in the file can never differ from the member.
#define GAME_FIELD(f) \
    if (::game::detail::VisitField(v, #f, s.f)) return

// A dish a customer orders; stored as its number, its name is the dish id and its words the food items.
enum class Order : int {
    egg_bread = 0,
    coffee = 1,
    orange = 2,
    pomegranate = 3,
    cake = 4,
    cheesering = 5,
    strawberry = 6,
    egg_bread_cheese = 7,
    bacon_bread = 8,
    bacon_bread_cheese = 9,
    corn = 10,
    chicken_bread = 11,
    chicken_bread_cheese = 12,
    turkey_bread = 13,
    turkey_bread_cheese = 14,
    sausage_bread = 15,
    sausage_bread_cheese = 16,
    coke = 17,
    chips = 18,
    fries = 19,
    stake_bun = 20,
    stake_bun_cheese = 21,
    sausage_bun = 22,
    sausage_bun_cheese = 23,
    stake_bun_bacon = 24,
    sausage_bun_bacon = 25,
    stake_bun_lattuce = 26,
    sausage_bun_lattuce = 27,
    icecream = 28,
    cupcake = 29,
    sandwitch = 30,
    cookies = 31,
    fruite = 32,
    pratzel = 33,
    pratzel_chocolate = 34,
    pratzel_carimal = 35,
    pratzel_chocolate_sprinkel = 36,
    pratzel_carimal_nut = 37,
};
inline constexpr int kOrderCount = 38;

enum class LevelExtaraMission : int {
    none = 0,
    noCustomerUnhappy = 1,
    noItemBurn = 2,
    noItemTrash = 3,
    noCustomerAngery = 4,
    serveAllCustomer = 5,
    specialCusomerServe = 6,
};
inline constexpr int kLevelExtaraMissionCount = 7;

// Name of a value; "" for a number outside the table (a save may carry one from a newer build).
std::string_view OrderName(Order order);
std::string_view LevelExtaraMissionName(LevelExtaraMission mission);
bool IsKnownOrder(Order order);
bool IsKnownLevelExtaraMission(LevelExtaraMission mission);
// Value of a name; false when the name is not in the table.
bool OrderFromName(std::string_view name, Order& out);
bool LevelExtaraMissionFromName(std::string_view name, LevelExtaraMission& out);
// The words of a dish name split at every '_' ("pratzel_carimal_nut" -> pratzel, carimal, nut).
std::vector<std::string_view> SplitOrderName(std::string_view name);
// The food items of a dish; empty for a number outside the table. Views point into the static table.
std::vector<std::string_view> OrderWords(Order order);

struct BuyPrice {
    int coins = 0;
    int daimonds = 0;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(coins);
        GAME_FIELD(daimonds);
    }
    bool operator==(const BuyPrice&) const = default;
};

struct Appliances {
    std::string itemName;
    int CurrentLevel = 0;
    int MaxLevel = 0;
    int unlockOnLevel = 0;
    std::vector<int> cookingSpeed;
    std::vector<BuyPrice> buyPrice;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(itemName);
        GAME_FIELD(CurrentLevel);
        GAME_FIELD(MaxLevel);
        GAME_FIELD(unlockOnLevel);
        GAME_FIELD(cookingSpeed);
        GAME_FIELD(buyPrice);
    }
    bool operator==(const Appliances&) const = default;
};

struct FoodItems {
    std::string itemName;
    int CurrentLevel = 0;
    int MaxLevel = 0;
    bool isUpdateAble = false;
    int unlockOnLevel = 0;
    bool isCookable = false;
    std::vector<int> salePrice;
    std::vector<BuyPrice> buyPrice;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(itemName);
        GAME_FIELD(CurrentLevel);
        GAME_FIELD(MaxLevel);
        GAME_FIELD(isUpdateAble);
        GAME_FIELD(unlockOnLevel);
        GAME_FIELD(isCookable);
        GAME_FIELD(salePrice);
        GAME_FIELD(buyPrice);
    }
    bool operator==(const FoodItems&) const = default;
};

struct Restorentshop {
    std::vector<Appliances> appliances;
    std::vector<FoodItems> foodItems;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(appliances);
        GAME_FIELD(foodItems);
    }
    bool operator==(const Restorentshop&) const = default;
};

struct Custmer {
    int time = 0;
    std::vector<Order> orders;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(time);
        GAME_FIELD(orders);
    }
    bool operator==(const Custmer&) const = default;
};

struct UpdateRequiredOnLevel {
    bool isRequired = false;
    std::string name;
    bool isFoodItem = false;
    int level = 0;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(isRequired);
        GAME_FIELD(name);
        GAME_FIELD(isFoodItem);
        GAME_FIELD(level);
    }
    bool operator==(const UpdateRequiredOnLevel&) const = default;
};

struct Eprisode {
    std::string name;
    std::string objectiveDiscription;
    std::vector<Custmer> custmer;
    int targetCoins = 0;
    float eprisodeTime = 0.0f;
    int eprisodeStars = 0;
    int eprisodeEarnedCoins = 0;
    bool isUnlocked = false;
    bool isNewItemUnlocked = false;
    bool isTutorialCompleted = false;
    int HurryCustomerCount = 0;
    LevelExtaraMission levelExtraMission = LevelExtaraMission::none;
    UpdateRequiredOnLevel updateRequiredOnLevel;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(name);
        GAME_FIELD(objectiveDiscription);
        GAME_FIELD(custmer);
        GAME_FIELD(targetCoins);
        GAME_FIELD(eprisodeTime);
        GAME_FIELD(eprisodeStars);
        GAME_FIELD(eprisodeEarnedCoins);
        GAME_FIELD(isUnlocked);
        GAME_FIELD(isNewItemUnlocked);
        GAME_FIELD(isTutorialCompleted);
        GAME_FIELD(HurryCustomerCount);
        GAME_FIELD(levelExtraMission);
        GAME_FIELD(updateRequiredOnLevel);
    }
    bool operator==(const Eprisode&) const = default;
};

struct Resturant {
    Restorentshop shop;
    std::vector<Eprisode> eprisode;
    bool isUnlocked = false;
    std::string name;
    std::string discription;
    std::string unlockAt;
    int unlockOnStars = 0;
    int unlockLevels = 0;
    // The decor themes bought for this restaurant, by theme index; in the save with the coins that
    // paid for them, so a purchase is one write. Earlier saves have none (read from the old keys).
    std::vector<int> decorBought;
    // The best stars of each level (index level - 1) won in relaxed mode or at a slower speed; they
    // open no restaurant. Empty in a save that never played so.
    std::vector<int> relaxedStars;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(shop);
        GAME_FIELD(eprisode);
        GAME_FIELD(isUnlocked);
        GAME_FIELD(name);
        GAME_FIELD(discription);
        GAME_FIELD(unlockAt);
        GAME_FIELD(unlockOnStars);
        GAME_FIELD(unlockLevels);
        GAME_FIELD(decorBought);
        GAME_FIELD(relaxedStars);
    }
    bool operator==(const Resturant&) const = default;
};

struct Bosters {
    int noBurn = 0;
    int speedUp = 0;
    int instantCook = 0;
    int noAngery = 0;
    int doubleCoins = 0;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(noBurn);
        GAME_FIELD(speedUp);
        GAME_FIELD(instantCook);
        GAME_FIELD(noAngery);
        GAME_FIELD(doubleCoins);
    }
    bool operator==(const Bosters&) const = default;
};

struct Stats {
    int suppliesUse = 0;
    int xP = 0;
    int currentCoins = 0;
    int currentJems = 0;
    int currentSupplies = 0;
    int burnItems = 0;
    int orderDlivers = 0;
    int custmersServed = 0;
    int angryCustmers = 0;
    int HappyCustmers = 0;
    int TotalJems = 0;
    int TotalCoins = 0;
    int totalStars = 0;
    int itemsInBin = 0;
    int levelFailed = 0;
    int levelStart = 0;
    int spinWheelCount = 0;
    int UpdateCount = 0;
    int inAppCoins = 0;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(suppliesUse);
        GAME_FIELD(xP);
        GAME_FIELD(currentCoins);
        GAME_FIELD(currentJems);
        GAME_FIELD(currentSupplies);
        GAME_FIELD(burnItems);
        GAME_FIELD(orderDlivers);
        GAME_FIELD(custmersServed);
        GAME_FIELD(angryCustmers);
        GAME_FIELD(HappyCustmers);
        GAME_FIELD(TotalJems);
        GAME_FIELD(TotalCoins);
        GAME_FIELD(totalStars);
        GAME_FIELD(itemsInBin);
        GAME_FIELD(levelFailed);
        GAME_FIELD(levelStart);
        GAME_FIELD(spinWheelCount);
        GAME_FIELD(UpdateCount);
        GAME_FIELD(inAppCoins);
    }
    bool operator==(const Stats&) const = default;
};

struct Stage_targets {
    int target = 0;
    int reward = 0;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(target);
        GAME_FIELD(reward);
    }
    bool operator==(const Stage_targets&) const = default;
};

struct Achievement {
    std::string name;
    std::string id;
    int stage = 0;
    int collect_achive = 0;
    int no_collection = 0;
    std::vector<Stage_targets> stage_targets;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(name);
        GAME_FIELD(id);
        GAME_FIELD(stage);
        GAME_FIELD(collect_achive);
        GAME_FIELD(no_collection);
        GAME_FIELD(stage_targets);
    }
    bool operator==(const Achievement&) const = default;
};

struct PlayerData {
    Bosters bosters;
    Stats stats;
    std::vector<Achievement> achievements;  // the one growable list of the tree

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(bosters);
        GAME_FIELD(stats);
        GAME_FIELD(achievements);
    }
    bool operator==(const PlayerData&) const = default;
};

struct GameData {
    std::vector<Resturant> restorent;
    PlayerData playerData;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(restorent);
        GAME_FIELD(playerData);
    }
    bool operator==(const GameData&) const = default;
};

// Legacy records of the older separate-file save; only read when such a save is merged.

struct ShopData {
    std::vector<Restorentshop> restorent;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(restorent);
    }
    bool operator==(const ShopData&) const = default;
};

struct RestorentData {
    std::string name;
    std::string discription;
    std::string unlockAt;
    int unlockOnStars = 0;
    bool isUnlocked = false;
    int unlockLevels = 0;
    std::vector<UpdateRequiredOnLevel> updateRequiredOnLevel;
    std::vector<int> starsInLevels;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(name);
        GAME_FIELD(discription);
        GAME_FIELD(unlockAt);
        GAME_FIELD(unlockOnStars);
        GAME_FIELD(isUnlocked);
        GAME_FIELD(unlockLevels);
        GAME_FIELD(updateRequiredOnLevel);
        GAME_FIELD(starsInLevels);
    }
    bool operator==(const RestorentData&) const = default;
};

struct Map {
    std::vector<RestorentData> restorentData;

    template <class S, class V>
    static constexpr void fields(S& s, V&& v) {
        GAME_FIELD(restorentData);
    }
    bool operator==(const Map&) const = default;
};

// Whether T is a record with a field list (the codec recurses into these).
template <class T>
concept Record = requires(T& t) {
    T::fields(t, [](std::string_view, auto&) {});
};

}  // namespace game
