#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// CI has no display and no sound card: unless the caller chose drivers, use the ones that need neither.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

[[maybe_unused]] ::testing::Environment* const g_sdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace
