#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Skeleton.h"

namespace game {

class ItemsProcessingScript;

// The chef above a pair of burners: fries with the busy one, alternates when both are busy.
class SetShafeAnimation : public engine::Component {
public:
    engine::Skeleton* sG = nullptr;
    std::array<ItemsProcessingScript*, 2> stove{};
    std::array<bool, 2> stoveItem{};
    std::string anim;

    static constexpr const char* kFry = "fry_fry_fry";
    static constexpr const char* kFry2 = "fry_fry_fry2";
    static constexpr const char* kIdle = "idel";

    void SetAnimation();

private:
    void AlternateClip();
    void Play(const std::string& clip);
};

}  // namespace game
