#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Log.h"
#include "support/TempDir.h"

// A hidden 1920 x 1080 window on the software renderer (CI runs these with SDL_VIDEODRIVER=offscreen
// and SDL_AUDIODRIVER=dummy), with the engine driven by it and one empty scene loaded. Its files go to
// a folder of its own: the same test of another build or checkout may run at the same moment.
class SdlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        engine::Engine::Get().Reset();
        engine::SdlOptions options;
        options.assetsDir = SIZZLORA_SOURCE_ASSETS_DIR;
        options.width = 1920;
        options.height = 1080;
        options.software = true;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        backend = engine::SdlBackend::Create(options, error);
        ASSERT_TRUE(backend) << error;
        engine::Engine::Get().SetBackend(backend.get());
        engine::Time::timeScale = 1;
        engine::SceneManager::Register("SdlTestScene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SdlTestScene");
    }
    void TearDown() override {
        if (HasFailure()) {
            scratch_.Keep();
            std::cerr << "the test's files stay in " << scratch_.path() << "\n";
        }
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetBackend(nullptr);
        backend.reset();
        platform::Log::SetEchoToStderr(true);
    }

    engine::Node* root() const { return engine::SceneManager::GetActiveScene()->root(); }
    void Load(const std::string& name) { engine::SceneManager::LoadScene(name); }
    // Draws the loaded scenes once, outside the frame loop.
    const engine::RenderStats& Draw() {
        backend->Present(engine::DrawOrder::Scenes());
        return backend->renderer().stats();
    }
    std::string TempPath(const std::string& file) const { return scratch_ / file; }

    std::unique_ptr<engine::SdlBackend> backend;

private:
    testutil::TempDir scratch_{"sdl"};
};
