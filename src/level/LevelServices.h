#pragma once
#include <functional>
#include <string>

namespace game {

// The outside services a level reaches at its end and for its second chance: the rewarded video
// and the leaderboard. The default goes to the game's own ad and games-service components; a test
// puts its own in with Set.
class LevelServices {
public:
    virtual ~LevelServices() = default;

    // Asks the ad placements for a rewarded video.
    virtual void ShowRewardedVideo() = 0;
    // Adds a callback for "the viewer earned the reward"; the id removes it again.
    virtual int AddRewardListener(std::function<void()> onEarned) = 0;
    virtual void RemoveRewardListener(int id) = 0;

    virtual bool IsSignedIn() = 0;
    virtual void SubmitScore(const std::string& leaderboardId, long long score) = 0;

    static LevelServices& Get();
    // Not owned; null puts the default back.
    static void Set(LevelServices* services);
};

}  // namespace game
