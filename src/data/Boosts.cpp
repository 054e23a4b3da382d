/*
 * Finds boosters by scanning kBoostTable; the row and name lookups both rest on BoostIndex.
 */
#include "data/Boosts.h"

namespace game {

std::size_t BoostIndex(Boosts boost) {
    for (std::size_t i = 0; i < kBoostCount; ++i)
        if (kBoostTable[i].id == boost) return i;
    return kBoostCount;
}

const BoostInfo* FindBoost(Boosts boost) {
    const std::size_t i = BoostIndex(boost);
    return i < kBoostCount ? &kBoostTable[i] : nullptr;
}

std::string_view BoostsName(Boosts boost) {
    // None has no table row, so without this check its name would come out empty.
    if (boost == Boosts::None) return "None";
    const BoostInfo* info = FindBoost(boost);
    return info ? info->name : std::string_view();
}

}  // namespace game
