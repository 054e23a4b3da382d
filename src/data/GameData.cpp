/*
 * Converts order and mission enum values to names and back through two constant tables, where an
 * entry's position is its enum number. The known-value checks and the dish word list build on the
 * same name lookup, so a number outside a table yields an empty name, which counts as unknown and
 * has no words.
 */
#include "data/GameData.h"

#include <array>

namespace game {
namespace {

// Entries must stay in the order of the Order enum: a swapped pair would compile and silently
// rename dishes.
constexpr std::array<std::string_view, kOrderCount> kOrderNames = {
    "egg_bread",
    "coffee",
    "orange",
    "pomegranate",
    "cake",
    "cheesering",
    "strawberry",
    "egg_bread_cheese",
    "bacon_bread",
    "bacon_bread_cheese",
    "corn",
    "chicken_bread",
    "chicken_bread_cheese",
    "turkey_bread",
    "turkey_bread_cheese",
    "sausage_bread",
    "sausage_bread_cheese",
    "coke",
    "chips",
    "fries",
    "stake_bun",
    "stake_bun_cheese",
    "sausage_bun",
    "sausage_bun_cheese",
    "stake_bun_bacon",
    "sausage_bun_bacon",
    "stake_bun_lattuce",
    "sausage_bun_lattuce",
    "icecream",
    "cupcake",
    "sandwitch",
    "cookies",
    "fruite",
    "pratzel",
    "pratzel_chocolate",
    "pratzel_carimal",
    "pratzel_chocolate_sprinkel",
    "pratzel_carimal_nut",
};

constexpr std::array<std::string_view, kLevelExtaraMissionCount> kMissionNames = {
    "none",
    "noCustomerUnhappy",
    "noItemBurn",
    "noItemTrash",
    "noCustomerAngery",
    "serveAllCustomer",
    "specialCusomerServe",
};

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    // The enum can hold any int, so both bounds are tested before indexing; order 38 or -1 gives
    // an empty view.
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::string_view{};
}

// Linear, case-sensitive search; `out` is written only on a match.
template <class E, std::size_t N>
bool ValueOf(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view OrderName(Order order) { return NameOf(kOrderNames, order); }
std::string_view LevelExtaraMissionName(LevelExtaraMission mission) { return NameOf(kMissionNames, mission); }
bool IsKnownOrder(Order order) { return !OrderName(order).empty(); }
// Mission 0 counts as known, since its name is the non-empty "none".
bool IsKnownLevelExtaraMission(LevelExtaraMission mission) {
    return !LevelExtaraMissionName(mission).empty();
}
bool OrderFromName(std::string_view name, Order& out) { return ValueOf(kOrderNames, name, out); }
bool LevelExtaraMissionFromName(std::string_view name, LevelExtaraMission& out) {
    return ValueOf(kMissionNames, name, out);
}

// The words are views into the caller's characters, which must outlive them. Adjacent or trailing
// underscores yield empty words.
std::vector<std::string_view> SplitOrderName(std::string_view name) {
    std::vector<std::string_view> words;
    if (name.empty()) return words;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = name.find('_', start);
        // For "egg_bread", the first cut at 3 gives "egg"; the search resumes at 4, finds no
        // underscore and takes the rest, "bread".
        words.push_back(
            name.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return words;
        start = cut + 1;
    }
}

std::vector<std::string_view> OrderWords(Order order) { return SplitOrderName(OrderName(order)); }

}  // namespace game
