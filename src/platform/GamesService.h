#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LeaderboardEntry {
    int rank = 0;  // 1 for the best
    std::string playerName;
    int64_t score = 0;
    bool isLocalPlayer = false;
};

// The game's screen for a leaderboard, for services without a screen of their own.
class LeaderboardView {
public:
    virtual ~LeaderboardView() = default;
    virtual void ShowLeaderboard(std::string_view leaderboardId) = 0;
};

// A games service: the local player's sign-in and leaderboards. Every answer arrives on the main
// thread, from MainThread::Drain(), never from inside the call that asked.
class GamesService {
public:
    using Done = std::function<void(bool success)>;
    using Scores = std::function<void(std::vector<LeaderboardEntry> bestFirst)>;

    virtual ~GamesService() = default;
    // Makes the service ready for use; asking again does no harm.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Done done) = 0;
    // Fails while the player is signed out.
    virtual void ReportScore(std::string_view leaderboardId, int64_t score, Done done) = 0;
    virtual void LoadScores(std::string_view leaderboardId, Scores done) = 0;
    // Opens the leaderboard screen; false when there is none to open.
    virtual bool ShowLeaderboardUI(std::string_view leaderboardId) = 0;
    // For services that show leaderboards in the game's window; the others ignore it. Not owned.
    virtual void SetLeaderboardView(LeaderboardView* view) { (void)view; }
    virtual LeaderboardView* leaderboardView() const { return nullptr; }

    // The service the game talks to: the one set here, else the local service of this machine.
    static GamesService& Current();
    static void SetCurrent(GamesService* service);  // not owned; nullptr goes back to the local one
    // The locale the service's own screens and texts speak ("de_DE"), the player's language.
    static void SetLocale(std::string locale);
    static const std::string& Locale();  // "en_US" until set
};

}  // namespace platform
