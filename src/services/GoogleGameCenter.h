#pragma once
#include <cstdint>
#include <string>

namespace game {

// The games service as the game uses it: the local player's sign-in and the coins leaderboard.
// An operation that needs a signed-in player asks for sign-in first and goes on only when it
// succeeds. Failures are only logged, each line starting "GoogleGameCenter::".
class GoogleGameCenter {
public:
    static void beginSignIn();
    static bool isSignedIn();
    static void showLeaderboard(const std::string& leaderboardid);
    static void SubmitScore(const std::string& leaderboardID, int64_t score);
    static void Log(const std::string& msg);
};

}  // namespace game
