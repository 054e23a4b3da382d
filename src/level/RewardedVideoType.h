#pragma once

namespace game {

// Why the next rewarded video is asked for.
enum class RewardedVideoType : int { none = 0, DoubleCoins = 1, OnTimeUp = 2, OnExtraMissionFail = 3 };

}  // namespace game
