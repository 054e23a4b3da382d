/*
 * Judges whether a decoded save has enough in it to play, and holds the compiled instances of the
 * codec templates that the header declares extern. An extern line there without its match here
 * fails at link time once something uses it.
 */
#include "data/JsonCodec.h"

namespace game {

std::string WhyUnplayable(const GameData& save, std::size_t restaurantsNeeded) {
    const std::size_t have = save.restorent.size();
    // Tested apart from the count below, so a save with no restaurants is refused even when
    // restaurantsNeeded is 0.
    if (have == 0) return "it holds no restaurant";
    if (have < restaurantsNeeded)
        return "it holds " + std::to_string(have) + " restaurant(s) where the game has " +
               std::to_string(restaurantsNeeded);
    // Restaurants beyond the needed number are checked too. The text counts from 1, so an empty
    // one at index 2 is reported as restaurant 3.
    for (std::size_t i = 0; i < have; ++i)
        if (save.restorent[i].eprisode.empty())
            return "restaurant " + std::to_string(i + 1) + " has no level";
    return {};
}

// The records that are files of their own are compiled once here.
template std::string Encode<GameData>(const GameData&, bool&, std::string&&);
template std::string Encode<GameData>(const GameData&);
template std::string Encode<Resturant>(const Resturant&);
template std::string Encode<PlayerData>(const PlayerData&);
template std::string Encode<Map>(const Map&);
template std::string Encode<ShopData>(const ShopData&);
template DecodeResult Decode<GameData>(std::string_view, GameData&);
template DecodeResult Decode<Resturant>(std::string_view, Resturant&);
template DecodeResult Decode<PlayerData>(std::string_view, PlayerData&);
template DecodeResult Decode<Map>(std::string_view, Map&);
template DecodeResult Decode<ShopData>(std::string_view, ShopData&);
template DecodeResult DecodeInto<GameData>(std::string_view, GameData&);

}  // namespace game
