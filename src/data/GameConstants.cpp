/*
 * Forwards the leaderboard id, keeping platform::BuildSettings out of the header.
 */
#include "data/GameConstants.h"

#include "platform/BuildSettings.h"

namespace game {

const std::string& GameConstants::leaderBoardID() { return platform::BuildSettings::Get().leaderboardId; }

}  // namespace game
