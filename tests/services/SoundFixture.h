#pragma once
// The sound service on its own: a boot scene with its two channels and a few clips, preferences
// in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Audio.h"

namespace game {
class SoundManager;
}

namespace services_test {

class SoundScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override;
    void TearDown() override;

    // Loads a scene with the service; `configure` sets its scene values before it wakes up.
    void Build(const std::function<void(game::SoundManager&)>& configure = {});
    void Step(float seconds);
    static engine::AudioClipPtr Clip(const std::string& name, float seconds);
    engine::HeadlessAudio& audio() { return backend.headlessAudio(); }
    float MusicVolume() const;
    float EventVolume() const;

    engine::HeadlessBackend backend;
    std::filesystem::path dir;
    game::SoundManager* sound = nullptr;
    engine::AudioClipPtr bg1, win1, fail1, bg2, win2, mapTune, click, popUp, coins;
};

}  // namespace services_test
