#pragma once
// The window the drawing benchmarks draw in: 1920 x 1080, hidden, no vertical sync, the game's artwork,
// without a display (SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless set otherwise).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "art/GameArtwork.h"
#include "backend/sdl/SdlBackend.h"

namespace bench {

inline std::unique_ptr<engine::SdlBackend> Window(bool software, const char* who) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlOptions options;
    options.assetsDir = SIZZLORA_SOURCE_ASSETS_DIR;
    options.width = 1920;
    options.height = 1080;
    options.software = software;
    options.vsync = false;
    options.hidden = true;
    std::string error;
    game::UseGameArtwork();
    auto b = engine::SdlBackend::Create(options, error);
    if (!b) std::fprintf(stderr, "%s: %s\n", who, error.c_str());
    return b;
}

}  // namespace bench
