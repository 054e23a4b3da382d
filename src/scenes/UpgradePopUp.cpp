/*
 * Builds the upgrade pop-up and returns its PopUpItems, whose fields point at the texts, pictures
 * and bars made here. Most texts and both bars start empty, to be filled through those fields. A
 * second blocking panel for the "not enough" message hangs on the pop-up's own panel, and closing
 * either one is left to the caller's callbacks.
 */
#include "scenes/UpgradePopUp.h"

#include "art/Art.h"
#include "context/PopUpItems.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BackKey.h"
#include "scenes/SceneKit.h"

namespace game {

using engine::Node;
using kit::Child;
using kit::FillBar;
using kit::Label;
using kit::Panel;
using kit::Picture;
using kit::TextButton;

PopUpItems* BuildUpgradePopUp(engine::Node* parent, const std::string& name, std::function<void()> onClose,
                              std::function<void(engine::Node*)> closeMessage) {
    Node* panel = Panel(parent, name, {900, 700});
    Node* box = panel->GetChild(0);
    auto* popUp = panel->AddComponent<PopUpItems>();
    popUp->item = Picture(box, "item", {}, {0, 200});
    popUp->name = Label(box, "name", "", {0, 280}, 40);
    // The amount and its icon share a group node, so moving or hiding the group takes both along.
    popUp->coins = Label(Child(box, "coinGroup", {-120, -150}), "coins", "", {40, 0});
    Picture(popUp->coins->node()->parent(), "coinIcon", Art::Icon("coin", {56, 56}), {-60, 0});
    popUp->diamonds = Label(Child(box, "gemGroup", {120, -150}), "diamonds", "", {40, 0});
    Picture(popUp->diamonds->node()->parent(), "gemIcon", Art::Icon("gem-stone", {56, 56}), {-60, 0});
    popUp->dis = Label(box, "dis", "", {0, 60}, 36);
    popUp->barName = Label(box, "barName", "", {0, 0}, 32);
    Node* bar = Child(box, "bar", {0, -60});
    popUp->barAnim = bar->AddComponent<engine::Animator>();
    // A dark track; the level after the upgrade in green, today's level over it in orange.
    Picture(bar, "track", Art::Shape("barBack", {520, 44}))->color = palette::kBarBack;
    popUp->fillBar = FillBar(bar, "fillBar", Art::Shape("barFill", {500, 30}), 0);
    popUp->fillBar->color = palette::kPatienceGood;
    // Must come after fillBar to be drawn over it: with today at 0.4 and the next level at 0.6,
    // orange covers the first 0.4 and green shows from there to 0.6.
    popUp->fillbarUper = FillBar(bar, "fillbarUper", Art::Shape("barFill", {500, 30}), 0);
    popUp->fillbarUper->color = palette::kButton;
    popUp->updateBtn = TextButton(box, "updateBtn", "UPGRADE", {0, -260});
    // Marker nodes without a picture: pos1 matches the coin group's place, pos2 is the middle of
    // the same row.
    popUp->pos1 = Child(box, "pos1", {-120, -150});
    popUp->pos2 = Child(box, "pos2", {0, -150});
    // What the player has, each beside its own coin or gem.
    Picture(box, "cCoinsIcon", Art::Icon("coin", {48, 48}), {-380, 300});
    popUp->cCoins = Label(box, "cCoins", "", {-290, 300}, 36, 4);
    popUp->cCoins->bold = true;
    Picture(box, "cGemsIcon", Art::Icon("gem-stone", {48, 48}), {140, 300});
    popUp->cGems = Label(box, "cGems", "", {230, 300}, 36, 4);
    popUp->cGems->bold = true;
    // Parented to the panel, not the box, and added after it: it covers the whole pop-up, and the
    // box remains child 0 as the pop animation requires.
    Node* notEnough = Panel(panel, "notEnoughtPanel", {700, 320});
    popUp->notEnoughtPanel = notEnough;
    popUp->notEnoughtPanelText =
        kit::TextBox(notEnough->GetChild(0), "notEnoughtPanelText", {0, 40}, {620, 170}, "", 40);
    // The message blocks every tap behind it, so it must close from its own button.
    engine::Button* ok = TextButton(notEnough->GetChild(0), "closeBtn", "OK", {0, -90}, {160, 80});
    // The listener owns the moved callback, since it runs long after this function returns. With
    // an empty callback the tap does nothing.
    ok->onClick.AddListener([notEnough, closeMessage = std::move(closeMessage)] {
        if (closeMessage) closeMessage(notEnough);
    });
    CloseOnBack(notEnough, ok);
    kit::CloseButton(box, panel, {400, 300}, 80, std::move(onClose));
    return popUp;
}

}  // namespace game
