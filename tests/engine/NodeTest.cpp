/*
 * Checks the node tree: lookup by path, sibling order, world transforms, reparenting and component
 * searches. Each test loads a small scene and works on the nodes directly. No test here calls
 * Step, so all these changes must be visible as soon as the call returns, including the OnDisable
 * and OnEnable that reparenting causes.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/Log.h"

using namespace engine;

namespace enginetest {
namespace {

class Nodes : public EngineTest {
protected:
    // Restourent1/Canvas/HUD/{coinsText,timerText}, Restourent1/seat0
    Node* Build() {
        return LoadScene("Restourent1", [](Node& r) {
            Node* hud = r.CreateChild("Canvas")->CreateChild("HUD");
            hud->CreateChild("coinsText");
            hud->CreateChild("timerText");
            r.CreateChild("seat0");
        });
    }
};

TEST_F(Nodes, FindAndPathUseChildNames) {
    Node* root = Build();
    Node* coins = root->Find("Canvas/HUD/coinsText");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Path(), "Restourent1/Canvas/HUD/coinsText");
    EXPECT_EQ(root->Find("Canvas")->Find("HUD/timerText")->name(), "timerText");
    // An empty segment makes a path fail, whether it comes from an empty string or from a leading,
    // trailing or doubled slash. The last entry exists deeper down, but Find follows the path from
    // direct children and does not search the subtree.
    for (const char* bad : {"", "Canvas/", "/Canvas", "Canvas//HUD", "Canvas/Nope", "coinsText"})
        EXPECT_EQ(root->Find(bad), nullptr) << bad;
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_TRUE(coins->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(coins));
}

TEST_F(Nodes, SiblingIndexMovesWithinTheParent) {
    Node* root = LoadScene("S", [](Node& r) {
        for (const char* n : {"a", "b", "c", "d"}) r.CreateChild(n);
    });
    auto names = [root] {
        std::string s;
        for (auto& c : root->children()) s += c->name();
        return s;
    };
    // The index counts after the node is taken out: removing a leaves bcd, and inserting at 2
    // gives bcad.
    root->Find("a")->SetSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    root->Find("d")->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    root->Find("d")->SetAsLastSibling();
    EXPECT_EQ(names(), "bcad");
    // An index past the end is clamped, so b becomes the last child.
    root->Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "cadb");
    EXPECT_EQ(root->Find("a")->GetSiblingIndex(), 1);
}

TEST_F(Nodes, WorldTransformFollowsParentsPositionScaleAndRotation) {
    Node* root = LoadScene("S", [](Node&) {});
    Node* parent = root->CreateChild("parent");
    parent->localPosition = {100, 50};
    parent->localScale = {2, 2, 1};
    parent->localRotation = 90;
    Node* child = parent->CreateChild("child");
    child->localPosition = {10, 0};
    // Scale comes first, then rotation, then the parent's position: (10, 0) doubles to (20, 0),
    // turns by 90 degrees to (0, 20) and lands at (100, 70).
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 70, 1e-4);
    EXPECT_EQ(child->lossyScale(), Vec3(2, 2, 1));

    // Setting a world position has to undo the parent's transform in reverse order: (-100, -50)
    // from the parent turns back to (-50, 100) and halves to a local (-25, 50).
    child->SetPosition({0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->position().y, 0, 1e-4);
}

TEST_F(Nodes, SetParentKeepsTheWorldTransformUnlessAskedNotTo) {
    Node* root = LoadScene("S", [](Node&) {});
    Node* a = root->CreateChild("a");
    a->localPosition = {100, 0};
    a->localScale = {2, 2, 2};
    Node* b = root->CreateChild("b");
    b->localPosition = {-50, 30};
    Node* item = a->CreateChild("item");
    item->localPosition = {5, 5};

    // Under a the item stands at 100 + 2 * 5 = 110 and 0 + 2 * 5 = 10. To stay there under b, its
    // local position becomes (160, -20) and its local scale 2.
    item->SetParent(b);
    EXPECT_EQ(item->parent(), b);
    EXPECT_NEAR(item->position().x, 110, 1e-4);
    EXPECT_NEAR(item->position().y, 10, 1e-4);
    EXPECT_EQ(item->lossyScale(), Vec3(2, 2, 2));

    item->SetParent(a, false);
    EXPECT_NEAR(item->localPosition.x, 160, 1e-4);  // local kept from under b
    item->SetParent(nullptr);
    EXPECT_EQ(item->parent(), root) << "null parent: a root-level object of its scene";
}

TEST_F(Nodes, SetParentRefusesLoopsAndRoots) {
    Node* root = LoadScene("S", [](Node&) {});
    Node* a = root->CreateChild("a");
    Node* b = a->CreateChild("b");
    platform::LogCapture log;
    // Accepting this would cut a and b off from the root in a cycle, so the call logs a message
    // and leaves the tree as it was.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), root);
    EXPECT_TRUE(log.Contains("own child"));
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(Nodes, MovingUnderAnInactiveParentSwitchesOffAndBackOn) {
    Node* root = LoadScene("S", [](Node& r) {
        r.CreateChild("closed")->SetActive(false);
        r.CreateChild("item")->AddComponent<Recorder>("item");
    });
    Journal().clear();
    Node* item = root->Find("item");
    // Reparenting compares activity in the hierarchy before and after the move. The item's own
    // flag never changes, and coming back gives OnEnable without a second Awake.
    item->SetParent(root->Find("closed"));
    EXPECT_FALSE(item->activeInHierarchy());
    item->SetParent(root);
    EXPECT_EQ(Journal(), (Lines{"item:OnDisable", "item:OnEnable"}));
}

TEST_F(Nodes, ComponentLookupsHonourActivityUnlessAskedToIncludeInactive) {
    struct Tag : Component {};
    struct Other : Component {};
    Node* root = LoadScene("S", [](Node& r) {
        Node* panel = r.CreateChild("panel");
        panel->AddComponent<Other>();
        Node* shown = panel->CreateChild("shown");
        shown->AddComponent<Tag>();
        Node* hidden = panel->CreateChild("hidden");
        hidden->AddComponent<Tag>();
        hidden->SetActive(false);
    });
    Node* panel = root->Find("panel");
    EXPECT_EQ(panel->GetComponentsInChildren<Tag>().size(), 1u);
    EXPECT_EQ(panel->GetComponentsInChildren<Tag>(true).size(), 2u);
    // The search includes the node it starts from: hidden has no children, and with true it finds
    // its own Tag.
    EXPECT_EQ(panel->Find("hidden")->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_NE(panel->Find("hidden")->GetComponentInChildren<Tag>(true), nullptr);
    EXPECT_EQ(panel->Find("shown")->GetComponentInParent<Other>(), panel->GetComponent<Other>());
    EXPECT_EQ(panel->GetComponent<Tag>(), nullptr);
}

}  // namespace
}  // namespace enginetest
