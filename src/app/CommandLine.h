#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The options of the `sizzlora` window game.
struct CommandLine {
    std::string dataDir;                // empty: the default private folder
    std::optional<std::uint64_t> seed;  // none: from the clock
    bool fullscreen = false;
    int width = 1280, height = 720;  // of the window when it is not fullscreen
    // --size, --windowed or --fullscreen was given: the window the last start left is not restored.
    bool windowChosen = false;
    std::string screenshot;  // a PNG written after `after` seconds, then the game ends
    double after = 2.0;
    std::string record;     // every frame's step and input written here
    bool software = false;  // the software renderer even where an accelerated one exists
    bool showcase = false;  // open the picture gallery instead of the game
    bool help = false, version = false;

    // False with a message naming the bad argument.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};

}  // namespace app
