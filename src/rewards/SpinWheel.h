#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The daily wheel of the world map: a free spin every 24 h, video spins at any time, a prize dialog
// whose claim pays into the save. Its panel is built by BuildSpinWheel (scenes/SpinWheelPanel.h).
class SpinWheel : public engine::Component {
public:
    using Curve = std::function<float(float)>;

    // --- scene references and values ---
    engine::Node* dailySpin = nullptr;  // the panel
    engine::Node* spin = nullptr;       // the wheel picture that turns about z
    engine::Node* claimRewardDialogue = nullptr;
    engine::Image* claimRewardImage = nullptr;
    engine::Text* rewardText = nullptr;
    std::vector<engine::Sprite> reward;     // one picture per segment
    std::vector<std::string> rewardstring;  // one caption per segment
    std::vector<Curve> animationCurves;
    engine::Node* spinBtn = nullptr;
    engine::Node* watchVideoBtn = nullptr;
    engine::Text* Timer = nullptr;      // in the panel
    engine::Text* TimerText = nullptr;  // outside it, on the map
    // The map's header refresh and its first-level tutorial.
    std::function<void()> setHeader;
    std::function<void()> startTutorial;

    void Start() override;
    void OnDestroy() override;

    // Button handlers.
    void ShowSpin();
    void clickOnSpinbutton();
    void ShowRewardedVideo();
    void giveReward();
    void clickOnCrossButton();

    // What a test or the runner may look at.
    bool isSpinning() const { return spinning; }
    bool isSpinStoppedNow() const { return isSpinStopped; }
    int chosenItem() const { return itemNumber; }
    int64_t remainingSeconds() const { return remaingTime; }
    float spinStartAngle() const { return spinStart_; }
    float spinTurn() const { return spinTurn_; }

    // A player who has opened the wheel before and claimed today's free spin just now (no reminder):
    // the start of the runner and the tests, whose map must not open with the wheel. Only on a fresh
    // install; a wheel that has been used keeps its state.
    static void AsIfClaimedToday();

    static constexpr int kNotificationId = 1112;
    static constexpr const char* kFreeRewardKey = "FreeRewardRecive";

private:
    void initializeSpin();
    engine::Routine StartSpinAuto();
    engine::Routine SpinTheWheel(float time);
    engine::Routine playSound();
    void schedualSpin();
    void SetRemaingtime();
    void RemaingTime();
    void clickOnDailySpinButton();
    void AfterClaim(bool wasFreeSpin);
    void PlayEvent(const engine::AudioClipPtr& clip);
    void PlayPrizeSound(int kind);
    static int64_t SinceClaimMs();

    bool spinning = false;
    int randomTime = 2;
    int itemNumber = 0;
    bool isSpinStopped = true;
    int64_t remaingTime = 0;
    bool prizePending_ = false;  // set at rest, cleared by the first claim tap
    bool autoSpinDue_ = false;   // the first visit's spin is about to start: the wheel stays open for it
    float spinStart_ = 0, spinTurn_ = 0;
    RewardedVideoCompletedEvent::Id videoListener_ = 0;
};

}  // namespace game
