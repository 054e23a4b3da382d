#pragma once
// The game started as the runner starts it (the shipped data, a save in a temporary folder, the
// headless engine), with helpers to play a level and find nodes by their documented paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "data/GameData.h"
#include "engine/Node.h"
#include "support/TempDir.h"

namespace scenes_test {

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Starts a level as the map does and steps until its scene has switched in.
    void Play(int restaurant, int level);
    void Step(float seconds);
    // From the level's start to play: skips the upgrade hint when the level shows it, then taps Play.
    void StartPlay();

    // The node at a path from a scene root; fails the test when there is none.
    engine::Node* At(const std::string& path);
    template <class T>
    T* Get(const std::string& path) {
        engine::Node* n = At(path);
        T* c = n ? n->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path << " has no such component";
        return c;
    }
    // The text of the Text at a path.
    std::string TextAt(const std::string& path);
    static std::string ActiveScene();
    game::GameData Saved();

    engine::HeadlessBackend backend;
    std::filesystem::path dir;
    // Warnings and errors logged since the game started.
    std::vector<std::string> complaints;

private:
    int logSink_ = 0;
    std::unique_ptr<testutil::TempDir> temp_;
};

}  // namespace scenes_test
