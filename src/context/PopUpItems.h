#pragma once
#include "engine/Component.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The upgrade pop-up: sits on the pop-up's node; its widgets are set in the scene.
class PopUpItems : public engine::Component {
public:
    engine::Image* item = nullptr;
    engine::Text* name = nullptr;
    engine::Text* coins = nullptr;     // parent: the coin group
    engine::Text* diamonds = nullptr;  // parent: the gem group
    engine::Text* dis = nullptr;
    engine::Text* barName = nullptr;
    engine::Image* fillbarUper = nullptr;
    engine::Image* fillBar = nullptr;
    engine::Animator* barAnim = nullptr;
    engine::Button* updateBtn = nullptr;
    engine::Node* pos1 = nullptr;
    engine::Node* pos2 = nullptr;
    engine::Text* cCoins = nullptr;
    engine::Text* cGems = nullptr;
    engine::Node* notEnoughtPanel = nullptr;
    engine::Text* notEnoughtPanelText = nullptr;
};

}  // namespace game
