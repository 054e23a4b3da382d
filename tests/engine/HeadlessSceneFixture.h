#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Log.h"

// A headless engine with one empty scene loaded; tests build their few nodes under root().
class HeadlessSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetBackend(&backend);
        engine::Time::timeScale = 1;
        engine::SceneManager::Register("TestScene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("TestScene");
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetBackend(nullptr);
        engine::Time::timeScale = 1;
        platform::Log::SetEchoToStderr(true);
    }

    engine::Node* root() const { return engine::SceneManager::GetActiveScene()->root(); }
    engine::Node* Make(const std::string& name, engine::Vec3 at = {}, engine::Vec2 size = {},
                       engine::Node* parent = nullptr) {
        engine::Node* n = (parent ? parent : root())->CreateChild(name);
        n->localPosition = at;
        n->size = size;
        return n;
    }
    // Whole frames of dt; the total is count * dt of real time.
    void Step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i) engine::Engine::Get().Step(dt);
    }

    engine::HeadlessBackend backend;
};
