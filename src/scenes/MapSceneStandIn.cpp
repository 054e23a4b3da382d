/*
 * Builds a plain hub scene in code and runs it: three balances, the level on offer, a play button,
 * a message line and a leaderboard panel. Build creates the nodes and stores the ones that change
 * in the component's pointers; the methods test those text pointers before use. Start undoes what
 * a level may have left behind, fills the header and then uses up a pending restart request. The
 * play button and the restart both go through StartLevel, which either refreshes the header or
 * puts the reason for the refusal on the message line.
 */
#include "scenes/MapSceneStandIn.h"

#include <algorithm>

#include "art/Art.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "scenes/SceneKit.h"
#include "services/GoogleGameCenter.h"
#include "services/LeaderboardPanel.h"
#include "services/SoundManager.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using kit::Child;
using kit::Label;
using kit::Picture;
using kit::TextButton;

constexpr Vec2 kCanvas{1920, 1080};
// Lives outside the component, so the count carries on when one hub goes and another is built; it
// only falls back to 0 through ResetLoads.
int loadCount = 0;

// One currency of the header: its icon and its count.
engine::Text* Balance(Node* canvas, const std::string& name, const std::string& icon, float x) {
    // Icon and count are placed around x: for x = -420 the icon stands at -510 and the number at
    // -380.
    Picture(canvas, name + "Icon", Art::Icon(icon, {64, 64}), {x - 90, 440});
    engine::Text* t = Label(canvas, name, "0", {x + 40, 440}, 44);
    t->node()->size = {220, 62};
    return t;
}

// The games service's screen: the component stays on, its panel opens over a shade.
LeaderboardPanel* MakeLeaderboard(Node* canvas) {
    Node* holder = Child(canvas, "leaderboard");
    auto* board = holder->AddComponent<LeaderboardPanel>();
    Node* panel = Child(holder, "panel");
    panel->size = kCanvas;
    auto* shade = panel->AddComponent<engine::Image>();
    shade->sprite = Art::Shape("shade", kCanvas);
    shade->color = palette::kShade;
    Node* box = Child(panel, "content");
    box->size = {900, 760};
    auto* boxImage = box->AddComponent<engine::Image>();
    boxImage->sprite = Art::Shape("panel", box->size);
    boxImage->color = palette::kPanel;
    Label(box, "title", "LEADERBOARD", {0, 300}, 56)->bold = true;
    for (int i = 0; i < MapSceneStandIn::kLeaderboardRows; ++i) {
        // Rows go down in steps of 90: row 0 at 180, row 4 at -180, which keeps them between the
        // title at 300 and the close button at -300.
        Node* row = Child(box, "row" + std::to_string(i), {0, 180.0f - 90.0f * static_cast<float>(i)});
        LeaderboardRow r;
        r.row = row;
        r.rank = Label(row, "rank", "", {-330, 0}, 40);
        r.rank->node()->size = {100, 56};
        r.name = Label(row, "name", "", {-40, 0}, 40);
        r.name->node()->size = {440, 56};
        r.score = Label(row, "score", "", {300, 0}, 40);
        r.score->node()->size = {200, 56};
        // Rows start blank and hidden, so a board that has received no scores shows no empty
        // lines.
        row->SetActive(false);
        board->rows.push_back(r);
    }
    board->emptyText = Label(box, "emptyText", std::string(LeaderboardPanel::kEmptyText), {0, 0}, 40);
    board->emptyText->node()->SetActive(false);
    // The listener keeps a bare pointer to the board; the button is a descendant of the board's
    // own node.
    TextButton(box, "closeBtn", "CLOSE", {0, -300}, {300, 100})->onClick.AddListener([board] {
        board->Close();
    });
    board->panel = panel;
    panel->SetActive(false);
    return board;
}

}  // namespace

void MapSceneStandIn::Build(engine::Scene& scene) {
    Node* canvas = Child(scene.root(), "Canvas");
    canvas->size = kCanvas;
    auto* background = canvas->AddComponent<engine::Image>();
    background->sprite = Art::Shape("floor", kCanvas);
    background->color = palette::kFloor;
    // The backdrop fills the whole canvas, so it is taken out of the tap targets.
    background->raycastTarget = false;
    // Added before the labels exist, so its pointers are still null at this point and are filled
    // in below. Awake must therefore not touch them, and it only counts and logs.
    auto* hub = canvas->AddComponent<MapSceneStandIn>();

    Label(canvas, "title", "Sizzlora", {0, 260}, 96)->bold = true;
    Label(canvas, "subtitle", "The world map is still being built: play the newest level of restaurant 1",
          {0, 160}, 34);
    hub->coinsText = Balance(canvas, "coinsText", "coin", -420);
    hub->gemsText = Balance(canvas, "gemsText", "gem-stone", 0);
    hub->suppliesText = Balance(canvas, "suppliesText", "leafy-green", 420);
    hub->levelText = Label(canvas, "levelText", "", {0, 40}, 48);
    TextButton(canvas, "playBtn", "PLAY", {0, -90}, {420, 120})->onClick.AddListener([hub] {
        hub->OnPlayBtnClicked();
    });
    hub->messageText = Label(canvas, "messageText", "", {0, -200}, 38);
    hub->messageText->color = palette::kPatienceAngry;
    hub->messageText->node()->SetActive(false);
    TextButton(canvas, "leaderboardBtn", "LEADERBOARD", {0, -330}, {480, 110})->onClick.AddListener([hub] {
        hub->OnLeaderboardBtnClicked();
    });
    hub->leaderboard = MakeLeaderboard(canvas);
}

int MapSceneStandIn::loads() { return loadCount; }
void MapSceneStandIn::ResetLoads() { loadCount = 0; }

void MapSceneStandIn::Awake() {
    ++loadCount;
    platform::Log::Info("MapScene: the hub stands in for the world map, which is not built yet");
}

// A level left with the game clock stopped or the sound paused must not leave the hub so.
void MapSceneStandIn::Start() {
    // Comes before everything else in Start, so that a restart launched at the end already begins
    // with a running clock and audible sound.
    engine::Time::timeScale = 1;
    engine::AudioListener::SetPause(false);
    SetHeader();
    GoogleGameCenter::beginSignIn();
    // Last, so the header is already filled when a refused restart shows its message.
    if (GameManager::Instance()->restartData.isRestart) PlayOnRestart();
}

void MapSceneStandIn::SetHeader() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    // Reloaded before the reference to the stats is taken, so the labels show the store as it is
    // after the load.
    store->LoadJson();
    const Stats& stats = store->data.playerData.stats;
    if (coinsText) coinsText->text = std::to_string(stats.currentCoins);
    if (gemsText) gemsText->text = std::to_string(stats.currentJems);
    if (suppliesText) suppliesText->text = std::to_string(stats.currentSupplies);
    if (levelText)
        levelText->text =
            "RESTAURANT " + std::to_string(kRestaurant) + " - LEVEL " + std::to_string(NewestOpenLevel());
}

// Falls back to level 1 without a store or without restaurants. Otherwise the stored number is
// forced into the range of existing levels: with 60 levels, 0 gives 1, 7 gives 7 and 61 gives 60.
int MapSceneStandIn::NewestOpenLevel() const {
    auto* store = GameDataManager::Instance();
    if (!store || store->data.restorent.empty()) return 1;
    // Restaurants are numbered from 1 but stored from 0, so restaurant 1 is entry 0; the empty
    // test above makes that entry exist.
    const Resturant& first = store->data.restorent[kRestaurant - 1];
    // At least 1 even for an empty level list, because std::clamp needs an upper bound that is not
    // below the lower one.
    const int levels = std::max(1, static_cast<int>(first.eprisode.size()));
    return std::clamp(first.unlockLevels, 1, levels);
}

// The level asked to be played again: played again at once, the request used up either way.
void MapSceneStandIn::PlayOnRestart() {
    // A reference, not a copy: clearing the flag changes the manager's own record, while the
    // restaurant and level numbers stay readable for the log and the start.
    RestartData& restart = GameManager::Instance()->restartData;
    restart.isRestart = false;
    platform::Log::Info("MapScene: restarting restaurant " + std::to_string(restart.restorentNo) + " level " +
                        std::to_string(restart.LevelNo));
    StartLevel(restart.restorentNo, restart.LevelNo);
}

void MapSceneStandIn::OnPlayBtnClicked() {
    // Sound is optional here: without a SoundManager the tap is silent and the level still starts.
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.buttonClick, false);
    StartLevel(kRestaurant, NewestOpenLevel());
}

LevelStart::Result MapSceneStandIn::StartLevel(int restaurant, int level) {
    // A second tap during loading ends here without log or message, so whatever the message line
    // shows stays as it is.
    if (LevelStart::Loading()) return {nullptr, LevelStart::Refusal::loading, "a level is already loading"};
    LevelStart::Result start = LevelStart::Play(restaurant, level);
    if (!start) {
        // Running out of supplies is an ordinary outcome and is only told to the player. Any other
        // refusal is also logged as an error with the restaurant and level numbers.
        if (start.refusal != LevelStart::Refusal::notEnoughSupplies) {
            platform::Log::Error("MapScene: restaurant " + std::to_string(restaurant) + " level " +
                                 std::to_string(level) + " cannot start: " + start.message);
            ShowMessage("This level cannot be played: " + start.message);
        } else {
            ShowMessage(start.message);
        }
        return start;
    }
    // Only a successful start clears an older refusal; the header is then read again, so it shows
    // the balances as the start left them.
    if (messageText) messageText->node()->SetActive(false);
    SetHeader();
    return start;
}

void MapSceneStandIn::ShowMessage(const std::string& text) {
    // Logged before the null test, so the reason is recorded even when there is no message label.
    platform::Log::Info("MapScene: " + text);
    if (!messageText) return;
    messageText->text = text;
    messageText->node()->SetActive(true);
}

// Signed out, a tap only asks for the sign-in; the next tap opens the board.
void MapSceneStandIn::OnLeaderboardBtnClicked() {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.buttonClick, false);
    if (GoogleGameCenter::isSignedIn())
        GoogleGameCenter::showLeaderboard(GameConstants::leaderBoardID());
    else
        GoogleGameCenter::beginSignIn();
}

}  // namespace game
