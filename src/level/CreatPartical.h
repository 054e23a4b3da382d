#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "level/RewardType.h"

namespace game {

// A burst of coins, gems or bags over a reward counter: the pictures fly out, drift and pop one by
// one inside a ring. The scene places it; nothing of the game's own flow starts it.
class CreatPartical : public engine::Component {
public:
    // Scene values.
    engine::Sprite coin, gem, bag;
    engine::Sprite ring_Coin, ring_Gem, ring_Bag;
    int minCount = 8;
    int maxCount = 20;
    RewardType debugRewardType = RewardType::Coins;  // not used
    int debugRewardAmount = 0;                       // not used

    static constexpr int kImages = 30;
    static constexpr float kSpread = 400;

    void Start() override;
    void AnimateParticals(int rewardQuantity, RewardType r_Type);

    const std::vector<engine::Image*>& childImages() const { return children; }
    const std::vector<engine::Image*>& siblingImages() const { return siblings; }

private:
    engine::Routine Pop(engine::Image* image, engine::Image* ring, engine::Vec3 point, RewardType type);
    void MakeImages();

    std::vector<engine::Image*> children;
    std::vector<engine::Image*> siblings;
};

}  // namespace game
