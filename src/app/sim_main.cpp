// sizzlora-sim: plays a scripted session of the game headless and prints what it is asked to dump.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "app/Replay.h"
#include "app/SimScript.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace {

// The same value that SimRunner returns for a script error, so a caller sees one code for input
// that cannot be used. A failed start of the game returns it too.
constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: sizzlora-sim --data-dir DIR --seed N --script FILE [--first-launch]\n"
    "       sizzlora-sim --replay FILE --data-dir DIR [--print-save]   (a recording of sizzlora --record)\n"
    "\n"
    "Plays FILE, one command a line, on the headless engine with its save in DIR. It starts on the\n"
    "world map with consent to personalised ads taken as given; --first-launch starts as the app\n"
    "does: the loading scene, the consent dialog until answered, then the map.\n"
    "  scene NAME                 load a scene by name\n"
    "  clock +SECONDS|-SECONDS    move the wall clock, not real time (kept for later runs on DIR)\n"
    "  restart                    quit and start the game again on the same DIR\n"
    "  play RESTAURANT LEVEL      start a level as the world map does (costs 10 supplies)\n"
    "  tap NODE-PATH              tap the node's centre through the hit test\n"
    "  wait SECONDS               let the game run at 60 frames a second\n"
    "  waitfor active|inactive NODE-PATH SECONDS\n"
    "  dump save | dump scene | dump node NODE-PATH     JSON on standard output\n"
    "  expect save DOTTED.PATH OP VALUE | expect text NODE-PATH VALUE | expect active NODE-PATH true|false\n"
    "  expect picture NODE-PATH NAME|none | expect focus NODE-PATH|none | expect quit true|false\n"
    "  key NAME                   a press of a game key as the window hands it over: left right up\n"
    "                             down back confirm takeback next previous 1..9\n"
    "  pad BUTTON                 a press of a controller button by SDL's name: a b x y start\n"
    "                             leftshoulder rightshoulder dpup dpdown dpleft dpright\n"
    "  follow-hand SECONDS [PACE [key|pad]]  tap what the tutorial's hand points at, PACE seconds\n"
    "                             (default 0) after it moved there, until the tutorial ends; key or\n"
    "                             pad press Enter or A instead, which needs the focus on the hand\n"
    "Node paths start at a scene root, for example Restourent1/Canvas/HUD/coinsText.\n"
    "Exit status: 0 done, 1 an expectation failed, 2 a bad command line or script.\n";

struct Arguments {
    std::string dataDir;
    std::string script;
    std::uint64_t seed = 0;
    // Kept apart from the seed because 0 is a valid seed and could not mark a missing one.
    bool haveSeed = false;
    bool help = false;
    bool firstLaunch = false;
};

// The whole text must be an unsigned number that fits 64 bits. "12x" fails because parsing stops
// at the x, and a leading minus or plus is refused as well.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Accepts "--name VALUE" and "--name=VALUE".
bool ParseArguments(int argc, char** argv, Arguments& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Help ends the parsing at once, so it works without the options that are otherwise
        // needed; the caller has to test `help` before it uses the rest.
        if (arg == "--help" || arg == "-h") {
            a.help = true;
            return true;
        }
        if (arg == "--first-launch") {
            a.firstLaunch = true;
            continue;
        }
        std::string_view name = arg, value;
        bool inline_ = false;
        // Only the first equals sign splits the word, so "--script=a=b.txt" gives the value
        // "a=b.txt".
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_ = true;
        }
        if (name != "--data-dir" && name != "--seed" && name != "--script") {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
        if (!inline_) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            // The next word is taken as the value whatever it looks like, and the index moves on
            // so that it is not read again as an option.
            value = argv[++i];
        }
        // An option given twice keeps its last value.
        if (name == "--data-dir") a.dataDir = value;
        if (name == "--script") a.script = value;
        if (name == "--seed") {
            if (!ParseSeed(value, a.seed)) {
                error = "--seed takes a whole number, not '" + std::string(value) + "'";
                return false;
            }
            a.haveSeed = true;
        }
    }
    // An empty value, as in "--script=", counts as not given. The seed is judged by its flag.
    if (a.dataDir.empty() || a.script.empty() || !a.haveSeed) {
        error = "--data-dir, --seed and --script are all needed";
        return false;
    }
    return true;
}

bool ReadScript(const std::string& path, std::vector<app::SimCommand>& commands, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!app::ParseSimScript(text.str(), commands, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A recording of the window game (sizzlora --record FILE) is played back by its own command.
    if (argc > 1 && std::string_view(argv[1]) == "--replay")
        return app::Replay::Command(std::vector<std::string>(argv + 1, argv + argc));
    // The scripted form starts here. In any place but the first, --replay reaches ParseArguments
    // and is refused as an unknown option.
    Arguments args;
    std::string error;
    if (!ParseArguments(argc, argv, args, error)) {
        std::cerr << "sizzlora-sim: " << error << "\n\n" << kUsage;
        return kUsageError;
    }
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    std::vector<app::SimCommand> commands;
    if (!ReadScript(args.script, commands, error)) {
        std::cerr << "sizzlora-sim: " << error << "\n";
        return kUsageError;
    }
    // The log goes to standard error, which leaves standard output to what the dump commands
    // print.
    platform::Log::SetEchoToStderr(true);
    // Declared outside the restart function because one backend serves each start of the game in
    // this process.
    engine::HeadlessBackend backend;
    app::BootOptions boot;
    boot.dataDir = args.dataDir;
    boot.seed = args.seed;
    boot.loadingScene = args.firstLaunch;
    // Even a failed start is followed by a shutdown, to close whatever had already been opened.
    if (!app::Bootstrap::Start(boot, backend, error)) {
        std::cerr << "sizzlora-sim: " << error << "\n";
        app::Bootstrap::Shutdown();
        return kUsageError;
    }
    // Has to follow the start, since the offset is read from the game's storage.
    app::SimRunner::RestoreClock();
    // Starts again with the same boot options, so the folder, the seed and the choice of the
    // loading scene carry over. The clock is restored each time, which also gives the new start
    // its own name. If the start fails, the command ends the script with 2 and the shutdown at the
    // end of main still runs.
    auto restart = [&](std::string& why) {
        app::Bootstrap::Shutdown();
        if (!app::Bootstrap::Start(boot, backend, why)) return false;
        app::SimRunner::RestoreClock();
        return true;
    };
    // The hooks are matched by position, so they must stay in the order in which SimRunner::Hooks
    // declares them: play, saveJson, restart, tutorialHand.
    app::SimRunner runner({app::PlayAndLoad, app::Bootstrap::SaveText, restart, app::GameTutorialHand});
    // The result is held back until the game has been shut down, so a failed script closes the
    // game in the same way as one that passed.
    const int rc = runner.Run(commands, std::cout, std::cerr);
    app::Bootstrap::Shutdown();
    return rc;
}
