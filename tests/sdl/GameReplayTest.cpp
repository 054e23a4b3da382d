/*
 * Plays a level through the window with scripted clicks while GameSession records it, replays the
 * recording headless into a second folder and compares the files both runs leave. The recording
 * itself is checked first for its clicks, its pause and its launch words, so a mismatch in the
 * save can be told from a faulty recording.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "SdlFixture.h"
#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "platform/Storage.h"

namespace {

// A file that cannot be opened gives an empty string. The test therefore asserts that the live
// save is not empty, since two missing files would compare equal.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GameReplayTest : public SdlFixture {};

// A level of restaurant 1 played through the window with mouse clicks (recorded as the game records
// them), then played back headless from the recording alone: the save and the preferences it ends
// with are the same, byte for byte.
TEST_F(GameReplayTest, ARecordedLevelReplaysToTheSameSave) {
    const std::filesystem::path root = TempPath("game");
    std::filesystem::remove_all(root);
    const std::string live = (root / "live").string(), replay = (root / "replay").string();
    const std::string recordPath = (root / "session.rec").string();
    std::filesystem::create_directories(live);

    // A wall clock that moves on its own, about a frame at a time, as a real one would.
    std::int64_t wall = 638400000000000;
    // Each reading moves the clock on by 17. Replay::Run is handed no clock, so time that affects
    // the save has to come from the recording.
    app::GameSession session([&wall] { return wall += 17; });
    std::string error;
    ASSERT_TRUE(session.StartRecording(recordPath, 5, {"play"}, live, error)) << error;
    backend->SetInputObserver([&session](const engine::SdlInput& in) { session.Record(in); });
    backend->SetPresenting(false);
    app::BootOptions boot;
    boot.dataDir = live;
    boot.seed = 5;
    ASSERT_TRUE(app::Bootstrap::Start(boot, *backend, error)) << error;
    ASSERT_TRUE(app::GameLaunch::Start({"play"}, error)) << error;

    const std::string kitchen = "Canvas/floor/kitchen/";
    const std::map<int, std::string> taps = {
        {60, "Canvas/instructionPanel/content/PlayBtn"},
        {110, kitchen + "egg"},
        {115, kitchen + "stove/burner0"},
        {400, kitchen + "coffee"},
        {720, kitchen + "stove/burner0"},
        {725, kitchen + "bread"},
        {730, "Canvas/floor/seats/seat0"},
        {735, "Canvas/floor/seats/seat1"},
        {740, "Canvas/floor/seats/seat2"},
        {1100, "Canvas/HUD/pauseBtn"},
        {1200, "Canvas/pausePanel/content/resumeBtn"},
    };
    auto click = [](Uint32 type, engine::Vec3 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // World coordinates start at the centre with y up, window pixels at the top left with y
        // down: a node at (200, -100) is clicked at (1160, 640).
        e.button.x = static_cast<int>(at.x + 960);
        e.button.y = static_cast<int>(540 - at.y);
        SDL_PushEvent(&e);
    };
    const int frames = 1500;
    for (int f = 0; f < frames && !engine::Engine::Get().quitRequested(); ++f) {
        if (auto it = taps.find(f); it != taps.end()) {
            engine::Scene* scene = engine::SceneManager::GetActiveScene();
            engine::Node* n = scene->root()->Find(it->second);
            ASSERT_TRUE(n) << scene->name() << "/" << it->second;
            click(SDL_MOUSEBUTTONDOWN, n->position());
            click(SDL_MOUSEBUTTONUP, n->position());
        }
        if (f == 900) {  // the window loses focus for a moment
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
        }
        // Asked for at frame 1498, the quit ends the loop after that frame. Frames 0 to 1498 make
        // 1499, the frames - 1 expected from the replay.
        if (f == frames - 2) backend->RequestQuit();
        // Every third step is twice as long, so a replay that assumed a fixed step would drift
        // away from the live run.
        session.Frame(f % 3 == 0 ? 1.0f / 30 : 1.0f / 60);
    }
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
    // The game is shut down and the recording finished before any of their files are read.
    app::Bootstrap::Shutdown();
    session.Finish();
    const std::string liveSave = ReadFile(std::filesystem::path(live) / "GameData.json");
    const std::string livePrefs = ReadFile(std::filesystem::path(live) / "prefs.json");
    ASSERT_FALSE(liveSave.empty());
    EXPECT_NE(liveSave.find("\"levelStart\":1"), std::string::npos);

    app::Recording recording;
    ASSERT_TRUE(app::Recording::Load(recordPath, recording, error)) << error;
    std::size_t downs = 0, pauses = 0;
    for (auto& f : recording.frames)
        for (auto& in : f.inputs) {
            downs += in.kind == app::RecordedInput::Kind::PointerDown;
            pauses += in.kind == app::RecordedInput::Kind::Pause;
        }
    EXPECT_EQ(downs, taps.size());
    // The lost focus at frame 900 is the one Pause. The tap on pauseBtn is an ordinary pointer
    // press and counts among the 11 downs.
    EXPECT_EQ(pauses, 1u);
    EXPECT_EQ(recording.launch, (std::vector<std::string>{"play"}));
    EXPECT_EQ(app::Replay::Run(recording, replay, error), frames - 1) << error;
    EXPECT_EQ(ReadFile(std::filesystem::path(replay) / "GameData.json"), liveSave);
    EXPECT_EQ(ReadFile(std::filesystem::path(replay) / "prefs.json"), livePrefs);
    // After the headless replay the engine is pointed back at the fixture's window backend.
    engine::Engine::Get().SetBackend(backend.get());
}

}  // namespace
