#include "level/LevelServices.h"

#include "engine/Event.h"
#include "platform/Log.h"

namespace game {

namespace {

// Until the ad and games-service components are part of the build: no video ever fills and
// nobody is signed in, both said in the log.
class NoOutsideServices : public LevelServices {
public:
    void ShowRewardedVideo() override {
        platform::Log::Warning("LevelServices: no rewarded video service; the video is not shown");
    }
    int AddRewardListener(std::function<void()> onEarned) override {
        return earned_.AddListener(std::move(onEarned));
    }
    void RemoveRewardListener(int id) override { earned_.RemoveListener(id); }
    bool IsSignedIn() override { return false; }
    void SubmitScore(const std::string& leaderboardId, long long score) override {
        platform::Log::Info("LevelServices: no games service; score " + std::to_string(score) + " for " +
                            leaderboardId + " is not submitted");
    }

private:
    engine::Event<> earned_;
};

LevelServices* g_override = nullptr;

}  // namespace

LevelServices& LevelServices::Get() {
    static NoOutsideServices fallback;
    return g_override ? *g_override : fallback;
}

void LevelServices::Set(LevelServices* services) { g_override = services; }

}  // namespace game
