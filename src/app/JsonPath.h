#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Looks up "playerData.stats.currentCoins" or "restorent.0.unlockLevels" in a JSON text and returns
// the value's text (numbers and booleans as written, strings unquoted). For runner expectations only.
std::optional<std::string> JsonLookup(std::string_view json, std::string_view dottedPath);

}  // namespace app
