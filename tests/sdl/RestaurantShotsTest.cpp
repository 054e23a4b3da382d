#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "GameShots.h"
#include "engine/Input.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "map/LevelStart.h"

namespace {

// Restaurant 1 played in the window backend, drawn at the moments a player sees most: the level's
// instructions, the level under way, a burnt item, an angry customer.
class RestaurantShotsTest : public GameShotsTest {
protected:
    engine::Skeleton* CustmerWith(const std::string& clip) {
        for (auto* s : engine::FindObjectsOfType<engine::Skeleton>())
            if (s->currentClip() == clip && s->node()->Path().find("custmer") != std::string::npos) return s;
        return nullptr;
    }
};

TEST_F(RestaurantShotsTest, ALevelOfRestaurantOneAsThePlayerSeesIt) {
    const game::LevelStart::Result start = game::LevelStart::Play(1, 1);
    const auto& load = start.load;
    ASSERT_TRUE(load) << start.message;
    ASSERT_TRUE(RunUntil([&] { return load->isDone; }, 10));
    ASSERT_TRUE(RunUntil([] { return false; }, 0.8f) || true);  // the panel's pop-up settles
    Shot("1-instruction-panel");

    const std::string kitchen = "Restourent1/Canvas/floor/kitchen/";
    engine::Input::Tap(At("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
    RunUntil([] { return false; }, 0.8f);
    engine::Input::Tap(At(kitchen + "egg"));
    engine::Input::Tap(At(kitchen + "stove/burner0"));
    engine::Input::Tap(At(kitchen + "coffee"));
    ASSERT_TRUE(RunUntil([&] { return CustmerWith("idel_02") != nullptr; }, 20));
    RunUntil([] { return false; }, 1.5f);  // the order bubble comes up
    Shot("2-mid-level");

    auto* burner = At(kitchen + "stove/burner0/itemImage")->GetComponent<engine::Image>();
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& s = burner->sprite.name;
            return s.size() > 6 && s.compare(s.size() - 6, 6, "Burned") == 0;
        },
        60));
    Shot("3-burnt-item");

    ASSERT_TRUE(RunUntil([&] { return CustmerWith("angry_04") != nullptr; }, 240));
    RunUntil([] { return false; }, 0.3f);
    Shot("4-angry-customer");
}

// Every kitchen half-way through a level of its middle, with customers seated at their tables.
TEST_F(RestaurantShotsTest, EveryRestaurantMidLevel) {
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const game::LevelStart::Result start = game::LevelStart::Play(r, 30);
        const auto& load = start.load;
        ASSERT_TRUE(load) << start.message;
        ASSERT_TRUE(RunUntil([&] { return load->isDone; }, 10));
        RunUntil([] { return false; }, 0.8f);
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        if (engine::Node* skip = At(canvas + "StoreSkipBtn"); skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            RunUntil([] { return false; }, 0.8f);
        }
        engine::Input::Tap(At(canvas + "instructionPanel/content/PlayBtn"));
        ASSERT_TRUE(RunUntil(
            [] {
                int seated = 0;
                for (auto* s : engine::FindObjectsOfType<engine::Skeleton>())
                    if (s->currentClip() == "idel_02" &&
                        s->node()->Path().find("custmer") != std::string::npos)
                        ++seated;
                return seated >= 2;
            },
            40));
        RunUntil([] { return false; }, 1.5f);
        Shot(std::to_string(4 + r) + "-restaurant" + std::to_string(r));
    }
}

}  // namespace
