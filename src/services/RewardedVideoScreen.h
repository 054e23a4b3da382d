#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/AdsService.h"

namespace game {

// The screen the local ad service plays its "video" on: a full-screen panel that counts the
// video's seconds down on real time and closes by itself at the end; its close button ends the
// video early, which earns nothing. While it is up the game clock and the game's sound stand
// still, as when a phone's ad covers the game, and they come back as they were unless something
// changed them meanwhile.
// Scene layout: a full-screen node (switched off at start) with this component, a raycast
// background that blocks the scene behind, `countdownText` and `closeBtn`, whose click the
// builder binds to OnCloseBtnClicked. AdmobRewardedAd hands it to the ad service.
class RewardedVideoScreen : public engine::Component, public platform::AdsVideoSurface {
public:
    // Scene references.
    engine::Text* countdownText = nullptr;
    engine::Button* closeBtn = nullptr;

    bool PlayVideo(float seconds, std::function<void(bool watchedToEnd)> ended) override;
    // Button handler of closeBtn.
    void OnCloseBtnClicked();

    bool isPlaying() const { return playing_; }
    int secondsLeft() const { return playing_ ? left_ : 0; }
    static std::string CountdownText(int seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown(float seconds);
    void ShowSecondsLeft(int seconds);
    void Finish(bool watchedToEnd);
    void FreezeGame();
    void RestoreGame();

    bool playing_ = false;
    int left_ = 0;
    std::function<void(bool)> ended_;
    engine::RoutineHandle countdown_;
    float savedTimeScale_ = 1;
    bool savedAudioPause_ = false;
};

}  // namespace game
