#pragma once

namespace game {

// What a reward burst shows.
enum class RewardType : int { Coins = 0, Gems = 1, Bag = 2 };

}  // namespace game
