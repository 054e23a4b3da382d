/*
 * Plays a recorded session back in a fresh data folder and can print the save it ends with.
 * Command reads the options and loads the recording, then Run restores the files, pins the wall
 * clock, boots the game on a RecordingPlayer and plays the frames. The wall clock is shared by the
 * whole process, so Run pins it before the boot and resets it at the end.
 */
#include "app/Replay.h"

#include <iostream>

#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "data/GameConstants.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace app {

int Replay::Run(const Recording& recording, const std::string& dataDir, std::string& error) {
    if (!Recording::Restore(recording.files, dataDir, error)) return -1;
    // The clock stands where the session's did: at its start now, at each frame's reading later.
    platform::WallClock::SetFixed(recording.startTime);
    // The second hook ignores the frame number. The player keeps a reference to the recording, so
    // the recording has to outlive it.
    RecordingPlayer player(recording, {[](std::int64_t ms) { platform::WallClock::SetFixed(ms); },
                                       [](int) { GameLaunch::AfterFrame(); }});
    BootOptions boot;
    boot.dataDir = dataDir;
    boot.seed = recording.seed;
    boot.loadingScene = GameLaunch::StartsAtLoadingScene(recording.launch);
    // Stays -1 unless both the boot and the launch succeed; a failed boot skips the launch.
    int frames = -1;
    if (Bootstrap::Start(boot, player, error) && GameLaunch::Start(recording.launch, error))
        frames = player.PlayAll();
    Bootstrap::Shutdown();
    platform::WallClock::Reset();
    return frames;
}

const char* Replay::Usage() {
    return "usage: sizzlora-sim --replay FILE --data-dir DIR [--print-save]\n"
           "Plays a recording made with sizzlora --record FILE, with its save in DIR (the recorded\n"
           "data folder is written there first); --print-save prints the save it ends with.\n";
}

int Replay::Command(const std::vector<std::string>& args) {
    std::string file, dataDir;
    bool printSave = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that comes last without its value falls through to the error branch. If an
        // option is repeated, the last value wins.
        if ((a == "--replay" || a == "--data-dir") && i + 1 < args.size()) {
            (a == "--replay" ? file : dataDir) = args[++i];
        } else if (a == "--print-save") {
            printSave = true;
        } else {
            std::cerr << "sizzlora-sim: unknown or incomplete argument \"" << a << "\"\n\n" << Usage();
            return 2;
        }
    }
    if (file.empty() || dataDir.empty()) {
        std::cerr << "sizzlora-sim: --replay FILE and --data-dir DIR are both needed\n\n" << Usage();
        return 2;
    }
    Recording recording;
    std::string error;
    if (!Recording::Load(file, recording, error)) {
        std::cerr << "sizzlora-sim: " << error << "\n";
        return 2;
    }
    const int frames = Run(recording, dataDir, error);
    // A failed restore of the recorded files ends here too, with exit code 1.
    if (frames < 0) {
        std::cerr << "sizzlora-sim: " << error << "\n";
        return 1;
    }
    platform::Log::Info("sizzlora-sim: replayed " + std::to_string(frames) + " frames");
    if (printSave)
        for (auto& f : Recording::Snapshot(dataDir))
            if (f.name == game::GameConstants::GameDataJsonName + ".json") std::cout << f.bytes;
    return 0;
}

}  // namespace app
