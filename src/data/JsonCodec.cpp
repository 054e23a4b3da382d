#include "data/JsonCodec.h"

namespace game {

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
