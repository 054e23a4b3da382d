#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class MapSelectionScript;

// One level button of the world map; its node's name is its map level number.
class LevelScript : public engine::Component {
public:
    // --- scene values ---
    std::vector<engine::Image*> Stars;   // three
    std::vector<engine::Text*> LevelNo;  // two
    MapSelectionScript* mSS = nullptr;
    engine::Node* ProPic = nullptr;   // the player marker: the button's last child
    float scrollValue = 0;            // the map position (0 to 1) that shows this button
    engine::Image* face = nullptr;    // the button's own picture
    engine::Node* lockPic = nullptr;  // shown while the level is locked
    engine::Color openColor = engine::Color::White();
    // Opaque: the software renderer blends a see-through picture at well under the speed of a solid one.
    static constexpr engine::Color kLockedColor{0.64f, 0.61f, 0.56f, 1};
    // Locked levels stand small and quiet on the road; the open ones stand out.
    static constexpr float kLockedScale = 0.5f;

    // --- state ---
    int starEarned = 0;
    bool isUnlocked = false;

    void Awake() override;
    void BtnClicked();
    // Open: the street's colour, full size and no lock; locked: small and grey with the lock.
    void ShowOpen(bool open);
};

// The five labels of the map's header.
struct Header {
    engine::Text* xP = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* daimonds = nullptr;
    engine::Text* vegitables = nullptr;
    engine::Text* stars = nullptr;
};

// The level info popup's widgets.
struct LevelInfoItems {
    std::vector<engine::Image*> stars;          // three
    engine::Node* storeBtnIndigater = nullptr;  // its parent is the store button
    engine::Node* PlayBtn = nullptr;
    engine::Text* levelNo = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* customersText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* extraMissionText = nullptr;
};

}  // namespace game
