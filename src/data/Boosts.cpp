#include "boosters/Boosts.h"

#include "data/GameConstants.h"
#include "data/GameManager.h"

namespace game {

std::string_view BoostsName(Boosts boost) {
    switch (boost) {
        case Boosts::None:
            return "None";
        case Boosts::NOBurn:
            return "NOBurn";
        case Boosts::NoAngery:
            return "NoAngery";
        case Boosts::InstantCook:
            return "InstantCook";
        case Boosts::WaiterspeedUp:
            return "WaiterspeedUp";
        case Boosts::doubleCoins:
            return "doubleCoins";
    }
    return "";
}

int* BoostStock(Bosters& stock, Boosts boost) {
    switch (boost) {
        case Boosts::NOBurn:
            return &stock.noBurn;
        case Boosts::NoAngery:
            return &stock.noAngery;
        case Boosts::InstantCook:
            return &stock.instantCook;
        case Boosts::WaiterspeedUp:
            return &stock.speedUp;
        case Boosts::doubleCoins:
            return &stock.doubleCoins;
        case Boosts::None:
            break;
    }
    return nullptr;
}

bool* BoostFlag(GameManager& run, Boosts boost) {
    switch (boost) {
        case Boosts::NOBurn:
            return &run.isNoBurnBoostActive;
        case Boosts::NoAngery:
            return &run.isNoAngeryBoostActive;
        case Boosts::InstantCook:
            return &run.isInstantCookBoostActive;
        case Boosts::WaiterspeedUp:
            return &run.isWaiterBoostActive;
        case Boosts::doubleCoins:
            return &run.is2XCoinsBoostActive;
        case Boosts::None:
            break;
    }
    return nullptr;
}

const std::string& BoostPriceKey(Boosts boost) {
    static const std::string none;
    switch (boost) {
        case Boosts::NOBurn:
            return GameConstants::remortPriceNoBurnBoost;
        case Boosts::NoAngery:
            return GameConstants::remortPriceNoCustmerAngeryBoost;
        case Boosts::InstantCook:
            return GameConstants::remortPriceInstantCookBoost;
        case Boosts::WaiterspeedUp:
            return GameConstants::remortPriceInstantDeliveBoost;
        case Boosts::doubleCoins:
            return GameConstants::remortPriceDoubleCoinsBoost;
        case Boosts::None:
            break;
    }
    return none;
}

}  // namespace game
