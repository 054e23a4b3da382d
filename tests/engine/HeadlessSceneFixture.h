#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Log.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

// A headless engine with one empty scene loaded; tests build their few nodes under root().
class HeadlessSceneFixture : public testutil::HeadlessTest {
protected:
    HeadlessSceneFixture() : HeadlessTest({.storage = false, .runState = false, .quietLog = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        testutil::LoadScene("TestScene", [](engine::Scene&) {});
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
    void Step(float dt, int count = 1) { testutil::StepFrames(count, dt); }
};
