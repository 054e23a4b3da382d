#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Recording.h"

namespace app {

// The frames of the window game, optionally written down as a recording that Replay plays back to
// the same save. While recording, the game's wall clock stands still within each frame at the
// reading the recording keeps, so that a replay reads the very same times.
class GameSession {
public:
    using WallSource = std::function<std::int64_t()>;  // ms since 1 January of year 1, local time
    explicit GameSession(WallSource wall = SystemWall);

    // Before start-up: writes the header with the data folder as it is now. False with a message.
    bool StartRecording(const std::string& path, std::uint64_t seed, const std::vector<std::string>& launch,
                        const std::string& dataDir, std::string& error);
    // An input the window hands to the engine during the frame.
    void Record(const RecordedInput& input);
    // One frame: the clock, the recording, the engine's step, then what the launch does after a frame
    // and the quit when the window asked for it.
    void Frame(float dt);
    void Finish();
    bool recording() const { return writer_.isOpen(); }

    static std::int64_t SystemWall();

private:
    WallSource wall_;
    RecordingWriter writer_;
    std::int64_t start_ = 0;
};

}  // namespace app
