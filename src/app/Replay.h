#pragma once
#include <string>
#include <vector>

#include "app/Recording.h"

namespace app {

// Plays a recording of the window game back on the headless engine, from the same data folder, the
// same seed, the same wall clock and the same start, frame for frame, so that the save it ends with is
// the one the session ended with. Bug reports carry the recording; this brings the bug back.
class Replay {
public:
    // Runs the whole recording with its save in `dataDir` (which should be empty: the recorded files
    // are written into it). Returns the frames played, or -1 with a message.
    static int Run(const Recording& recording, const std::string& dataDir, std::string& error);
    // sizzlora-sim --replay FILE --data-dir DIR [--print-save]: exit 0 when played, 2 on a bad command
    // line or recording, 1 when the game could not start.
    static int Command(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace app
