/*
 * Checks that a played session can be written as text, read back and replayed to the same result.
 * The first tests cover the text form, the files a recording carries and the command line. The
 * last one drives a scene with SDL events while an input observer feeds a RecordingWriter, then
 * resets the engine and runs the same scene from the file with a RecordingPlayer as its backend.
 * In both runs a Tally component writes its state to save.txt under g_saveDir, so that global must
 * name the run's folder before the scene runs. Comparing the two saves as bytes shows a difference
 * in clocks, random numbers or input.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlFixture.h"
#include "app/CommandLine.h"
#include "app/Recording.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"

namespace {

using app::RecordedInput;
using app::Recording;

// Opened in binary so that bytes come back unchanged. A file that can't be opened reads as an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Recording, TextRoundTripsExactly) {
    Recording r;
    // The largest 64-bit unsigned value, which would not survive a trip through a signed integer
    // or a double.
    r.seed = 18446744073709551615ull;
    r.startTime = 638412345678901;
    r.launch = {"play", "1", "3"};
    // The contents hold lines that look like the recording's own, "end" and "f 1 2", so the parser
    // has to take file bytes by their count and not by line. The second file checks a length of
    // zero.
    r.files = {{"GameData.json", "{\"a\":1}\nend\nf 1 2\n"}, {"empty", ""}};
    r.frames.push_back({0, 0, {}});
    // 1/60 has no exact decimal form, so the text must carry enough digits to give back the same
    // float.
    r.frames.push_back({1.0f / 60,
                        17,
                        {{RecordedInput::Kind::PointerDown, {-120.5f, 33.333333f}},
                         {RecordedInput::Kind::PointerMove, {1e-7f, -539.99f}},
                         {RecordedInput::Kind::PointerUp, {3, 4}}}});
    // An input is given as kind, point, steps and key in that order; empty braces leave a field at
    // its default, as the key inputs do for point and steps.
    r.frames.push_back({0.1f,
                        117,
                        {{RecordedInput::Kind::Pause, {}},
                         {RecordedInput::Kind::Resume, {}},
                         {RecordedInput::Kind::Wheel, {-400, 12.5f}, {0, -2}},
                         {RecordedInput::Kind::KeyDown, {}, {}, engine::Key::Right},
                         {RecordedInput::Kind::KeyUp, {}, {}, engine::Key::Down},
                         {RecordedInput::Kind::Quit, {}}}});
    // The keys of focus and the level's points, written by their words next to the older ones.
    r.frames.push_back({0.1f,
                        217,
                        {{RecordedInput::Kind::KeyDown, {}, {}, engine::Key::Confirm},
                         {RecordedInput::Kind::KeyUp, {}, {}, engine::Key::Digit9},
                         {RecordedInput::Kind::KeyDown, {}, {}, engine::Key::Back}}});
    EXPECT_NE(r.ToText().find("keydown confirm\nkeyup 9\nkeydown back\n"), std::string::npos);
    Recording back;
    std::string error;
    ASSERT_TRUE(Recording::Parse(r.ToText(), back, error)) << error;
    // Equal text covers the whole recording at once, but a field lost by both the writer and the
    // parser would slip through. The checks below look at single values for that reason.
    EXPECT_EQ(back.ToText(), r.ToText());
    EXPECT_EQ(back.seed, r.seed);
    // ASSERT, because the next line indexes into the list.
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[0].bytes, r.files[0].bytes);
    ASSERT_EQ(back.frames.size(), 4u);
    EXPECT_EQ(back.frames[1].dt, 1.0f / 60);  // bit for bit
    EXPECT_EQ(back.frames[1].inputs[0].point.y, 33.333333f);
    EXPECT_EQ(back.frames[2].inputs[2].steps.y, -2);
    EXPECT_EQ(back.frames[2].inputs[3].key, engine::Key::Right);
    EXPECT_EQ(back.frames[2].inputs[4].key, engine::Key::Down);
    EXPECT_EQ(back.frames[2].inputs[5].kind, RecordedInput::Kind::Quit);
    EXPECT_EQ(back.frames[3].inputs[1].key, engine::Key::Digit9);
}

TEST(Recording, RefusesWhatIsNotARecording) {
    // A valid opening without a frame, so a case that needs one adds its own "f" line.
    const std::string head = "sizzlora-recording 1\nseed 1\nstart 2\nlaunch\n";
    // The error must contain the words in why; the rest of its text is free.
    struct Case {
        std::string text;
        const char* why;
    };
    // The cases cover a wrong opening, bad values and lines in the wrong place. A known word with
    // too few numbers, such as "down 1", is refused just like an unknown one. The last entry
    // claims 100 bytes when 4 follow.
    const Case cases[] = {
        {"", "not a Sizzlora recording"},
        {"something else\n", "not a Sizzlora recording"},
        {head + "seed x\n", "bad seed"},
        {head + "down 1 2\n", "input before the first frame"},
        {head + "f 0.1\n", "bad frame"},
        {head + "f -1 0\n", "bad frame"},
        {head + "f 0.1 0\ndown 1\n", "unknown line"},
        {head + "f 0.1 0\njump 1 2\n", "unknown line"},
        {head + "f 0.1 0\nwheel 1 2 3\n", "unknown line"},
        {head + "f 0.1 0\nkeydown space\n", "unknown line"},
        {head + "file ../evil 3\nabc\n", "bad file entry"},
        {head + "file save 100\nabc\n", "cut short"},
    };
    for (const auto& c : cases) {
        // A fresh recording and error for each case, so no message is left over from the one
        // before.
        Recording r;
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, r, error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A session cut short (no "end") still plays what it has.
    Recording r;
    std::string error;
    // The cut is reported through the log here, since Parse succeeds and returns both frames.
    platform::LogCapture log;
    ASSERT_TRUE(Recording::Parse(head + "f 0.1 0\nf 0.2 100\n", r, error)) << error;
    EXPECT_EQ(r.frames.size(), 2u);
    EXPECT_TRUE(log.Contains("cut short"));
}

TEST(Recording, CarriesOnlyPlainFilesOfTheDataFolder) {
    const testutil::TempDir scratch("recording");
    const std::string dir = scratch.path();
    std::filesystem::create_directories(dir + "/sub");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // snapshot.
    std::ofstream(dir + "/GameData.json") << "{}";
    std::ofstream(dir + "/sub/inner") << "x";
    const auto files = Recording::Snapshot(dir);
    // The folder "sub" and the file inside it are left out.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "GameData.json");
    std::string error;
    // From the replay folder this name would lead to dir/outside, the path checked on the next
    // line.
    EXPECT_FALSE(Recording::Restore({{"../outside", "x"}}, dir + "/replay", error));
    EXPECT_FALSE(std::filesystem::exists(dir + "/outside"));
    // Nothing in the test makes the replay folder, so Restore has to.
    EXPECT_TRUE(Recording::Restore(files, dir + "/replay", error)) << error;
    EXPECT_EQ(ReadFile(dir + "/replay/GameData.json"), "{}");
}

TEST(CommandLine, ReadsTheGamesOptions) {
    app::CommandLine cl;
    std::string error;
    ASSERT_TRUE(
        app::CommandLine::Parse({"--data-dir", "/tmp/x", "--seed", "42", "--fullscreen", "--screenshot",
                                 "a.png", "--after", "3.5", "--record", "r.txt", "--size", "1600x900"},
                                cl, error))
        << error;
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_TRUE(cl.fullscreen);
    EXPECT_EQ(cl.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(cl.after, 3.5);
    EXPECT_EQ(cl.record, "r.txt");
    EXPECT_EQ(cl.width, 1600);
    // Of two opposing options the later one wins.
    ASSERT_TRUE(app::CommandLine::Parse({"--fullscreen", "--windowed"}, cl, error));
    EXPECT_FALSE(cl.fullscreen);
    ASSERT_TRUE(app::CommandLine::Parse({"--help"}, cl, error));
    EXPECT_TRUE(cl.help);

    // Each list must fail by itself: a missing value, a negative or half-numeric seed, --after
    // without --screenshot, a size too small or not a size, an unknown option, and a bare word.
    // "--after" is accepted above, where a screenshot goes with it.
    const std::vector<std::vector<std::string>> bad = {{"--seed"},
                                                       {"--seed", "-3"},
                                                       {"--seed", "12abc"},
                                                       {"--after", "2"},
                                                       {"--screenshot", "a.png", "--after", "x"},
                                                       {"--size", "10x10"},
                                                       {"--size", "big"},
                                                       {"--data-dir"},
                                                       {"--bogus"},
                                                       {"play"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(app::CommandLine::Parse(args, cl, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// --- a scripted session, recorded in the window and played back headless ---

std::string g_saveDir;

// Writes a "save" on every tap, pause and quit from what the game knows then: its clocks, the
// random numbers and how many frames it saw.
class Tally : public engine::Component {
public:
    // A skipped frame changes the count, and a different step changes the sum, so both show up in
    // the next tap's line.
    void Update() override {
        ++frames;
        timeSum += engine::Time::deltaTime;
    }
    void Tapped() {
        // Draws one random number per tap, so a lost or extra tap also shifts the numbers of the
        // taps after it. Operands of << are evaluated left to right since C++17, which fixes the
        // order of the line.
        log << "tap " << ++taps << " r" << engine::Random::Range(0, 1000000) << " t" << engine::Time::time
            << " f" << frames << " s" << timeSum << "\n";
        Save();
    }
    void OnApplicationPause(bool p) override {
        log << (p ? "pause" : "resume") << " t" << engine::Time::time << "\n";
        Save();
    }
    void OnApplicationQuit() override {
        log << "quit f" << frames << "\n";
        Save();
    }
    // Rewrites the whole file each time: the text of start.txt, then the full log so far. A replay
    // that lacks the restored start.txt therefore differs from its first byte.
    void Save() {
        std::ofstream(g_saveDir + "/save.txt", std::ios::trunc)
            << ReadFile(g_saveDir + "/start.txt") << log.str();
    }
    std::ostringstream log;
    int taps = 0, frames = 0;
    double timeSum = 0;
};

// Registered for both runs, so live and replay build the same nodes. The listener holds a bare
// pointer to the Tally, which is good as long as both nodes live in the same scene.
void BuildTallyScene(engine::Scene& scene) {
    engine::Node* button = scene.root()->CreateChild("button");
    button->localPosition = {200, 100, 0};
    button->size = {300, 200};
    button->AddComponent<engine::Image>();
    auto* tally = scene.root()->CreateChild("tally")->AddComponent<Tally>();
    button->AddComponent<engine::Button>()->onClick.AddListener([tally] { tally->Tapped(); });
}

class RecordedSessionTest : public SdlFixture {};

TEST_F(RecordedSessionTest, ReplaysToTheSameSaveByteForByte) {
    const std::string root = TempPath("session");
    // Clears what an earlier run left, so the snapshot holds start.txt alone.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/live");
    std::ofstream(root + "/live/start.txt") << "progress from an earlier session\n";
    const std::string recordPath = root + "/session.rec";

    // Live: SDL events through the window backend, recorded as the game loop does.
    g_saveDir = root + "/live";
    // Seeded before the scene loads, in the same order as the replay.
    engine::Random::Seed(777);
    Recording header;
    header.seed = 777;
    header.startTime = 638400000000000;
    header.launch = {"scene", "TallyScene"};
    // Taken before the first save, so the recording carries the state the session began with and
    // not its result.
    header.files = Recording::Snapshot(g_saveDir);
    app::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(recordPath, header, error)) << error;
    backend->SetInputObserver([&writer](const engine::SdlInput& in) { writer.Add(in); });
    engine::SceneManager::Register("TallyScene", BuildTallyScene);
    Load("TallyScene");
    // SDL copies the event into its queue, so the address of a parameter is enough.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union: the motion fields share memory with the button fields and are
        // written last.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        }
        push(e);
    };
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    };
    // Uneven steps, one of them zero, so a replay with a fixed or rounded step would give another
    // time sum.
    const float steps[] = {0, 1.0f / 60, 1.0f / 30, 0.1f, 0.0123f};
    // The close event comes at frame 110 and ends the loop after that frame, so 111 frames run;
    // 120 is just an upper bound.
    for (int frame = 0; frame < 120 && !engine::Engine::Get().quitRequested(); ++frame) {
        // Presses come at frames 5, 25, 45, 65, 85 and 105, released three frames later, so no
        // press is held across the pause from 50 to 60.
        if (frame % 20 == 5) mouse(SDL_MOUSEBUTTONDOWN, 1160 + frame, 440);  // canvas (200 + f, 100)
        if (frame % 20 == 7) mouse(SDL_MOUSEMOTION, 1161 + frame, 443);      // a small move: still a tap
        if (frame % 20 == 8) mouse(SDL_MOUSEBUTTONUP, 1161 + frame, 443);
        if (frame == 50) window(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 60) window(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 110) window(SDL_WINDOWEVENT_CLOSE);
        const float dt = steps[frame % 5];
        // Must come before Step: the observer adds this frame's inputs during the step, and an
        // input has to follow its frame's line. The second value is the session clock in
        // milliseconds, 16 a frame.
        writer.BeginFrame(dt, frame * 16);
        engine::Engine::Get().Step(dt);
        // Passes the window's close on to the engine, which ends the loop.
        if (backend->quitRequested()) engine::Engine::Get().Quit();
    }
    // Finishes the file before it is loaded below.
    writer.Close();
    const std::string liveSave = ReadFile(g_saveDir + "/save.txt");
    // These three checks keep the final comparison from passing on empty or partial saves.
    ASSERT_NE(liveSave.find("tap 5"), std::string::npos) << liveSave;
    ASSERT_NE(liveSave.find("pause"), std::string::npos) << liveSave;
    ASSERT_NE(liveSave.find("quit"), std::string::npos) << liveSave;

    // Replay: a fresh engine and a fresh folder, no window.
    engine::Engine::Get().Reset();
    // A different seed first, so that the match has to come from the recorded seed and not from
    // leftover state.
    engine::Random::Seed(1);
    Recording recording;
    ASSERT_TRUE(Recording::Load(recordPath, recording, error)) << error;
    g_saveDir = root + "/replay";
    ASSERT_TRUE(Recording::Restore(recording.files, g_saveDir, error)) << error;
    engine::Random::Seed(recording.seed);
    std::vector<std::int64_t> clock;
    // The first callback collects the clock the player sets for each frame; the second is not used
    // here.
    app::RecordingPlayer player(recording, {[&](std::int64_t ms) { clock.push_back(ms); }, nullptr});
    engine::Engine::Get().SetBackend(&player);
    engine::SceneManager::Register("TallyScene", BuildTallyScene);
    ASSERT_EQ(recording.launch, header.launch);
    Load(recording.launch[1]);
    EXPECT_EQ(player.PlayAll(), 111);
    EXPECT_TRUE(player.quitSeen());
    EXPECT_EQ(ReadFile(g_saveDir + "/save.txt"), liveSave);
    ASSERT_EQ(clock.size(), 111u);
    // Frame 10 lies 10 * 16 = 160 ms after the recorded start.
    EXPECT_EQ(clock[10], 638400000000000 + 160);
    engine::Engine::Get().Reset();
    // The player is a local, so the engine must let go of it before the test returns.
    engine::Engine::Get().SetBackend(backend.get());
}

}  // namespace
