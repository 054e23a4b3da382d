/*
 * Turns the launch words into the first scene or level, and keeps a bare "play" going from level
 * to level. Start clears the state left by an earlier launch and picks the case; AfterFrame then
 * reads that state once a frame and starts a level whenever the map is active and nothing is
 * loading. Both go through the local Play, while PlayAndLoad starts the level directly and steps
 * the engine itself.
 */
#include "app/GameLaunch.h"

#include <charconv>

#include "app/Showcase.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "level/TutorialScript.h"
#include "map/LevelStart.h"
#include "map/MapSelectionScript.h"
#include "platform/Log.h"

namespace app {
namespace {

struct State {
    bool replayOnMap = false;  // "play": the map hands straight back to the next level
    int restaurant = 1;
};

State& state() {
    static State s;
    return s;
}

bool ToInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The one level start; too few supplies keep the game on the map, which opens its out-of-supplies panel.
bool Play(int restaurant, int level, std::string& error) {
    const game::LevelStart::Result start = game::LevelStart::Play(restaurant, level);
    if (start) return true;
    error = start.message;
    // Too few supplies count as success, yet error keeps the refusal's message, which AfterFrame
    // logs when it stops replaying.
    if (start.refusal != game::LevelStart::Refusal::notEnoughSupplies) return false;
    if (auto* map = engine::FindObjectOfType<game::MapSelectionScript>()) map->ShowOutOfSupplies();
    return true;
}

}  // namespace

// Restaurants count from 1, the vector from 0. The last unlocked level wins, even past a locked
// one: with 1, 2 and 4 open the result is 4. Without a store, or for a restaurant out of range, it
// is 1.
int GameLaunch::NewestOpenLevel(int restaurant) {
    game::GameDataManager* store = game::GameDataManager::Instance();
    if (!store || restaurant < 1 || restaurant > static_cast<int>(store->data.restorent.size())) return 1;
    const auto& levels = store->data.restorent[static_cast<std::size_t>(restaurant - 1)].eprisode;
    int newest = 1;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].isUnlocked) newest = static_cast<int>(i) + 1;
    return newest;
}

bool GameLaunch::StartsAtLoadingScene(const std::vector<std::string>& words) {
    return words.size() == 1 && words[0] == "start";
}

bool GameLaunch::Start(const std::vector<std::string>& words, std::string& error) {
    Reset();
    Showcase::Register();
    if (StartsAtLoadingScene(words)) return true;  // Bootstrap has opened the loading scene
    if (words.size() == 1 && words[0] == "play") {
        state().replayOnMap = true;
        return Play(1, NewestOpenLevel(1), error);
    }
    if (words.size() == 1 && words[0] == "map") return true;  // the start-up has opened it
    int r = 0, l = 0;
    if (words.size() == 3 && words[0] == "play" && ToInt(words[1], r) && ToInt(words[2], l))
        return Play(r, l, error);
    if (words.size() == 2 && words[0] == "scene") {
        if (!engine::SceneManager::IsRegistered(words[1])) {
            error = "no scene named \"" + words[1] + "\"";
            return false;
        }
        engine::SceneManager::LoadScene(words[1]);
        return true;
    }
    error = "cannot launch \"";
    // Comparing addresses finds the first word, which gets no space before it. With no words the
    // loop body, and so words[0], is never reached.
    for (auto& w : words) error += (&w == &words[0] ? "" : " ") + w;
    error += "\"";
    return false;
}

void GameLaunch::AfterFrame() {
    State& s = state();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const bool onMap = active && active->name() == game::MapSelectionScript::kSceneName;
    // The map can still be the active scene while the level loads; without the Loading test each
    // such frame would start it again.
    if (!s.replayOnMap || !onMap || game::LevelStart::Loading()) return;
    // A level that asked to be played again is the one to replay, not the newest; the map's own
    // return to its popup is then not needed.
    game::RestartData& restart = game::GameManager::Instance()->restartData;
    int restaurant = s.restaurant, level = NewestOpenLevel(s.restaurant);
    if (restart.isRestart) {
        restaurant = restart.restorentNo;
        level = restart.LevelNo;
        // Cleared before the start, so one request replays one level, even when that start fails.
        restart.isRestart = false;
    }
    std::string error;
    // Play also returns true when supplies run out, but then nothing loads; the second test ends
    // the replay there instead of trying again on each frame.
    if (!Play(restaurant, level, error) || !game::LevelStart::Loading()) {
        platform::Log::Warning("GameLaunch: " + error);
        s.replayOnMap = false;  // say it once; the map stays until the game is started again
    }
}

void GameLaunch::Reset() { state() = State{}; }

bool PlayAndLoad(int restaurant, int level, std::string& error) {
    constexpr float kFrame = 1.0f / 60.0f;
    // 1800 frames of 1/60 s make 30 game seconds, however long they take in real time.
    constexpr int kLoadLimitFrames = 30 * 60;
    const game::LevelStart::Result start = game::LevelStart::Play(restaurant, level);
    const auto& load = start.load;
    // A refusal for lack of supplies is a failure here, unlike in Play, and no panel is opened.
    if (!load) {
        error = start.message;
        return false;
    }
    for (int frame = 0; !load->isDone; ++frame) {
        if (frame > kLoadLimitFrames) {
            error = "the restaurant scene did not finish loading";
            return false;
        }
        engine::Engine::Get().Step(kFrame);
    }
    return true;
}

// The result tells whether the tutorial runs, not whether there is a target: target can be null
// while this returns true.
bool TutorialHand(engine::Node*& target) {
    game::TutorialScript* tutorial = game::TutorialScript::Instance();
    target = tutorial ? tutorial->HandTarget() : nullptr;
    return game::GameManager::Instance()->isInTutorial;
}

}  // namespace app
