#pragma once
// Small headless scenes for the kitchen and the waiter: a rectangular walking loop, a waiter, and
// whatever points, producers and stations a test builds, with a level controller whose play has begun.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "context/LocationScript.h"
#include "context/PointScript.h"
#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "scenes/LevelLinks.h"
#include "service/WaiterScript.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace kitchen_test {

using engine::Node;
using engine::Vec3;

// The loop: corner 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right. Going "left" (k + 1)
// runs counter-clockwise, so a spot on the top side has leftCorner 0 and rightCorner 3.
constexpr float kLeft = -400, kRight = 400, kTop = 200, kBottom = -200;
inline const Vec3 kCornerPositions[4] = {{kLeft, kTop}, {kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}};

// Test names and failure messages from a case table's `name` text.
inline std::string CaseName(const char* text) {
    std::string n;
    for (const char* p = text; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}
#define KITCHEN_CASE_PRINTER(Case) \
    inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
struct NamedCase {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param.name);
    }
};

inline engine::Sprite Picture(const std::string& name) { return engine::Sprite{name, {64, 64}}; }

class SceneTest : public testutil::HeadlessTest {
public:
    struct SpotSpec {
        Vec3 position;
        int leftCorner;
        int rightCorner;
    };

protected:
    SceneTest() : HeadlessTest({.tag = "kitchen"}) {}

    void SetUp() override {
        HeadlessTest::SetUp();
        game::GameManager::Instance()->CurrentLevel = 5;  // past the levels with tutorial speed-ups
    }

    // Builds the scene (a level controller at its root first), hands its components the level as the
    // restaurant's builder does, and runs it up to its first frame.
    void Load(const std::function<void(Node* root)>& build, bool playStarted = true) {
        engine::SceneManager::Register("KitchenFixture", [this, build](engine::Scene& scene) {
            root_ = scene.root();
            level_ = root_->AddComponent<game::EprisodeManager>();
            build(root_);
            testutil::HandLevelContext(root_);
            if (!level_->tutorial)
                level_->tutorial = root_->GetComponentInChildren<game::TutorialScript>(true);
            game::HandLevelLinks(root_, *level_);
        });
        engine::SceneManager::LoadScene("KitchenFixture");
        if (playStarted) level_->isGamePlayStart = true;
    }

    void Step(int frames = 1, float dt = kFrame) { testutil::StepFrames(frames, dt); }
    void StepFor(float seconds, float dt = kFrame) { testutil::StepSeconds(seconds, dt); }

    static Node* At(Node* parent, const std::string& name, Vec3 world) {
        Node* n = parent->CreateChild(name);
        n->SetPosition(world);
        return n;
    }

    // --- waiter and loop ---
    game::WaiterScript* MakeWaiter(Node* root, Vec3 position, float moveSpeed = 100) {
        for (int k = 0; k < 4; ++k) corners_[k] = At(root, "corner" + std::to_string(k), kCornerPositions[k]);
        Node* n = At(root, "waiter", position);
        auto* waiter = n->AddComponent<game::WaiterScript>();
        waiter->moveSpeed = moveSpeed;
        for (int k = 0; k < 4; ++k) waiter->cornners[k] = corners_[k];
        Node* figure = n->CreateChild("figure");
        waiter->sG = figure->CreateChild("skeleton")->AddComponent<engine::Skeleton>();
        waiter->RightHandItemImage = MakeHand(n, "rightHand");
        waiter->LeftHandItemImage = MakeHand(n, "leftHand");
        waiter->tick = At(root, "tick", {});
        waiter->tick->SetActive(false);
        waiter->foodItems = {{"eggL1", Picture("egg")},
                             {"eggL1cooked", Picture("friedEgg")},
                             {"eggL1cooked+bread", Picture("eggBread")},
                             {"coffee", Picture("coffee")},
                             {"fries", Picture("fries")}};
        return waiter;
    }

    static engine::Image* MakeHand(Node* waiter, const std::string& name) {
        Node* hand = waiter->CreateChild(name);
        auto* image = hand->AddComponent<engine::Image>();
        image->color = engine::Color::Clear();
        hand->CreateChild("coffeeMarker")->SetActive(false);
        return image;
    }

    // A route point with its standing spots; the partner component goes on the returned node.
    static game::PointScript* MakePoint(Node* root, const std::string& name, game::PointType type,
                                        const std::vector<SpotSpec>& spots) {
        Node* n = At(root, name, spots.empty() ? Vec3{} : spots.front().position + Vec3{0, 80, 0});
        auto* point = n->AddComponent<game::PointScript>();
        point->pointType = type;
        for (size_t i = 0; i < spots.size(); ++i) {
            Node* spot = At(root, name + "Spot" + std::to_string(i), spots[i].position);
            auto* loc = spot->AddComponent<game::LocationScript>();
            loc->leftCorner = spots[i].leftCorner;
            loc->rightCorner = spots[i].rightCorner;
            point->LocationPoints.push_back(spot);
        }
        return point;
    }

    // Route nodes by name, in the order the waiter walks them (the spot last).
    static std::vector<std::string> WalkOrder(const game::Route& route) {
        std::vector<std::string> names;
        for (auto it = route.route.rbegin(); it != route.route.rend(); ++it) names.push_back((*it)->name());
        return names;
    }

    static constexpr float kFrame = 0.02f;
    Node* root_ = nullptr;
    game::EprisodeManager* level_ = nullptr;
    Node* corners_[4] = {};
};

}  // namespace kitchen_test
