#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// One command of a runner script: a verb and its words, with the line it came from.
struct SimCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Parses a script: one command a line, '#' starts a comment, blank lines are skipped.
// Fails on an unknown verb or a wrong number of words, naming the line.
bool ParseSimScript(std::string_view text, std::vector<SimCommand>& out, std::string& error);

// Runs parsed commands on the headless engine.
//   scene NAME                      load a registered scene
//   clock +SECONDS                  moves the wall clock (kept for later runs on the same data dir)
//   restart                         quits the game and starts it again on the same data dir
//   play RESTAURANT LEVEL           set the run state and load the restaurant as the map would
//   tap NODE-PATH                   a tap through the hit test at the node's centre
//   wait SECONDS                    advance at 60 frames a second
//   waitfor active|inactive NODE-PATH SECONDS   advance until the node is (in)active, or fail
//   dump save | dump scene | dump node NODE-PATH    JSON on the output stream, one line each
//   expect save DOTTED.PATH OP VALUE   OP is == != < <= > >= (numbers) or == != (texts)
//   expect text NODE-PATH VALUE...     the node's Text equals the rest of the line
//   expect active NODE-PATH true|false
//   expect picture NODE-PATH NAME      the node's picture is NAME ("shape:decor1Bg1"; none: no picture)
//   expect quit true|false             whether the game asked to quit
//   key back                        a press of Back (Esc), then one frame
//   follow-hand SECONDS [PACE [key|pad]]  taps whatever the tutorial's hand points at, PACE seconds (0
//                                   by default) after it moved there, again when it has not moved for
//                                   3 s, until the tutorial ends, or fails at the limit; with key or
//                                   pad it presses Enter or the pad's A instead, which reaches the
//                                   target only where the focus followed the hand
//   expect focus NODE-PATH|none     what the keys' focus is on in the active scene
// Returns 0, 1 when an expectation failed, 2 on a script error (unknown scene, missing node).
// Whether the tutorial runs, and the node its hand asks the player to tap (null for none yet).
using TutorialHand = std::function<bool(engine::Node*& target)>;

// The game's own: the restaurant scene's tutorial and the run state's flag.
bool GameTutorialHand(engine::Node*& target);

// Plays a tutorial as a player who follows its hand: each new target is tapped `pace` seconds after
// the hand moved there, and again every 3 s while the hand stays (a stove still cooking). `onNewTarget`
// runs when the hand moves (a test taps something wrong from there). Steps the engine a frame at a
// time; true once the tutorial has ended, false when it still runs after `limit` seconds.
// `press` replaces the tap at the target (a key press through the input path, say).
bool FollowHand(const TutorialHand& hand, double limit, double pace,
                const std::function<void(engine::Node* target)>& onNewTarget = {},
                const std::function<void(engine::Node* target)>& press = {});

class SimRunner {
public:
    struct Hooks {
        // Sets the run state and loads the restaurant's scene; false with a message on bad numbers.
        std::function<bool(int restaurant, int level, std::string& error)> play;
        // The save as it is on disk now.
        std::function<std::string()> saveJson;
        // Quits the game and starts it again on the same data dir; false with a message.
        std::function<bool(std::string& error)> restart;
        TutorialHand tutorialHand;
    };
    explicit SimRunner(Hooks hooks) : hooks_(std::move(hooks)) {}
    int Run(const std::vector<SimCommand>& commands, std::ostream& out, std::ostream& err);
    static constexpr float kFrame = 1.0f / 60.0f;
    // The wall clock as the scripts on this data dir moved it; call after the storage is up.
    static void RestoreClock();
    static void MoveClock(std::int64_t ms);

private:
    int Execute(const SimCommand& c, std::ostream& out, std::ostream& err);
    Hooks hooks_;
};

}  // namespace app
