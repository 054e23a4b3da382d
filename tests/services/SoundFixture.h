#pragma once
// The sound service on its own: a boot scene with its two channels and a few clips, preferences
// in a temporary folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "support/HeadlessTest.h"

namespace game {
class SoundManager;
}

namespace services_test {

class SoundScene : public testutil::HeadlessTest {
protected:
    static constexpr float kFrame = 0.125f;

    SoundScene() : HeadlessTest({.tag = "sound"}) {}
    void SetUp() override;

    // Loads a scene with the service; `configure` sets its scene values before it wakes up.
    void Build(const std::function<void(game::SoundManager&)>& configure = {});
    void Step(float seconds);
    float MusicVolume() const;
    float EventVolume() const;

    game::SoundManager* sound = nullptr;
    engine::AudioClipPtr bg1, win1, fail1, bg2, win2, mapTune, click, popUp, coins;
};

}  // namespace services_test
