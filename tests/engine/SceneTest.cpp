/*
 * Checks how scenes replace one another, at once or over several frames, and what outlives the
 * change. Builders registered by name are run by LoadScene or LoadSceneAsync; the active scene,
 * the operation's progress and the journal then show how far the switch has got. Nodes passed to
 * DontDestroyOnLoad move to a persistent scene that loads leave alone, and the singleton tests
 * build on that. Start and deferred freeing need a Step, so tests step before checking them.
 * Scenes are looked up by exact name, so the odd spelling must match throughout.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Input.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"

using namespace engine;

namespace enginetest {
namespace {

class Scenes : public EngineTest {
protected:
    // "Map" and "Restourent1" with one recorder each; a restaurant has three preparation steps.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("Map",
                               [](Scene& s) { s.root()->CreateChild("map")->AddComponent<Recorder>("map"); });
        // The builder and its preparation steps hold this, so the scene may be loaded only while
        // the fixture lives. Each step copies its own i.
        SceneManager::Register("Restourent1", [this](Scene& s) {
            s.root()->CreateChild("cook")->AddComponent<Recorder>("cook");
            for (int i = 0; i < 3; ++i) s.AddPreparation([this, i] { prepared.push_back(i); });
        });
    }
    // Indexes of the preparation steps in the order they ran; a complete restaurant load leaves 0,
    // 1, 2.
    std::vector<int> prepared;
};

TEST_F(Scenes, LoadSceneSwitchesWithinTheCall) {
    SceneManager::LoadScene("Map");
    Scene* map = SceneManager::GetActiveScene();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "Map");
    EXPECT_EQ(map->root()->name(), "Map");
    EXPECT_EQ(map->root()->Find("map")->Path(), "Map/map");
    Ref<Node> old = map->root()->Find("map");
    Journal().clear();

    // The old scene is disabled and destroyed before the new one wakes, and the three preparation
    // steps all run inside this call. With no callback running, the old node is freed here too,
    // without a Step.
    SceneManager::LoadScene("Restourent1");
    EXPECT_EQ(Journal(), (Lines{"map:OnDisable", "map:OnDestroy", "cook:Awake", "cook:OnEnable"}));
    EXPECT_EQ(prepared, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Restourent1");
}

TEST_F(Scenes, LoadSceneAsyncPreparesOneStepPerFrameThenSwitches) {
    SceneManager::LoadScene("Map");
    Journal().clear();
    auto op = SceneManager::LoadSceneAsync("Restourent1");
    EXPECT_TRUE(Journal().empty()) << "built, but nothing of it runs yet";
    EXPECT_EQ(op->progress, 0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Map");
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u) << "the pending scene is not searched";

    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        // Preparation fills progress up to 0.9, so three steps give 0.3 and 0.6; the third would
        // give 0.9, but the switch follows in the same frame and makes it 1. The first Step also
        // runs map's Start, while cook's has to wait for a later frame.
        Step();
        progress.push_back(op->progress);
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Restourent1");
    EXPECT_EQ(Journal(),
              (Lines{"map:Start", "map:OnDisable", "map:OnDestroy", "cook:Awake", "cook:OnEnable"}));
}

TEST_F(Scenes, ActivationCanBeHeldBackAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync("Restourent1");
    // The first three of the six Steps finish the preparation and the rest only wait. No scene was
    // loaded before, so the active scene stays null until activation is allowed and one more Step
    // runs.
    op->allowSceneActivation = false;
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Restourent1");
}

TEST_F(Scenes, ASceneWithoutPreparationIsReadyAtOnce) {
    auto op = SceneManager::LoadSceneAsync("Map");
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Step();
    EXPECT_TRUE(op->isDone);
}

// A loading panel is seen for the frames asked however little there is to prepare; a longer
// preparation is not made longer.
TEST_F(Scenes, ALoadCanWaitForFramesOfItsLoadingPanel) {
    auto ready = SceneManager::LoadSceneAsync("Map");
    ready->framesBeforeActivation = 1;
    // With nothing to prepare, this Step would already switch; the requested frame holds it back
    // by one.
    Step();
    EXPECT_FALSE(ready->isDone);
    EXPECT_FLOAT_EQ(ready->progress, 0.9f);
    Step();
    EXPECT_TRUE(ready->isDone);
    // The requested frame and the preparation count side by side, not one after the other: the
    // switch comes on the third Step, not the fourth.
    auto preparing = SceneManager::LoadSceneAsync("Restourent1");
    preparing->framesBeforeActivation = 1;
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(preparing->isDone);
}

TEST_F(Scenes, LoadsAskedTogetherSwitchInTheOrderAsked) {
    auto first = SceneManager::LoadSceneAsync("Restourent1");
    auto second = SceneManager::LoadSceneAsync("Map");
    // Three Steps are what the restaurant needs. Map has nothing to prepare, yet it waits behind
    // the earlier load and switches one Step later.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(first->isDone);
    EXPECT_FALSE(second->isDone);
    Step();
    EXPECT_TRUE(second->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Map");
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndNeverReportedDone) {
    SceneManager::LoadScene("Map");
    platform::LogCapture log;
    // An unknown name still yields an operation object, but its isDone stays false, so code that
    // waits on it alone would wait forever. The active scene is left as it was.
    auto op = SceneManager::LoadSceneAsync("Restourent9");
    SceneManager::LoadScene("Restourent9");
    Engine::Get().StepFor(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(log.Contains("Restourent9"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Map");
}

// A button handler that loads the next scene runs inside the very scene it unloads.
TEST_F(Scenes, LoadSceneFromACallbackFreesTheOldSceneOnlyAfterTheCallback) {
    SceneManager::LoadScene("Map");
    auto* map = SceneManager::GetActiveScene()->root()->Find("map")->GetComponent<Recorder>();
    Ref<Recorder> mapRef = map;
    // The new scene is already active when LoadScene returns, but the old one must live until this
    // lambda ends. The tag is changed after the load, so "map(after):OnDestroy" in the journal
    // proves that destruction came later than the callback.
    map->onUpdate = [map, mapRef] {
        SceneManager::LoadScene("Restourent1");
        EXPECT_TRUE(mapRef) << "still here while its own Update runs";
        map->tag = "map(after)";  // touching itself must be safe
    };
    Step();
    EXPECT_FALSE(mapRef);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Restourent1");
    EXPECT_EQ(enginetest::JournalOf(":OnDestroy"), Lines{"map(after):OnDestroy"});
}

// Tests and the runner tap between frames; the tapped button's scene goes while its click runs.
TEST_F(Scenes, ATappedButtonMayLoadTheNextSceneBetweenFrames) {
    SceneManager::LoadScene("Map");
    Node* play = SceneManager::GetActiveScene()->root()->CreateChild("PlayBtn");
    play->size = {220, 90};
    play->AddComponent<TapArea>();
    auto* button = play->AddComponent<Button>();
    int clicks = 0;
    // The first listener replaces the scene that owns the button, and the second must still be
    // called. The listener list therefore has to survive the load until the whole click is over,
    // even though no frame is running.
    button->onClick.AddListener([] { SceneManager::LoadScene("Restourent1"); });
    button->onClick.AddListener([&clicks] { ++clicks; });
    Step();
    EXPECT_EQ(Input::Tap(play), play);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Restourent1");
    EXPECT_EQ(clicks, 1);
    Step();
}

TEST_F(Scenes, DontDestroyOnLoadKeepsANodeAndItsComponentsAcrossAChange) {
    SceneManager::LoadScene("Map");
    Node* keeper = SceneManager::GetActiveScene()->root()->CreateChild("keeper");
    keeper->localPosition = {10, 20};
    auto* rec = keeper->AddComponent<Recorder>("keeper");
    keeper->CreateChild("part");
    DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(keeper->Find("part")->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(keeper->position(), Vec3(10, 20));
    // Uses up the keeper's Start before the journal is cleared. The later list has no keeper line
    // at all: a load neither disables nor wakes a kept node again, and its update count runs on to
    // 2.
    Step();
    Journal().clear();

    SceneManager::LoadScene("Restourent1");
    Step();
    EXPECT_EQ(Journal(),
              (Lines{"map:OnDisable", "map:OnDestroy", "cook:Awake", "cook:OnEnable", "cook:Start"}));
    EXPECT_EQ(rec->updates, 2);
    EXPECT_EQ(keeper->Path(), "DontDestroyOnLoad/keeper");
}

// A kept manager in the manner of the game's services: the first one stays, a later copy removes itself.
struct Manager : Component {
    static inline Singleton<Manager> instance;
    std::string origin;
    explicit Manager(std::string o) : origin(std::move(o)) {}
    // Register accepts the first instance and moves its node to the persistent scene. For a later
    // copy it returns false and the copy's node is destroyed, so "kept" is noted only once, while
    // OnDestroy still runs for the copy.
    void Awake() override {
        if (instance.Register(this)) Note("kept " + origin);
    }
    void OnDestroy() override {
        Note("destroyed " + origin);
        instance.Unregister(this);
    }
};

TEST_F(Scenes, KeptSingletonSurvivesAndTheNextScenesCopyRemovesItsOwnNode) {
    SceneManager::Register("Loading", [](Scene& s) {
        Node* m = s.root()->CreateChild("GameDataManager");
        m->AddComponent<Manager>("loading");
        m->AddComponent<Recorder>("loadingRecorder");
    });
    SceneManager::Register("Map2", [](Scene& s) {
        s.root()->CreateChild("GameDataManager")->AddComponent<Manager>("map");
        s.root()->CreateChild("map")->AddComponent<Recorder>("map");
    });
    SceneManager::LoadScene("Loading");
    Manager* first = Manager::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->scene(), SceneManager::PersistentScene());

    SceneManager::LoadScene("Map2");
    EXPECT_EQ(Manager::instance.Get(), first);
    Node* copy = SceneManager::GetActiveScene()->root()->Find("GameDataManager");
    EXPECT_EQ(copy, nullptr) << "the copy's node is already on its way out";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->root()->childCount(), 1);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<Manager>(), first);
    // There is no "kept map", since the copy was turned away in Awake. Both Starts come from the
    // single Step, the active scene before the persistent one, and the copy is destroyed at the
    // end of that frame. The recorder sharing the first manager's node was kept along with it.
    EXPECT_EQ(Journal(),
              (Lines{"kept loading", "loadingRecorder:Awake", "loadingRecorder:OnEnable", "map:Awake",
                     "map:OnEnable", "map:Start", "loadingRecorder:Start", "destroyed map"}));

    Engine::Get().Reset();
    EXPECT_EQ(Manager::instance.Get(), nullptr) << "a reset lets the next test start clean";
}

// Registers nowhere: found on first use, as the game's stores are when a scene is built without them.
struct Found : Component {
    static inline Singleton<Found> kept;
};

TEST_F(Scenes, SingletonFoundOnFirstUseIsKeptAcrossScenes) {
    SceneManager::LoadScene("Map");
    EXPECT_EQ(Found::kept.GetOrFind(), nullptr) << "nothing to find";
    Found* placed = SceneManager::GetActiveScene()->root()->CreateChild("store")->AddComponent<Found>();
    EXPECT_EQ(Found::kept.Get(), nullptr) << "Get never searches";
    // The earlier miss was not remembered, so this call searches again. Finding the instance also
    // moves its node to the persistent scene, which is why it outlives the next load.
    EXPECT_EQ(Found::kept.GetOrFind(), placed);
    SceneManager::LoadScene("Restourent1");
    Step();
    EXPECT_EQ(Found::kept.Get(), placed);
    EXPECT_EQ(placed->node()->Path(), "DontDestroyOnLoad/store");
    Engine::Get().Reset();
    EXPECT_EQ(Found::kept.Get(), nullptr) << "a freed instance is not handed out, with no OnDestroy";
}

// A scene's own handler: the next scene's copy takes over from the one that went with its scene.
struct Local : SingletonComponent<Local, SingletonLifetime::Scene> {};

TEST_F(Scenes, SceneSingletonGoesWithItsSceneAndTheNextOneTakesOver) {
    SceneManager::Register("Street", [](Scene& s) {
        s.root()->CreateChild("walkers")->AddComponent<Local>();
        s.root()->CreateChild("walkersAgain")->AddComponent<Local>();
    });
    SceneManager::LoadScene("Street");
    Step();
    Local* first = Local::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->Path(), "Street/walkers");
    EXPECT_EQ(FindObjectsOfType<Local>().size(), 1u) << "the second copy removed itself";

    // Map has no such component, so the instance must read as null rather than as the freed one.
    // After Street is loaded again only the path is compared, because first dangles by then.
    SceneManager::LoadScene("Map");
    Step();
    EXPECT_EQ(Local::Instance(), nullptr);
    SceneManager::LoadScene("Street");
    Step();
    ASSERT_NE(Local::Instance(), nullptr);
    EXPECT_EQ(Local::Instance()->node()->Path(), "Street/walkers");
}

TEST_F(Scenes, FindObjectsOfTypeSeesActiveAndKeptObjectsOnly) {
    SceneManager::LoadScene("Map");
    Node* root = SceneManager::GetActiveScene()->root();
    // Inactive and dying nodes are left out of the search, but a disabled component on an active
    // node is found, so "off" stays in the list. The kept node is listed after those of the active
    // scene.
    root->CreateChild("hidden")->AddComponent<Recorder>("hidden")->node()->SetActive(false);
    root->CreateChild("dying")->AddComponent<Recorder>("dying")->node()->Destroy();
    root->CreateChild("off")->AddComponent<Recorder>("off")->SetEnabled(false);
    Node* kept = root->CreateChild("kept");
    kept->AddComponent<Recorder>("kept");
    DontDestroyOnLoad(kept);
    SceneManager::LoadSceneAsync("Restourent1");  // pending, not searched

    std::vector<std::string> tags;
    for (auto* r : FindObjectsOfType<Recorder>()) tags.push_back(r->tag);
    EXPECT_EQ(tags, (Lines{"map", "off", "kept"}));
}

TEST_F(Scenes, DontDestroyOnLoadOfASceneRootIsRefused) {
    SceneManager::LoadScene("Map");
    platform::LogCapture log;
    DontDestroyOnLoad(SceneManager::GetActiveScene()->root());
    EXPECT_TRUE(log.Contains("scene root"));
    EXPECT_EQ(SceneManager::GetActiveScene()->root()->scene(), SceneManager::GetActiveScene());
}

TEST_F(Scenes, NodeKeptFromAPendingSceneComesToLifeInThePersistentScene) {
    SceneManager::Register("WithKeeper", [](Scene& s) {
        Node* k = s.root()->CreateChild("k");
        k->AddComponent<Recorder>("k");
        DontDestroyOnLoad(k);
    });
    // No Step follows: k left the pending scene while it was being built, so it wakes within this
    // call instead of waiting for the switch.
    SceneManager::LoadSceneAsync("WithKeeper");
    EXPECT_EQ(Journal(), (Lines{"k:Awake", "k:OnEnable"}));
}

}  // namespace
}  // namespace enginetest
