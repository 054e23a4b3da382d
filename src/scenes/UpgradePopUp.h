#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

class PopUpItems;

// The upgrade pop-up (a level's upgrade hint and the shop both sell through it): the item's picture and
// name, the comparison bar, the price, the balance, the upgrade button and the not-enough message.
// Built switched off under `parent` as a blocking panel named `name`; `onClose` runs on its close button
// and `closeMessage` (given the message's panel) on the not-enough message's own close button.
//   <name>/content/item, name, coinGroup/coins, coinGroup/coinIcon, gemGroup/diamonds, gemGroup/gemIcon,
//     dis, barName, bar/fillBar, bar/fillbarUper, updateBtn, pos1, pos2, cCoins, cGems, closeBtn
//   <name>/notEnoughtPanel/content/notEnoughtPanelText, closeBtn
PopUpItems* BuildUpgradePopUp(engine::Node* parent, const std::string& name, std::function<void()> onClose,
                              std::function<void(engine::Node*)> closeMessage);

}  // namespace game
