#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Skeleton.h"

namespace game {

class UpgradeChecker;

// The kitchen helper: walks to the producer or station that works and cuts there.
class SetHelperAnimation : public engine::Component {
public:
    engine::Skeleton* sG = nullptr;
    engine::Node* cheesePos = nullptr;
    engine::Node* baconPos = nullptr;
    engine::Node* lattucePos = nullptr;
    const UpgradeChecker* cheese = nullptr;  // upgrade checker of the cheese producer
    std::string helperWorkon;
    bool ismove = false;

    static constexpr float kWalkSeconds = 1.0f;
    static constexpr const char* kCutClip = "cutting with knif";
    static constexpr const char* kIdleClip = "idle";

    void Start() override;

    void WantHelper(const std::string& pos);
    void FreeHelper(const std::string& pos);

private:
    engine::Node* PositionFor(const std::string& pos) const;
    void PlayCutting();
};

}  // namespace game
