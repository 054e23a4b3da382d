/*
 * Turns the text of a test script into commands and plays them one after another on the engine,
 * reporting through exit codes. ParseSimScript checks verbs and word counts up front, so a
 * malformed line is found before anything runs; SimRunner::Run then hands each command to Execute
 * and stops at the first nonzero result. Time passes only where a command steps the engine, as
 * wait, waitfor, key, pad and follow-hand do. What depends on the game itself goes through the
 * hooks the runner was built with. The moved wall clock is the one piece of state kept in storage,
 * so that it outlasts a restart.
 */
#include "app/SimScript.h"

#include <unistd.h>

#include <charconv>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/JsonPath.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Time.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/TutorialScript.h"
#include "platform/FloatChars.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"

namespace app {
namespace {

// verb -> (fewest words, most words; -1 = any)
const std::map<std::string, std::pair<int, int>, std::less<>>& Verbs() {
    // A new verb needs an entry here and a branch in Execute. The counts are only the outer
    // limits: expect has no upper one because its text form takes the rest of the line, and
    // Execute checks each form more closely.
    static const std::map<std::string, std::pair<int, int>, std::less<>> v = {
        {"scene", {1, 1}},   {"play", {2, 2}},        {"tap", {1, 1}},     {"wait", {1, 1}},
        {"waitfor", {3, 3}}, {"dump", {1, 2}},        {"expect", {2, -1}}, {"clock", {1, 1}},
        {"restart", {0, 0}}, {"follow-hand", {1, 3}}, {"key", {1, 1}},     {"pad", {1, 1}},
    };
    return v;
}

// The whole word must be a number: for "1.5s" parsing stops at the s, the end pointer does not
// match and the result is false.
bool ToFloat(const std::string& s, double& v) {
    auto r = platform::FloatFromChars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// std::from_chars takes no leading plus and no fraction, so "+3" and "3.5" both fail, as does a
// value too large for int.
bool ToInt(const std::string& s, int& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The words were split at white space, so several spaces in the script come back as one. A start
// past the last word gives an empty string.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

// Compares as numbers when both sides parse as numbers, so "1.0" == "1" holds. Otherwise the sides
// are plain text, where only == and != can hold; an ordering such as < between texts is false, and
// so is an operator not listed here.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    double a, e;
    if (ToFloat(actual, a) && ToFloat(expected, e)) {
        if (op == "==") return a == e;
        if (op == "!=") return a != e;
        if (op == "<") return a < e;
        if (op == "<=") return a <= e;
        if (op == ">") return a > e;
        if (op == ">=") return a >= e;
        return false;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    return false;
}

}  // namespace

// Commands are appended to `out` as they are read, so after a failure it still holds those from
// the lines before the bad one.
bool ParseSimScript(std::string_view text, std::vector<SimCommand>& out, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The comment is cut off before the line is split, so a '#' inside a word counts too: "tap
        // A#B" becomes "tap A".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        SimCommand c;
        c.line = number;
        // Nothing left to read means a blank or comment-only line. It has already been counted,
        // which keeps later line numbers true to the file.
        if (!(words >> c.verb)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        auto it = Verbs().find(c.verb);
        if (it == Verbs().end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + c.verb + "'";
            return false;
        }
        auto [least, most] = it->second;
        int n = static_cast<int>(c.args.size());
        if (n < least || (most >= 0 && n > most)) {
            error = "line " + std::to_string(number) + ": wrong number of words for '" + c.verb + "'";
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

// The two results are independent: the flag can say that the tutorial runs while the target is
// null, and FollowHand then just keeps stepping until a target appears.
bool GameTutorialHand(engine::Node*& target) {
    game::TutorialScript* tutorial = game::TutorialScript::Instance();
    target = tutorial ? tutorial->HandTarget() : nullptr;
    return game::GameManager::Instance()->isInTutorial;
}

bool FollowHand(const TutorialHand& hand, double limit, double pace,
                const std::function<void(engine::Node* target)>& onNewTarget,
                const std::function<void(engine::Node* target)>& press) {
    constexpr double kRetap = 3;
    constexpr double kFrame = SimRunner::kFrame;
    auto& engine = engine::Engine::Get();
    engine::Node* last = nullptr;
    double shownFor = 0, sinceTap = 0;
    bool tapped = false;
    // Each round asks the hand, presses if it is time, checks the limit and only then steps. A
    // limit of 0 therefore still gets one look and, with a pace of 0, one press.
    for (double t = 0;; t += kFrame) {
        engine::Node* target = nullptr;
        if (!hand(target)) return true;
        // Null counts as a target of its own, so a hand that vanishes and returns to the same node
        // starts its pace again.
        if (target != last) {
            last = target;
            shownFor = 0;
            tapped = false;
            if (target && onNewTarget) onNewTarget(target);
        }
        // The first press waits for the pace, later ones for kRetap. Half a frame is taken off so
        // that the frame nearest to the pace is used: a pace of 0.5 s gives a threshold of about
        // 0.492, which frame 29 (0.483) misses and frame 30 (0.5) meets. An inactive target is not
        // pressed, though its time still counts.
        if (target && target->activeInHierarchy() &&
            (tapped ? sinceTap >= kRetap : shownFor >= pace - kFrame / 2)) {
            if (press)
                press(target);
            else
                engine::Input::Tap(target);
            tapped = true;
            sinceTap = 0;
        }
        if (t >= limit) return false;
        engine.Step(kFrame);
        shownFor += kFrame;
        sinceTap += kFrame;
    }
}

int SimRunner::Run(const std::vector<SimCommand>& commands, std::ostream& out, std::ostream& err) {
    for (const auto& c : commands) {
        int rc = Execute(c, out, err);
        if (rc != 0) return rc;
    }
    return 0;
}

namespace {
// A press and its release as the window hands them over.
void Press(engine::Key key) {
    // Both events are applied without a frame between them; the step that follows is up to the
    // caller.
    engine::Input::Apply({engine::InputEvent::Kind::KeyDown, {}, {}, key});
    engine::Input::Apply({engine::InputEvent::Kind::KeyUp, {}, {}, key});
}

// The stored value is the total offset in milliseconds, written as decimal text.
constexpr const char* kClockFile = "SimClockOffset";

// No stored file, text that does not begin with a number, or a number out of range all give 0, an
// unmoved clock.
std::int64_t StoredClockOffset() {
    const std::string text = platform::Storage::Read(kClockFile).value_or("0");
    std::int64_t ms = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), ms);
    return r.ec == std::errc() ? ms : 0;
}
}  // namespace

// The runner's real time is its own stepped time, which `clock` does not move. Each start of the game
// counts as a fresh start of the machine, so that `restart` with `clock` stands for time passing while
// the game is closed.
void SimRunner::RestoreClock() {
    platform::WallClock::SetOffset(StoredClockOffset());
    // Counts the starts within this process. Together with the process id it gives each start its
    // own name, such as "sim-4120-1" and then "sim-4120-2" after a restart.
    static int starts = 0;
    platform::WallClock::SetReal(
        [] { return static_cast<std::int64_t>(engine::Time::realtimeSinceStartup * 1000.0); },
        "sim-" + std::to_string(::getpid()) + "-" + std::to_string(++starts));
}

// Kept in the data directory, so a later run on the same data sees the same moved clock.
void SimRunner::MoveClock(std::int64_t ms) {
    // Moves add up, starting from the stored value: +60 s and then -15 s leave 60000 and then
    // 45000.
    const std::int64_t offset = StoredClockOffset() + ms;
    platform::Storage::Write(kClockFile, std::to_string(offset));
    platform::WallClock::SetOffset(offset);
}

// Expects a command that passed ParseSimScript, since the first words are read without checking
// that they exist. A result of 2 means the script cannot be carried out as written, 1 that the
// game did not do what was asked of it.
int SimRunner::Execute(const SimCommand& c, std::ostream& out, std::ostream& err) {
    // Hands back the code it was given, so that a branch can report and leave in one statement.
    auto fail = [&](int code, const std::string& msg) {
        err << "sizzlora-sim: line " << c.line << ": " << msg << "\n";
        return code;
    };
    auto& engine = engine::Engine::Get();
    const auto& a = c.args;

    if (c.verb == "scene") {
        if (!engine::SceneManager::IsRegistered(a[0])) return fail(2, "no scene named '" + a[0] + "'");
        engine::SceneManager::LoadScene(a[0]);
        return 0;
    }
    if (c.verb == "play") {
        int r, l;
        if (!ToInt(a[0], r) || !ToInt(a[1], l)) return fail(2, "play takes two whole numbers");
        std::string msg;
        // The message stays empty when there is no hook, or when the hook gives no reason; the
        // general text stands in for it.
        if (!hooks_.play || !hooks_.play(r, l, msg)) return fail(2, msg.empty() ? "cannot play" : msg);
        return 0;
    }
    if (c.verb == "clock") {
        double s;
        // The plus is taken off before parsing, while a minus stays part of the number: "+90"
        // moves the clock by 90000 ms and "-1.5" by -1500. Fractions of a millisecond are dropped.
        const std::string amount = !a[0].empty() && a[0][0] == '+' ? a[0].substr(1) : a[0];
        if (!ToFloat(amount, s)) return fail(2, "clock takes +SECONDS or -SECONDS");
        MoveClock(static_cast<std::int64_t>(s * 1000));
        return 0;
    }
    if (c.verb == "restart") {
        std::string msg;
        if (!hooks_.restart || !hooks_.restart(msg)) return fail(2, msg.empty() ? "cannot restart" : msg);
        return 0;
    }
    if (c.verb == "wait") {
        double s;
        if (!ToFloat(a[0], s) || s < 0) return fail(2, "wait takes seconds");
        engine.StepFor(static_cast<float>(s), kFrame);
        return 0;
    }
    if (c.verb == "tap") {
        // A missing or inactive node is an error in the script, but a tap that nothing takes is a
        // failed expectation. No frame is stepped here, so a script needs a wait or waitfor after
        // it for the game to run on.
        engine::Node* n = engine::FindNodeByPath(a[0]);
        if (!n) return fail(2, "no node at '" + a[0] + "'");
        if (!n->activeInHierarchy()) return fail(2, "node '" + a[0] + "' is not active");
        if (!engine::Input::Tap(n)) return fail(1, "nothing took the tap on '" + a[0] + "'");
        return 0;
    }
    if (c.verb == "key" || c.verb == "pad") {
        std::optional<engine::Key> key;
        if (c.verb == "key") {
            key = engine::KeyNamed(a[0]);
            if (!key) return fail(2, "key takes a key's name (left, confirm, takeback, next, 1, ...)");
        } else {
            // A button is resolved in two steps, name to button and button to game key, so that a
            // misspelt name and a real button the game does not use get different messages.
            const auto button = engine::PadButtonNamed(a[0]);
            if (!button) return fail(2, "pad takes a button's name (a, b, x, leftshoulder, dpup, ...)");
            key = engine::KeyForPad(*button);
            if (!key) return fail(2, "the game reads no pad button '" + a[0] + "'");
        }
        Press(*key);
        engine.Step(kFrame);
        return 0;
    }
    if (c.verb == "follow-hand") {
        double limit, pace = 0;
        if (!ToFloat(a[0], limit)) return fail(2, "follow-hand takes seconds");
        if (a.size() == 2 && (!ToFloat(a[1], pace) || pace < 0))
            return fail(2, "follow-hand takes a pace in seconds");
        if (a.size() == 3 && a[2] != "key" && a[2] != "pad") return fail(2, "follow-hand presses key or pad");
        if (!hooks_.tutorialHand) return fail(2, "this runner has no tutorial");
        // Left empty, this makes FollowHand tap the target itself. When set, it ignores the node
        // it is given, because a key press goes wherever the focus is.
        std::function<void(engine::Node*)> press;
        if (a.size() == 3) {
            const engine::Key confirm =
                a[2] == "key" ? engine::Key::Confirm : *engine::KeyForPad(engine::PadButton::A);
            press = [confirm](engine::Node*) { Press(confirm); };
        }
        if (!FollowHand(hooks_.tutorialHand, limit, pace, {}, press))
            return fail(1, "the tutorial still runs after " + a[0] + " s");
        return 0;
    }
    if (c.verb == "waitfor") {
        bool wantActive = a[0] == "active";
        if (!wantActive && a[0] != "inactive") return fail(2, "waitfor takes active or inactive");
        double limit;
        if (!ToFloat(a[2], limit)) return fail(2, "waitfor takes seconds");
        // The path is looked up again each frame, as the node may be created or destroyed
        // meanwhile; a missing node counts as inactive. The state is tested before the limit: with
        // 0.05 s it is tested at 0, 1, 2 and 3 frames, and then the command fails.
        for (double t = 0;; t += kFrame) {
            engine::Node* n = engine::FindNodeByPath(a[1]);
            bool active = n && n->activeInHierarchy();
            if (active == wantActive) return 0;
            if (t >= limit)
                return fail(1, "'" + a[1] + "' did not become " + a[0] + " within " + a[2] + " s");
            engine.Step(kFrame);
        }
    }
    if (c.verb == "dump") {
        if (a[0] == "save") {
            // Without a save hook the output is the JSON word null, so a reader still gets one
            // value on the line.
            out << (hooks_.saveJson ? hooks_.saveJson() : std::string("null")) << "\n";
        } else if (a[0] == "scene") {
            out << engine::DumpScenesJson() << "\n";
        } else if (a[0] == "node" && a.size() == 2) {
            engine::Node* n = engine::FindNodeByPath(a[1]);
            if (!n) return fail(2, "no node at '" + a[1] + "'");
            out << engine::DumpNodeJson(n, true) << "\n";
        } else {
            return fail(2, "dump takes save, scene or node PATH");
        }
        return 0;
    }
    if (c.verb == "expect") {
        // The quit and focus forms have two words and the others at least three, which the single
        // minimum in Verbs() cannot express.
        const bool quit = a[0] == "quit" && a.size() == 2;
        if (a.size() < 3 && !quit && a[0] != "focus") return fail(2, "wrong number of words for 'expect'");
        if (a[0] == "save" && a.size() == 4) {
            std::string json = hooks_.saveJson ? hooks_.saveJson() : "";
            auto v = JsonLookup(json, a[1]);
            // A path absent from the save fails the expectation instead of counting as a script
            // error, since the save's content depends on how the game went.
            if (!v) return fail(1, "the save has no '" + a[1] + "'");
            if (!Compare(*v, a[2], a[3]))
                return fail(1, "expected " + a[1] + " " + a[2] + " " + a[3] + ", found " + *v);
            return 0;
        }
        if (a[0] == "text") {
            engine::Node* n = engine::FindNodeByPath(a[1]);
            if (!n) return fail(2, "no node at '" + a[1] + "'");
            auto* t = n->GetComponent<engine::Text>();
            std::string want = Join(a, 2);
            if (!t) return fail(1, "'" + a[1] + "' has no text");
            if (t->text != want) return fail(1, "expected text '" + want + "', found '" + t->text + "'");
            return 0;
        }
        if (quit) {
            if (engine.quitRequested() != (a[1] == "true")) return fail(1, "expected quit " + a[1]);
            return 0;
        }
        if (a[0] == "active" && a.size() == 3) {
            engine::Node* n = engine::FindNodeByPath(a[1]);
            // A missing node counts as not active, so "active PATH false" also holds for a node
            // that does not exist. The text and picture forms report a missing node as a script
            // error.
            bool active = n && n->activeInHierarchy();
            if (active != (a[2] == "true")) return fail(1, "expected '" + a[1] + "' active " + a[2]);
            return 0;
        }
        if (a[0] == "focus" && a.size() == 2) {
            auto* navigator = engine::FindObjectOfType<engine::FocusNavigator>();
            engine::Node* n = navigator ? navigator->focused() : nullptr;
            // The focus is compared as text with the node's own full path, and "none" stands both
            // for no navigator and for a navigator with nothing focused.
            const std::string at = n ? n->Path() : "none";
            if (at != a[1]) return fail(1, "expected the focus on '" + a[1] + "', found '" + at + "'");
            return 0;
        }
        if (a[0] == "picture" && a.size() == 3) {
            engine::Node* n = engine::FindNodeByPath(a[1]);
            if (!n) return fail(2, "no node at '" + a[1] + "'");
            auto* image = n->GetComponent<engine::Image>();
            if (!image) return fail(1, "'" + a[1] + "' has no picture");
            // The word none stands for an empty sprite name, which a script could not write as a
            // word.
            if (image->sprite.name != (a[2] == "none" ? "" : a[2]))
                return fail(1, "expected picture '" + a[2] + "', found '" + image->sprite.name + "'");
            return 0;
        }
        // Reached by an unknown first word and also by a known one with a word count its form does
        // not take, such as save with three words.
        return fail(
            2,
            "expect takes save PATH OP VALUE, text PATH VALUE, active PATH true|false, picture PATH NAME, "
            "focus PATH|none or quit true|false");
    }
    return fail(2, "unknown command '" + c.verb + "'");
}

}  // namespace app
