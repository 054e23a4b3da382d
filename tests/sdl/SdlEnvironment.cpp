#include <gtest/gtest.h>

#include <cstdlib>

#include "art/GameArtwork.h"

namespace {

// CI has no display and no sound card: unless the caller chose drivers, use the ones that need neither.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game::UseGameArtwork();  // as the game does at start
    }
};

[[maybe_unused]] ::testing::Environment* const g_sdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace
