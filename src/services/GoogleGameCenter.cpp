/*
 * Takes each leaderboard request down one of two paths: straight to a helper when the player is
 * signed in, or to the same helper from the sign-in callback. The service is looked up anew for
 * each use, so no pointer to it is kept. Callers of showLeaderboard and SubmitScore get no result
 * back.
 */
#include "services/GoogleGameCenter.h"

#include "platform/GamesService.h"
#include "platform/Log.h"

namespace game {
namespace {

platform::GamesService& Service() { return platform::GamesService::Current(); }

void Report(const std::string& leaderboardID, int64_t score) {
    Service().ReportScore(leaderboardID, score, [](bool success) {
        GoogleGameCenter::Log(success ? "Score Submit Success." : "Score Submit Failed.");
    });
}

void OpenLeaderboard(const std::string& leaderboardid) {
    if (!Service().ShowLeaderboardUI(leaderboardid)) GoogleGameCenter::Log("Failed to Show LeaderBoard");
}

}  // namespace

void GoogleGameCenter::beginSignIn() {
    Log("Trying to SignIn...");
    // Activation comes before the first question about the player, and someone already signed in
    // is not asked again.
    Service().Activate();
    if (Service().IsSignedIn()) return;
    Service().SignIn([](bool success) { Log(success ? "Signed In..." : "Failed to In..."); });
}

bool GoogleGameCenter::isSignedIn() { return Service().IsSignedIn(); }

void GoogleGameCenter::showLeaderboard(const std::string& leaderboardid) {
    if (isSignedIn()) return OpenLeaderboard(leaderboardid);
    // The id is captured by value, since the answer may come after the caller's string has gone.
    Service().SignIn([leaderboardid](bool success) {
        if (success)
            OpenLeaderboard(leaderboardid);
        else
            Log("Failed to Show LeaderBoard");
    });
}

void GoogleGameCenter::SubmitScore(const std::string& leaderboardID, int64_t score) {
    if (isSignedIn()) return Report(leaderboardID, score);
    Service().SignIn([leaderboardID, score](bool success) {
        if (success)
            Report(leaderboardID, score);
        else
            Log("Score Submit Failed.");
    });
}

void GoogleGameCenter::Log(const std::string& msg) { platform::Log::Info("GoogleGameCenter::" + msg); }

}  // namespace game
