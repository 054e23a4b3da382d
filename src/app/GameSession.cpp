/*
 * Steps the engine frame by frame and, while a recording is open, pins the wall clock to one
 * reading per frame and writes that reading down. StartRecording comes before the frames, and
 * Finish closes the file and releases the clock; without a recording the clock is left alone.
 */
#include "app/GameSession.h"

#include <chrono>

#include "app/GameLaunch.h"
#include "engine/Engine.h"
#include "platform/WallClock.h"

namespace app {

GameSession::GameSession(WallSource wall) : wall_(std::move(wall)) {}

std::int64_t GameSession::SystemWall() {
    using namespace std::chrono;
    const std::int64_t unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return platform::WallClock::FromUnixMs(unixMs, platform::WallClock::UtcOffsetSeconds(unixMs / 1000));
}

bool GameSession::StartRecording(const std::string& path, std::uint64_t seed,
                                 const std::vector<std::string>& launch, const std::string& dataDir,
                                 std::string& error) {
    Recording header;
    header.seed = seed;
    header.startTime = start_ = wall_();
    header.launch = launch;
    header.files = Recording::Snapshot(dataDir);
    if (!writer_.Open(path, header, error)) return false;
    // The clock is pinned only once the file is open, so a failed start leaves it as it was.
    platform::WallClock::SetFixed(start_);
    return true;
}

void GameSession::Record(const RecordedInput& input) { writer_.Add(input); }

void GameSession::Frame(float dt) {
    if (writer_.isOpen()) {
        const std::int64_t now = wall_();
        platform::WallClock::SetFixed(now);
        // The same reading serves the game and the file, which keeps it as milliseconds since the
        // start: 5016 after a start at 5000 is written as 16.
        writer_.BeginFrame(dt, now - start_);
    }
    engine::Engine& engine = engine::Engine::Get();
    engine.Step(dt);
    GameLaunch::AfterFrame();
    if (engine.backend() && engine.backend()->quitRequested() && !engine.quitRequested()) engine.Quit();
}

void GameSession::Finish() {
    if (!writer_.isOpen()) return;
    writer_.Close();
    platform::WallClock::Reset();
}

}  // namespace app
