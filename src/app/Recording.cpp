/*
 * Turns a played session into text and back, and feeds a recorded session to the engine again.
 * Header, FrameLine and InputLine define the text, shared by Recording::ToText and by
 * RecordingWriter, which appends it live between Open and Close. Parse reads the same text back,
 * so a change to what those helpers write needs a matching change there. RecordingPlayer walks the
 * frames with next_; current_ is set just for the length of one engine step, and that is when
 * PollEvents hands over the frame's inputs.
 */
#include "app/Recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/Log.h"

namespace app {
namespace {

// Header writes this as the first line and Parse demands the same words, so changing it makes
// every recording already on disk unreadable.
constexpr std::string_view kMagic = "sizzlora-recording 1";

// Nine significant digits bring a float back exactly.
std::string Float(float v) {
    // The longest finite result has sign, nine digits, point and exponent, as in -1.23456789e-38,
    // which fits easily. The step 1/60 comes out as 0.0166666675.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// These words are half of a pair with ParseInput: a new kind needs its word in both, since the "?"
// fallback is a line that Parse rejects.
const char* KindWord(RecordedInput::Kind k) {
    switch (k) {
        case RecordedInput::Kind::PointerDown:
            return "down";
        case RecordedInput::Kind::PointerMove:
            return "move";
        case RecordedInput::Kind::PointerUp:
            return "up";
        case RecordedInput::Kind::Pause:
            return "pause";
        case RecordedInput::Kind::Resume:
            return "resume";
        case RecordedInput::Kind::Quit:
            return "quit";
        case RecordedInput::Kind::Wheel:
            return "wheel";
        case RecordedInput::Kind::KeyDown:
            return "keydown";
        case RecordedInput::Kind::KeyUp:
            return "keyup";
    }
    return "?";
}

// Lines are built by appending: it is what they are, and it keeps a compiler's false alarm quiet.
std::string InputLine(const RecordedInput& in) {
    std::string line = KindWord(in.kind);
    if (in.kind == RecordedInput::Kind::PointerDown || in.kind == RecordedInput::Kind::PointerMove ||
        in.kind == RecordedInput::Kind::PointerUp) {
        line += ' ';
        line += Float(in.point.x);
        line += ' ';
        line += Float(in.point.y);
    }
    if (in.kind == RecordedInput::Kind::Wheel) {
        // Position first, then steps: ParseInput reads the four numbers back by place.
        for (float v : {in.point.x, in.point.y, in.steps.x, in.steps.y}) {
            line += ' ';
            line += Float(v);
        }
    }
    if (in.kind == RecordedInput::Kind::KeyDown || in.kind == RecordedInput::Kind::KeyUp) {
        line += ' ';
        line += engine::KeyName(in.key);
    }
    line += '\n';
    return line;
}

std::string FrameLine(float dt, std::int64_t wallMs) {
    std::string line = "f ";
    line += Float(dt);
    line += ' ';
    line += std::to_string(wallMs);
    line += '\n';
    return line;
}

// Splits at runs of blanks and never yields an empty word. Carriage return counts as a blank, so
// "f 0.5 17\r" from a file with Windows line ends still gives f, 0.5 and 17.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word must be a number: "1.5x" stops at the x and fails. An empty string needs its
    // own test, because there the end pointer also rests on the terminator.
    return end && *end == '\0' && !s.empty();
}

// Strict like ToFloat: trailing characters, a leading plus and values that overflow T all fail,
// and so does a minus sign when T is unsigned.
template <class T>
bool ToInt(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Needs at least one word, which Parse ensures by skipping blank lines. On false, `in` may already
// be partly filled, so the caller has to discard it.
bool ParseInput(const std::vector<std::string>& w, RecordedInput& in) {
    const std::string& k = w[0];
    if (k == "pause" || k == "resume" || k == "quit") {
        in.kind = k == "pause"    ? RecordedInput::Kind::Pause
                  : k == "resume" ? RecordedInput::Kind::Resume
                                  : RecordedInput::Kind::Quit;
        return w.size() == 1;
    }
    if (k == "wheel") {
        in.kind = RecordedInput::Kind::Wheel;
        return w.size() == 5 && ToFloat(w[1], in.point.x) && ToFloat(w[2], in.point.y) &&
               ToFloat(w[3], in.steps.x) && ToFloat(w[4], in.steps.y);
    }
    if (k == "keydown" || k == "keyup") {
        in.kind = k == "keydown" ? RecordedInput::Kind::KeyDown : RecordedInput::Kind::KeyUp;
        if (w.size() != 2) return false;
        const auto key = engine::KeyNamed(w[1]);
        if (key) in.key = *key;
        return key.has_value();
    }
    // Unknown words must be turned away here, because the choice below treats whatever is left as
    // "up".
    if (k != "down" && k != "move" && k != "up") return false;
    in.kind = k == "down"   ? RecordedInput::Kind::PointerDown
              : k == "move" ? RecordedInput::Kind::PointerMove
                            : RecordedInput::Kind::PointerUp;
    return w.size() == 3 && ToFloat(w[1], in.point.x) && ToFloat(w[2], in.point.y);
}

std::string Header(const Recording& r) {
    std::string text(kMagic);
    text += "\nseed ";
    text += std::to_string(r.seed);
    text += "\nstart ";
    text += std::to_string(r.startTime);
    text += "\nlaunch";
    for (auto& w : r.launch) {
        text += ' ';
        text += w;
    }
    text += '\n';
    for (auto& f : r.files) {
        text += "file ";
        text += f.name;
        text += ' ';
        // The byte count lets the contents hold anything, even lines that look like recording
        // items: Parse copies that many bytes without reading them as lines. The line break after
        // them is not counted.
        text += std::to_string(f.bytes.size());
        text += '\n';
        text += f.bytes;
        text += '\n';
    }
    return text;
}

}  // namespace

// --- the text ---

std::string Recording::ToText() const {
    std::string text = Header(*this);
    for (auto& f : frames) {
        text += FrameLine(f.dt, f.wallMs);
        for (auto& in : f.inputs) text += InputLine(in);
    }
    return text + "end\n";
}

// Apart from the first line, items are taken in the order they come: a repeated seed, start or
// launch replaces the earlier one, while files and frames add up. On failure `out` keeps what was
// read up to the bad line, so use it only when this returns true.
bool Recording::Parse(std::string_view text, Recording& out, std::string& error) {
    out = Recording{};
    std::size_t pos = 0;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        // A last line without a line break still counts; pos then lands past the end and the next
        // call returns false.
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        return true;
    };
    std::string_view line;
    // Comparing words rather than text lets a carriage return or extra blanks on the first line
    // pass.
    if (!nextLine(line) || Words(line) != Words(kMagic)) return fail("not a Sizzlora recording");
    bool ended = false;
    while (!ended && nextLine(line)) {
        const auto w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "seed") {
            if (w.size() != 2 || !ToInt(w[1], out.seed)) return fail("bad seed");
        } else if (w[0] == "start") {
            if (w.size() != 2 || !ToInt(w[1], out.startTime)) return fail("bad start time");
        } else if (w[0] == "launch") {
            out.launch.assign(w.begin() + 1, w.end());
        } else if (w[0] == "file") {
            std::size_t size = 0;
            if (w.size() != 3 || !SafeFileName(w[1]) || !ToInt(w[2], size)) return fail("bad file entry");
            // The cap is tested first, which also keeps pos + size from overflowing on a huge
            // number.
            if (size > kMaxFileBytes || pos + size > text.size())
                return fail("file " + w[1] + " is cut short");
            out.files.push_back({w[1], std::string(text.substr(pos, size))});
            pos += size;
            if (pos < text.size() && text[pos] == '\n') ++pos;
            for (char c : out.files.back().bytes) lineNo += c == '\n';
        } else if (w[0] == "f") {
            RecordedFrame f;
            // Written as !(dt >= 0) so that NaN is refused along with negative steps; dt < 0 would
            // let NaN through.
            if (w.size() != 3 || !ToFloat(w[1], f.dt) || !ToInt(w[2], f.wallMs) || !(f.dt >= 0))
                return fail("bad frame");
            out.frames.push_back(std::move(f));
        } else if (w[0] == "end") {
            ended = true;
        } else {
            RecordedInput in;
            if (!ParseInput(w, in)) return fail("unknown line \"" + std::string(line) + "\"");
            if (out.frames.empty()) return fail("input before the first frame");
            // An input line carries no frame number: it belongs to the latest "f" line above it.
            out.frames.back().inputs.push_back(in);
        }
    }
    // A session that ended badly has no "end": what came before still plays.
    if (!ended) platform::Log::Warning("Recording: no end line; the session was cut short");
    return true;
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    // Binary, so that no line end is translated and the byte counts of the "file" entries still
    // fit.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// --- the data folder ---

bool Recording::SafeFileName(std::string_view name) {
    // Separators and the dot names would lead Restore away from a file directly in its folder. A
    // space or line break would split the "file name size" line, which Parse accepts with exactly
    // three words.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find(' ') == std::string_view::npos && name.find('\n') == std::string_view::npos;
}

std::vector<RecordedFile> Recording::Snapshot(const std::string& dataDir) {
    std::vector<RecordedFile> out;
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    // With the error code passed in, a folder that cannot be opened gives an empty snapshot
    // instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(dataDir, ec))
        if (entry.is_regular_file(ec) && entry.file_size(ec) <= kMaxFileBytes) paths.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same folder the same recording text each
    // time.
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths) {
        const std::string name = p.filename().string();
        if (!SafeFileName(name)) continue;
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        out.push_back({name, ss.str()});
    }
    return out;
}

// Overwrites files of the same name and leaves others in the folder alone. It stops at the first
// failure, with the files before it already written.
bool Recording::Restore(const std::vector<RecordedFile>& files, const std::string& dataDir,
                        std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    for (auto& f : files) {
        if (!SafeFileName(f.name)) {
            error = "refused file name \"" + f.name + "\"";
            return false;
        }
        std::ofstream out(std::filesystem::path(dataDir) / f.name, std::ios::binary | std::ios::trunc);
        out << f.bytes;
        if (!out) {
            error = "cannot write " + f.name + " into " + dataDir;
            return false;
        }
    }
    return true;
}

// --- writing while playing ---

bool RecordingWriter::Open(const std::string& path, const Recording& header, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    // Only the seed, start, launch words and files of `header` are written; frames it may hold are
    // ignored. The flush puts the start on disk before the first frame runs.
    out_ << Header(header);
    out_.flush();
    return true;
}

// Call this before Add for the same frame: Parse attaches inputs to the frame line above them and
// refuses one that comes before the first frame.
void RecordingWriter::BeginFrame(float dt, std::int64_t wallMsAfterStart) {
    if (!out_.is_open()) return;
    out_ << FrameLine(dt, wallMsAfterStart);
    if (++frames_ % 60 == 0) out_.flush();  // about once a second
}

void RecordingWriter::Add(const RecordedInput& input) {
    if (!out_.is_open()) return;
    out_ << InputLine(input);
    // Moves can come in great numbers, so they wait for the next flush; any other input is written
    // out at once, together with the frames and moves buffered before it.
    if (input.kind != RecordedInput::Kind::PointerMove) out_.flush();
}

void RecordingWriter::Close() {
    if (!out_.is_open()) return;
    // This line tells Parse that the session ended properly; without it Parse still succeeds but
    // logs a warning.
    out_ << "end\n";
    out_.close();
}

// --- playing back ---

RecordingPlayer::RecordingPlayer(const Recording& recording, Hooks hooks)
    : recording_(recording), hooks_(std::move(hooks)) {}

void RecordingPlayer::PollEvents() {
    // Outside StepFrame there is no current frame, so a poll then delivers nothing.
    if (!current_) return;
    for (auto& in : current_->inputs) {
        if (in.kind == RecordedInput::Kind::Quit) quitSeen_ = true;
        engine::Input::Apply(in);
    }
}

bool RecordingPlayer::StepFrame() {
    if (next_ >= recording_.frames.size() || quitSeen_) return false;
    // Points into the recording that the player holds by reference, so the recording must outlive
    // the player and its frames must not change during the step.
    current_ = &recording_.frames[next_];
    // Frames store time since the start, the hook wants absolute time: start 1000 and wallMs 17
    // give 1017. It is set before the step so that the frame's code already sees it.
    if (hooks_.setWallClock) hooks_.setWallClock(recording_.startTime + current_->wallMs);
    engine::Engine::Get().Step(current_->dt);
    current_ = nullptr;
    if (hooks_.afterFrame) hooks_.afterFrame(static_cast<int>(next_));
    ++next_;
    // Comes after the step and its hook, so the frame holding the quit runs in full and counts: a
    // quit in the third of ten frames makes PlayAll return 3.
    if (quitSeen_) engine::Engine::Get().Quit();
    return true;
}

// Installs this player as the backend, without which the engine would not poll it; code that calls
// StepFrame directly has to do that itself. A second call plays nothing, as next_ is never
// rewound.
int RecordingPlayer::PlayAll() {
    engine::Engine::Get().SetBackend(this);
    int n = 0;
    while (StepFrame()) ++n;
    return n;
}

}  // namespace app
