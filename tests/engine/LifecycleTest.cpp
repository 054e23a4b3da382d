/*
 * Checks when components get Awake, OnEnable, Start, Update, OnDisable and OnDestroy while nodes
 * are built, switched and destroyed. Tests build a small scene in a callback, act on it between or
 * inside Steps, and compare the journal, where a recorder leaves "tag:Call" lines, with what is
 * expected. Waking and switching happen inside the call that causes them; Start, Update and
 * freeing wait for a Step. The journal grows until cleared, so an expected list depends on the
 * last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"

using namespace engine;

namespace enginetest {
namespace {

class Lifecycle : public EngineTest {};

// Awake and OnEnable run inside LoadScene in the order the components were added, with the last
// Awake before the first OnEnable. Start waits for a Step and follows the tree, so a2 moves ahead
// of b1. These recorders count updates without journalling them.
TEST_F(Lifecycle, SceneStartsAwakeAllThenEnableAllInCreationOrderThenStartBeforeUpdate) {
    LoadScene("Kitchen", [](Node& root) {
        Node* a = root.CreateChild("a");
        Node* b = root.CreateChild("b");
        a->AddComponent<Recorder>("a1");
        b->AddComponent<Recorder>("b1");
        a->AddComponent<Recorder>("a2");  // later than b1 although earlier in the tree
    });
    EXPECT_EQ(Journal(),
              (Lines{"a1:Awake", "b1:Awake", "a2:Awake", "a1:OnEnable", "b1:OnEnable", "a2:OnEnable"}));
    Journal().clear();
    Step();
    Step();
    EXPECT_EQ(Journal(), (Lines{"a1:Start", "a2:Start", "b1:Start"}));  // once each, in tree order
    auto* a1 = SceneManager::GetActiveScene()->root()->Find("a")->GetComponent<Recorder>();
    EXPECT_EQ(a1->updates, 2);
}

TEST_F(Lifecycle, NothingRunsWhileTheBuilderBuilds) {
    SceneManager::Register("Map", [](Scene& s) {
        s.root()->CreateChild("x")->AddComponent<Recorder>("x");
        EXPECT_TRUE(Journal().empty());
    });
    SceneManager::LoadScene("Map");
    EXPECT_EQ(Journal().front(), "x:Awake");
}

TEST_F(Lifecycle, InactiveNodeWakesWhenItFirstBecomesActiveInHierarchy) {
    Node* root = LoadScene("S", [](Node& r) {
        Node* panel = r.CreateChild("panel");
        // Switched off before the button exists, so the load never finds the button active in the
        // hierarchy, although its own flag stays true.
        panel->SetActive(false);
        panel->CreateChild("button")->AddComponent<Recorder>("button");
    });
    Step();
    EXPECT_TRUE(Journal().empty());
    Node* panel = root->Find("panel");
    Node* button = root->Find("panel/button");
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    panel->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"button:Awake", "button:OnEnable"}));
    EXPECT_EQ(button->GetComponent<Recorder>()->updates, 0);
    Step();
    EXPECT_EQ(Journal().back(), "button:Start");
    EXPECT_EQ(button->GetComponent<Recorder>()->updates, 1);

    Journal().clear();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"button:OnDisable", "button:OnEnable"}));  // no second Awake
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabledNorStartedNorUpdated) {
    Node* root = LoadScene("S", [](Node& r) {
        auto* rec = r.CreateChild("n")->AddComponent<Recorder>("n");
        // Disabled during the build, before the wake-up: Awake needs only an active node and still
        // runs, while OnEnable, Start and updates wait for SetEnabled(true).
        rec->SetEnabled(false);
    });
    Step();
    EXPECT_EQ(Journal(), Lines{"n:Awake"});
    auto* rec = root->Find("n")->GetComponent<Recorder>();
    EXPECT_EQ(rec->updates, 0);
    EXPECT_FALSE(rec->isActiveAndEnabled());

    rec->SetEnabled(true);
    EXPECT_EQ(Journal().back(), "n:OnEnable");
    Step();
    EXPECT_EQ(Journal().back(), "n:Start");
    EXPECT_EQ(rec->updates, 1);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsNextUpdate) {
    Node* root = LoadScene("S", [](Node& r) { r.CreateChild("host")->AddComponent<Recorder>("host"); });
    Step();
    auto* host = root->Find("host")->GetComponent<Recorder>();
    Recorder* added = nullptr;
    // Runs again in the second Step, so the null check is what keeps it from adding another
    // component there.
    host->onUpdate = [&] {
        if (!added) added = host->node()->AddComponent<Recorder>("added");
    };
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Lines{"added:Awake", "added:OnEnable"}));
    EXPECT_EQ(added->updates, 0) << "added during the Update walk: waits for the next frame";
    Step();
    EXPECT_EQ(Journal().back(), "added:Start");
    EXPECT_EQ(added->updates, 1);
}

TEST_F(Lifecycle, SetActiveFalseDisablesTheWholeSubtreeOnlyWhatWasEnabled) {
    Node* root = LoadScene("S", [](Node& r) {
        Node* top = r.CreateChild("top");
        top->AddComponent<Recorder>("top");
        top->CreateChild("child")->AddComponent<Recorder>("child");
        top->CreateChild("off")->AddComponent<Recorder>("off")->SetEnabled(false);
    });
    Journal().clear();
    // The parent is journalled before its child. The component tagged off was disabled during the
    // build and never got OnEnable, so it gets no OnDisable.
    root->Find("top")->SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"top:OnDisable", "child:OnDisable"}));
    Journal().clear();
    root->Find("top")->SetActive(false);  // no change, no calls
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, SetEnabledFalseCallsOnDisableAndStopsUpdates) {
    Node* root = LoadScene("S", [](Node& r) { r.CreateChild("n")->AddComponent<Recorder>("n"); });
    Step();
    auto* rec = root->Find("n")->GetComponent<Recorder>();
    rec->SetEnabled(false);
    EXPECT_EQ(Journal().back(), "n:OnDisable");
    Step();
    EXPECT_EQ(rec->updates, 1);
}

TEST_F(Lifecycle, DestroySwitchesOffAtOnceAndFreesAtTheEndOfTheFrame) {
    Node* root = LoadScene("S", [](Node& r) {
        Node* n = r.CreateChild("n");
        n->AddComponent<Recorder>("n");
        n->CreateChild("kid")->AddComponent<Recorder>("kid");
    });
    Step();
    Node* n = root->Find("n");
    Ref<Node> node = n;
    // Both references are taken before Destroy, because afterwards Find and GetComponent no longer
    // return what is dying. They turn false once the objects are freed; the raw pointer n is good
    // only until the next Step.
    Ref<Recorder> kid = n->Find("kid")->GetComponent<Recorder>();
    Journal().clear();

    n->Destroy();
    EXPECT_EQ(Journal(), (Lines{"n:OnDisable", "kid:OnDisable"}));
    EXPECT_TRUE(n->isDestroyed());
    EXPECT_FALSE(n->activeInHierarchy());
    EXPECT_TRUE(node) << "freed only at the destroy step";
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->Find("n"), nullptr);

    Step();
    EXPECT_EQ(Journal(), (Lines{"n:OnDisable", "kid:OnDisable", "n:OnDestroy", "kid:OnDestroy"}));
    EXPECT_FALSE(node);
    EXPECT_FALSE(kid);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(Lifecycle, DestroyedTwiceOrWithItsParentGetsOneOnDestroy) {
    Node* root = LoadScene("S", [](Node& r) {
        Node* p = r.CreateChild("p");
        p->AddComponent<Recorder>("p");
        p->CreateChild("c")->AddComponent<Recorder>("c");
    });
    Node* p = root->Find("p");
    // c is destroyed directly and again through its parent, p by two direct calls. The expected
    // order follows the requests, c before p, whereas a single Destroy on a parent reports the
    // parent first.
    p->Find("c")->Destroy();
    p->Destroy();
    p->Destroy();
    Step();
    EXPECT_EQ(enginetest::JournalOf(":OnDestroy"), (Lines{"c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(Lifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    Node* root = LoadScene("S", [](Node& r) {
        Node* n = r.CreateChild("n");
        // Inactive before the recorder is added and never switched on, so Awake never runs, and
        // OnDestroy is owed only to a component that has woken.
        n->SetActive(false);
        n->AddComponent<Recorder>("n");
    });
    root->Find("n")->Destroy();
    Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, OnDestroyMayDestroyMoreInTheSameFlush) {
    struct Chain : Component {
        Node* next = nullptr;
        void OnDestroy() override {
            enginetest::Note(node()->name() + ":OnDestroy");
            if (next) next->Destroy();
        }
    };
    Node* root = LoadScene("S", [](Node& r) {
        auto* a = r.CreateChild("a")->AddComponent<Chain>();
        a->next = r.CreateChild("b");
        a->next->AddComponent<Chain>();
    });
    Ref<Node> b = root->Find("b");
    root->Find("a")->Destroy();
    // One Step must free both nodes. The request for b is made while a is being flushed, so a
    // flush working from a list fixed at its start would leave b alive.
    Step();
    EXPECT_EQ(Journal(), (Lines{"a:OnDestroy", "b:OnDestroy"}));
    EXPECT_FALSE(b);
}

// A walk goes over a snapshot: what is destroyed during it is skipped, what is added waits.
TEST_F(Lifecycle, WalkSkipsWhatIsDestroyedAndDefersWhatIsAdded) {
    Node* root = LoadScene("S", [](Node& r) {
        r.CreateChild("first")->AddComponent<Recorder>("first");
        r.CreateChild("second")->AddComponent<Recorder>("second", true);
    });
    // Gives second its only update, journalled because of the extra true argument. The callback
    // set below destroys it in the next Step before its turn, so the count over the whole journal
    // stays at 1.
    Step();
    auto* first = root->Find("first")->GetComponent<Recorder>();
    Recorder* spawned = nullptr;
    first->onUpdate = [&] {
        if (spawned) return;
        root->Find("second")->Destroy();
        spawned = root->CreateChild("spawned")->AddComponent<Recorder>("spawned");
    };
    Step();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "second:Update"), 1)
        << "destroyed before its turn in the walk";
    EXPECT_EQ(spawned->updates, 0);
    Step();
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(Lifecycle, ComponentAddedToADyingNodeNeverWakes) {
    Node* root = LoadScene("S", [](Node& r) { r.CreateChild("n"); });
    Node* n = root->Find("n");
    n->Destroy();
    n->AddComponent<Recorder>("late");
    Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, ObjectIdsAreNeverReused) {
    Node* root = LoadScene("S", [](Node&) {});
    ObjectId last = root->instanceId();
    std::vector<ObjectId> freed;
    for (int i = 0; i < 50; ++i) {
        Node* n = root->CreateChild("n");
        EXPECT_GT(n->instanceId(), last);
        last = n->instanceId();
        freed.push_back(last);
        // Each node is freed before the next is created, so an id handed out again would fail the
        // greater-than check on the following pass.
        n->Destroy();
        Step();
    }
    for (ObjectId id : freed) EXPECT_FALSE(Object::IsAlive(id));
    EXPECT_TRUE(Object::IsAlive(root->instanceId()));
}

// Freeing one object leaves its neighbours by id alive, across many ids; ids not yet given out are dead.
TEST_F(Lifecycle, FreeingAnObjectLeavesItsNeighboursAlive) {
    Node* root = LoadScene("S", [](Node&) {});
    std::vector<Node*> made;
    for (int i = 0; i < 200; ++i) made.push_back(root->CreateChild("n"));
    std::vector<ObjectId> kept, freed;
    // Frees i = 1, 4, 7 up to 199, which is 67 of the 200 nodes, so freed ids lie between kept
    // ones. Ids are read before Destroy because freed entries of made dangle after the Step.
    for (std::size_t i = 0; i < made.size(); ++i) {
        (i % 3 == 1 ? freed : kept).push_back(made[i]->instanceId());
        if (i % 3 == 1) made[i]->Destroy();
    }
    Step();
    for (ObjectId id : kept) EXPECT_TRUE(Object::IsAlive(id)) << id;
    for (ObjectId id : freed) EXPECT_FALSE(Object::IsAlive(id)) << id;
    // From the ids kept, not made.back(): the last node may be one of the freed.
    const ObjectId next = std::max(kept.back(), freed.back()) + 1;
    // Node 199 is a freed one (199 % 3 is 1) and has the highest id, so next is one past it. Zero
    // belongs to no object.
    for (ObjectId id : {ObjectId{0}, next, next + 64, ObjectId{1} << 40})
        EXPECT_FALSE(Object::IsAlive(id)) << id;
}

TEST_F(Lifecycle, SceneRootCannotBeDestroyed) {
    Node* root = LoadScene("S", [](Node& r) { r.AddComponent<Recorder>("root"); });
    // The request is ignored, not deferred: even after a whole Step the same node is still the
    // active scene's root.
    root->Destroy();
    Step();
    EXPECT_FALSE(root->isDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene()->root(), root);
}

}  // namespace
}  // namespace enginetest
