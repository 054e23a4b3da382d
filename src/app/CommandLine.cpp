/*
 * Turns the argument list into a CommandLine, or into a message about the first argument that does
 * not fit. Parse walks the list once from left to right; an option with a value takes the argument
 * after it, and the converters accept a text only when all of it was read. On failure the output
 * may already hold the options read so far. Whether options go together is checked after the walk,
 * which leaves their order free.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// strtod stops at the first character it cannot use, so the end must be the terminator: "2.5"
// passes, "2.5s" does not. An empty text would end there too, hence its own test. "nan" and "inf"
// pass here and are left to the caller's range check.
bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// For an unsigned type from_chars takes no sign, so "-1" fails; a number beyond 64 bits fails by
// its error code.
bool ToSeed(const std::string& s, std::uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// In "1600x900" the x is at index 4, so the width comes from the first four characters and the
// height from what follows the x. A second x stops the height early and the text is refused.
bool ToSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: sizzlora [options]\n"
           "  --data-dir DIR         keep the save and settings in DIR\n"
           "                         (default: $XDG_DATA_HOME/sizzlora or ~/.local/share/sizzlora)\n"
           "  --seed N               seed of the game's random numbers (default: from the clock)\n"
           "  --windowed             start in a window (without this, --fullscreen or --size the\n"
           "                         window opens as the last start left it)\n"
           "  --fullscreen           start fullscreen; F11 switches at any time\n"
           "  --size WxH             size of the window, for example 1600x900\n"
           "  --screenshot FILE      write a PNG of the screen after --after seconds, then quit\n"
           "  --after SECONDS        when to take the screenshot (default 2)\n"
           "  --record FILE          write every frame's time step and input, the seed and the start\n"
           "                         time to FILE; sizzlora-sim --replay FILE plays it back\n"
           "  --software             use the software renderer\n"
           "  --showcase             open the picture gallery instead of the game\n"
           "  --help                 show this text\n"
           "  --version              show the version\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    bool screenshotAfter = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option; a still names the
        // option for the message. An empty value counts as missing.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--windowed") {
            out.fullscreen = false;
            out.windowChosen = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
            out.windowChosen = true;
        } else if (a == "--software") {
            out.software = true;
        } else if (a == "--showcase") {
            out.showcase = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return false;
            if (!ToSeed(v, seed)) {
                error = "--seed needs a whole number from 0, not \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--after") {
            if (!value(v)) return false;
            // The negated >= also refuses NaN, for which a plain "less than 0" would be false; the
            // upper limit stops infinity.
            if (!ToNumber(v, out.after) || !(out.after >= 0) || out.after > 86400) {
                error = "--after needs a number of seconds, not \"" + v + "\"";
                return false;
            }
            screenshotAfter = true;
        } else if (a == "--size") {
            out.windowChosen = true;
            if (!value(v)) return false;
            if (!ToSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT (at least 320x180), not \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // out.after has a default, so only the flag tells whether --after was given.
    if (screenshotAfter && out.screenshot.empty()) {
        error = "--after goes with --screenshot FILE";
        return false;
    }
    return true;
}

}  // namespace app
