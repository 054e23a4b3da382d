#pragma once
#include <memory>
#include <vector>

#include "decor/DecorTypes.h"
#include "engine/Component.h"

namespace engine {
class Text;
struct AsyncOperation;
}  // namespace engine

namespace game {

// The decor screen: one page per restaurant, its themes one at a time, bought once and selected
// at any time. Built by CustomizationStore (scenes/CustomizationStore.h).
class CustmizationScript : public engine::Component {
public:
    // --- scene references ---
    std::vector<RestaurantPanels> restaurantTabs;
    engine::Node* buyBtn = nullptr;
    engine::Node* selectBtn = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* CoinsText = nullptr;
    engine::Text* GemsText = nullptr;  // the gems a theme may also cost
    engine::Node* notEnoughtCoinsPanel = nullptr;
    std::vector<engine::Node*> loadingPanel;  // per restaurant, as on the map
    std::vector<engine::Image*> FillBar;

    void Start() override;
    void Update() override;

    // Button handlers.
    void ChangeOption(bool isNext);
    void BuyOption();
    void SelectOption();
    void PanelOff(engine::Node* panel);
    void BackToMapScene();

    int restaurant() const { return currentRestaurant; }
    int option() const { return currentOption; }
    int selected() const { return lastSelectedOption; }

private:
    void ShowPreview();
    void ShowStatus();  // each theme's price, or that it is owned or in use
    int Themes() const;

    int currentRestaurant = 0;
    int currentOption = 0;
    int lastSelectedOption = 0;
    std::shared_ptr<engine::AsyncOperation> async;
};

}  // namespace game
