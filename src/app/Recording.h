#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace app {

// A played session written down so that it can be played again, frame for frame, to the same save:
// the seed, the wall clock at the start, how the game was launched, the files of the data folder as
// they were, and for every frame its time step, the wall clock and the input the window gave.
//
// The file is text, one item a line:
//   sizzlora-recording 1
//   seed 42
//   start 638412345678901              wall clock at the start: ms since 1 January of year 1
//   launch play 1 3                    words that tell the replayer what the game opened
//   file GameData.json 1234            then exactly that many bytes and a line break
//   f 0.016666668 17                   a frame: its time step (s) and the wall clock (ms after start)
//   down -120.5 33.25                  input of that frame: down / move / up X Y (canvas units),
//   pause / resume / quit              the app pause and the window's quit
//   wheel X Y DX DY                    the mouse wheel turned DX DY steps over X Y
//   keydown left / keyup left          a game key (left, right, up, down)
//   end
using RecordedInput = engine::InputEvent;

struct RecordedFrame {
    float dt = 0;
    std::int64_t wallMs = 0;  // after the start
    std::vector<RecordedInput> inputs;
};

struct RecordedFile {
    std::string name;
    std::string bytes;
};

struct Recording {
    std::uint64_t seed = 0;
    std::int64_t startTime = 0;
    std::vector<std::string> launch;
    std::vector<RecordedFile> files;
    std::vector<RecordedFrame> frames;

    std::string ToText() const;
    static bool Parse(std::string_view text, Recording& out, std::string& error);
    static bool Load(const std::string& path, Recording& out, std::string& error);

    // The files of a data folder worth carrying: regular files at its top, up to a size.
    static std::vector<RecordedFile> Snapshot(const std::string& dataDir);
    // Writes the carried files into a folder; a name that is not a plain file name is refused.
    static bool Restore(const std::vector<RecordedFile>& files, const std::string& dataDir,
                        std::string& error);
    static bool SafeFileName(std::string_view name);
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
};

// Writes a recording while the game runs, so a session that ends badly still leaves what came before.
class RecordingWriter {
public:
    bool Open(const std::string& path, const Recording& header, std::string& error);
    void BeginFrame(float dt, std::int64_t wallMsAfterStart);
    void Add(const RecordedInput& input);
    void Close();
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
    long long frames_ = 0;
};

// Plays a recording on the headless engine: before each frame the wall clock is set, the frame's inputs
// go in where the window would have handed them over, and the frame runs with its recorded step.
class RecordingPlayer : public engine::HeadlessBackend {
public:
    struct Hooks {
        std::function<void(std::int64_t wallMs)> setWallClock;  // absolute ms since year 1
        std::function<void(int frame)> afterFrame;
    };
    RecordingPlayer(const Recording& recording, Hooks hooks);
    void PollEvents() override;
    // Runs every frame, with the engine set to this backend; quits the engine where the session quit.
    // Returns the number of frames played.
    int PlayAll();
    bool StepFrame();  // false when there is no frame left
    bool quitSeen() const { return quitSeen_; }

private:
    const Recording& recording_;
    Hooks hooks_;
    std::size_t next_ = 0;
    const RecordedFrame* current_ = nullptr;
    bool quitSeen_ = false;
};

}  // namespace app
