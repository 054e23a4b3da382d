#include "services/RewardedVideoScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "platform/Log.h"

namespace game {

bool RewardedVideoScreen::PlayVideo(float seconds, std::function<void(bool)> ended) {
    if (playing_ || !node() || node()->isDestroyed()) return false;
    node()->SetActive(true);
    if (!node()->activeInHierarchy()) {
        node()->SetActive(false);
        platform::Log::Error("RewardedVideoScreen: '" + node()->Path() +
                             "' lies under a switched-off node; no video");
        return false;
    }
    playing_ = true;
    ended_ = std::move(ended);
    FreezeGame();
    countdown_ = StartRoutine(Countdown(seconds));
    return true;
}

void RewardedVideoScreen::OnCloseBtnClicked() {
    if (playing_) Finish(false);
}

std::string RewardedVideoScreen::CountdownText(int seconds) { return "REWARD IN " + std::to_string(seconds); }

void RewardedVideoScreen::OnDisable() {
    if (playing_) Finish(false);  // switched off from outside: the video cannot go on
}

void RewardedVideoScreen::OnDestroy() {
    if (playing_) Finish(false);
}

// Waits to each whole second left, so the text always shows the seconds still to come. It waits
// at least one frame, so the end is never told from inside PlayVideo.
engine::Routine RewardedVideoScreen::Countdown(float seconds) {
    const double end = engine::Time::realtimeSinceStartup + std::max(0.0f, seconds);
    bool waited = false;
    for (;;) {
        const double remaining = end - engine::Time::realtimeSinceStartup;
        if (remaining <= 1e-6) break;
        const int whole = static_cast<int>(std::ceil(remaining - 1e-6));
        ShowSecondsLeft(whole);
        co_await engine::WaitRealtime(static_cast<float>(remaining - (whole - 1)));
        waited = true;
    }
    ShowSecondsLeft(0);
    if (!waited) co_await engine::NextFrame();
    Finish(true);
}

void RewardedVideoScreen::ShowSecondsLeft(int seconds) {
    left_ = seconds;
    if (countdownText) countdownText->text = CountdownText(seconds);
}

void RewardedVideoScreen::Finish(bool watchedToEnd) {
    playing_ = false;  // first, so that switching the node off below does not end it twice
    StopRoutine(countdown_);
    if (node() && !node()->isDestroyed()) node()->SetActive(false);
    RestoreGame();
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(watchedToEnd);
}

void RewardedVideoScreen::FreezeGame() {
    savedTimeScale_ = engine::Time::timeScale;
    savedAudioPause_ = engine::AudioListener::pause();
    engine::Time::timeScale = 0;
    engine::AudioListener::SetPause(true);
}

// Something that set the clock or the sound while the video was up (a countdown that ran out)
// knows better than the value saved before.
void RewardedVideoScreen::RestoreGame() {
    if (engine::Time::timeScale == 0) engine::Time::timeScale = savedTimeScale_;
    if (engine::AudioListener::pause()) engine::AudioListener::SetPause(savedAudioPause_);
}

}  // namespace game
