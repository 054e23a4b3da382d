/*
 * Builds a whole restaurant level in code, so that tests can drive the level controller against
 * fake ad and games services. SetUp fills `data` with a playable tree, a test edits it, and Build
 * copies it to the data store and the save before it loads the level, so the edits belong between
 * the two. The scene builders fill the fixture's node and component pointers, which refer to the
 * scene built last. Step and PlayVideo then move the level on, both draining the main-thread queue
 * so that posted callbacks take effect.
 */
#include "level/LevelSceneFixture.h"

#include "context/PopUpItems.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/MainThread.h"
#include "scenes/LevelEndPanels.h"
#include "scenes/LevelLinks.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SideOffersUi.h"
#include "service/CustmerManager.h"
#include "services/AdmobRewardedAd.h"
#include "services/SoundManager.h"
#include "support/RecordingTutorial.h"
#include "upgrades/CheckUpdate.h"

namespace level_test {

using testutil::Child;
using testutil::Clip;
using testutil::Hidden;
using testutil::Panel;

namespace {

// A video shown, watched to its end or closed early, and the next one loaded.
void PlayVideo(platform::AdsServiceFake& ads, bool toTheEnd) {
    ads.RaiseOpening();
    // The reward is raised before the close, and both are queued before the first drain. Closing
    // early differs only in that no reward is raised; the next video still loads, so the offer can
    // be tried again.
    if (toTheEnd) ads.RaiseEarnedReward({"Reward", 1});
    ads.RaiseClosed();
    platform::MainThread::Drain();
    ads.RaiseLoaded();
    platform::MainThread::Drain();
}

}  // namespace

// Gives "mission0" to "mission4", the same list on each call, so a test can compare an icon with
// the controller's by index.
std::vector<engine::Sprite> MissionSprites() {
    std::vector<engine::Sprite> out;
    for (int i = 0; i < 5; ++i) out.push_back({"mission" + std::to_string(i), {64, 64}});
    return out;
}

// Some tests call TearDown and SetUp again for each case on one fixture object, so members that
// carry results, such as the fakes and `opened`, are reset here and not left to construction. The
// reward event is static and outlives a fixture, hence the clearing.
void LevelScene::SetUp() {
    HeadlessTest::SetUp();
    ads = {};
    games = {};
    game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Clear();
    platform::AdsService::SetCurrent(&ads);
    platform::GamesService::SetCurrent(&games);
    opened.clear();
    platform::Browser::SetOpener([this](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    platform::BuildSettings::Reload();

    data = testutil::PlayableGameData();
    buttonClick = Clip("buttonClick", 0.2f);
    popUp = Clip("popUpSound", 0.3f);
    coinsAdd = Clip("coinsAddSound", 0.5f);
    bgTunes.clear();
    for (int r = 1; r <= 5; ++r) bgTunes.push_back(Clip("bg" + std::to_string(r), 30));
}

// The fakes and the browser callback belong to this fixture, so the global pointers to them are
// dropped before it can be destroyed. The time scale goes back to 1 because a test may end under
// an offer, which holds it at 0.
void LevelScene::TearDown() {
    HeadlessTest::TearDown();
    engine::Time::timeScale = 1;
    engine::AudioListener::SetPause(false);
    game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Clear();
    platform::AdsService::SetCurrent(nullptr);
    platform::GamesService::SetCurrent(nullptr);
    platform::Browser::SetOpener(nullptr);
    platform::BuildSettings::Reload();
}

// Restaurant and level numbers count from 1 and the arrays from 0: restaurant 1, level 1 is
// restorent[0].eprisode[0]. The reference points into `data`, so a change through it reaches the
// game once WriteSave has copied the tree.
game::Eprisode& LevelScene::Level() { return data.restorent[restorent - 1].eprisode[level - 1]; }

void LevelScene::ShortLevel() {
    for (auto& rest : data.restorent) rest.unlockLevels = 1;
    Level().eprisodeTime = 5;
    Level().targetCoins = 100;
}

engine::Node* LevelScene::Canvas(const std::string& path) const {
    // Null until a level has been built. A wrong path records a test failure without stopping the
    // test, so callers still have to handle a null node.
    engine::Node* n = canvas ? canvas->Find(path) : nullptr;
    EXPECT_NE(n, nullptr) << "no node Canvas/" << path;
    return n;
}

std::string LevelScene::TextOf(const std::string& canvasPath) const {
    engine::Node* n = Canvas(canvasPath);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing label apart from one whose text is empty.
    return t ? t->text : "<no text>";
}

bool LevelScene::Tap(const std::string& canvasPath) {
    engine::Node* n = Canvas(canvasPath);
    return n && engine::Input::Tap(n) == n;
}

void LevelScene::WriteSave() {
    // Needs the store created by the boot scene, so it cannot run before that scene is loaded.
    game::GameDataManager* store = game::GameDataManager::Instance();
    store->data = data;
    store->SaveJson();
}

// The order matters: the boot scene creates the store and the ad service that the next steps use,
// and the current level and the save are set before the level scene loads.
void LevelScene::Build(LevelSpec spec) {
    engine::SceneManager::Register("Boot", [this](engine::Scene& scene) {
        engine::Node* root = scene.root();
        // The fixture's tree is the store's shipped defaults, so the first start writes it as the save.
        root->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>()->data = data;
        engine::Node* s = root->CreateChild("SoundManager");
        sound = s->AddComponent<game::SoundManager>();
        sound->bgAudioSource = s->CreateChild("music")->AddComponent<engine::AudioSource>();
        sound->eventAudioSource = s->CreateChild("events")->AddComponent<engine::AudioSource>();
        sound->eventSounds.buttonClick = buttonClick;
        sound->eventSounds.popUpSound = popUp;
        sound->eventSounds.coinsAddSound = coinsAdd;
        // Tunes are added in order, so entry 0 plays "bg1" and entry 4 plays "bg5".
        for (auto& tune : bgTunes) sound->restorentSounds.push_back({tune, Clip("win", 3), Clip("fail", 3)});
        engine::Node* ad = root->CreateChild("AdmobRewardedAd");
        ad->AddComponent<game::AdmobRewardedAd>();
        ad->CreateChild("notice")->SetActive(false);
    });
    engine::SceneManager::LoadScene("Boot");
    // As the loading scene does: a video is loaded before the first request.
    game::AdmobRewardedAd::Instance()->Initilize();
    ads.RaiseLoaded();
    platform::MainThread::Drain();

    game::GameManager::Instance()->CurrentRestorent = restorent;
    game::GameManager::Instance()->CurrentLevel = level;
    WriteSave();

    mapBuilds = 0;
    engine::SceneManager::Register("MapScene", [this](engine::Scene& scene) {
        // Counts how often the map is built, which tells a test whether the level has been left.
        ++mapBuilds;
        scene.root()->CreateChild("Canvas");
        for (int i = 0; i < 4; ++i) scene.AddPreparation([] {});
    });
    // `spec` is captured by value because the builder stays registered after Build returns and may
    // run again on a later load.
    engine::SceneManager::Register("Restourent1", [this, spec](engine::Scene& scene) {
        engine::Node* root = scene.root();
        canvas = root->CreateChild("Canvas");
        engine::Node* hud = canvas->CreateChild("HUD");
        coinsText = Child<engine::Text>(hud, "coinsText");
        timerText = Child<engine::Text>(hud, "timerText");
        hudMission = hud->CreateChild("specialTaskImage")->AddComponent<engine::Image>();
        noBurn = Hidden(hud, "noBurn");
        noAngery = Hidden(hud, "noAngery");
        instantCook = Hidden(hud, "instantCook");
        speedUp = Hidden(hud, "speedUp");
        doubleCoin = Hidden(hud, "doubleCoin");
        storeSkipBtn = Hidden(canvas, "StoreSkipBtn");

        instructionPanel = Panel(canvas, "instructionPanel");
        engine::Node* content = instructionPanel->GetChild(0);
        coinsGoal = Child<engine::Text>(content, "instructionCoinsText");
        timeGoal = Child<engine::Text>(content, "instructionTimeText");
        custmersGoal = Child<engine::Text>(content, "instructionCustmersText");
        missionText = Child<engine::Text>(content, "extraMissionText");
        panelMission = content->CreateChild("specialTaskImage")->AddComponent<engine::Image>();
        shopInstructionPanel = Panel(canvas, "shopInstructionPanel");
        pausePanel = Panel(canvas, "pausePanel");
        loadingPanel = Panel(canvas, "loadingPanel");
        loadingFillBar =
            loadingPanel->GetChild(0)->CreateChild("loadingFillBar")->AddComponent<engine::Image>();
        engine::Node* shop = Panel(canvas, "shopPanel");
        auto* popUpItems = shop->AddComponent<game::PopUpItems>();
        popUpItems->updateBtn = shop->GetChild(0)->CreateChild("updateBtn")->AddComponent<engine::Button>();

        spawner = root->CreateChild("CustmerManager")->AddComponent<game::CustmerManager>();
        // A second build would otherwise leave pointers to the previous scene's components in the
        // list.
        checkers.clear();
        for (int i = 0; i < spec.checkers; ++i) {
            auto* c = root->CreateChild("kitchen" + std::to_string(i))->AddComponent<FakeChecker>();
            // The first ones ask for the upgrade: with 3 checkers and 2 required, kitchen0 and
            // kitchen1 do and kitchen2 does not.
            c->required = i < spec.requiredCheckers;
            checkers.push_back(c);
        }
        tutorial = spec.tutorial ? root->CreateChild("Tutorial")->AddComponent<testutil::RecordingTutorial>()
                                 : nullptr;

        controllers.clear();
        for (int i = 0; i < spec.controllers; ++i) {
            auto* m = root->CreateChild("EprisodeManager" + std::to_string(i))
                          ->AddComponent<game::EprisodeManager>();
            m->custmerManager = spawner;
            m->tutorial = tutorial;
            game::UiItems& ui = m->UI;
            ui.hudUi.coinsText = coinsText;
            ui.hudUi.timerText = timerText;
            ui.hudUi.specialTaskImage = hudMission;
            ui.hudUi.specialTaskSprites = MissionSprites();
            ui.hudUi.boosters = {noBurn, noAngery, instantCook, speedUp, doubleCoin};
            ui.instructionPanelItems = {coinsGoal, timeGoal, custmersGoal, missionText, panelMission};
            ui.panels.instructionPanel = instructionPanel;
            ui.panels.shopInstructionPanel = shopInstructionPanel;
            ui.panels.pausePanel = pausePanel;
            ui.panels.loadingPanel = loadingPanel;
            ui.panels.shopPanel = popUpItems;
            ui.otherPanelsItems.StoreSkipBtn = storeSkipBtn;
            ui.otherPanelsItems.loadingFillBar = loadingFillBar;
            // Extra controllers share the HUD and panels, but the end panels are built once, for
            // the first controller, which is also `ctrl`.
            if (i == 0) game::LevelEndPanels::Build(canvas, m, restorent);
            controllers.push_back(m);
        }
        offers = nullptr;
        if (spec.sideOffers) {
            offers = game::SideOffersUi::BuildOffers(canvas, game::RestaurantLayout{});
            game::SideOffersUi::BuildDialogs(canvas, offers);
        }
        // Needs at least one controller in the spec, as front() on an empty vector is undefined.
        ctrl = controllers.front();
        // Context and links are handed out last, when the tree under the root is complete.
        testutil::HandLevelContext(root);
        game::HandLevelLinks(root, *ctrl);
    });
    engine::SceneManager::LoadScene("Restourent1");
    // One frame passes before Build returns, so a test meets a scene that has already been
    // stepped.
    Step(kFrame);
}

// Closing the instructions through the controller is what sets the level going after Build.
void LevelScene::Play() { ctrl->ShowHideInstructions(false); }

// Not StepSeconds alone: the callbacks the services posted run before every frame, as in the app.
void LevelScene::Step(float seconds) {
    // Rounds to the nearest frame: 0.625 s gives 5 frames and 0.3 s gives 2, while anything under
    // half a frame, or negative, gives none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        platform::MainThread::Drain();
        engine::Engine::Get().Step(kFrame);
    }
}

void LevelScene::WatchVideo() { PlayVideo(ads, true); }

void LevelScene::CloseVideoEarly() { PlayVideo(ads, false); }

int LevelScene::RewardListeners() const {
    // Counts listeners from every object on the static event; SetUp empties it, so a test starts
    // from zero.
    return game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.count();
}

}  // namespace level_test
