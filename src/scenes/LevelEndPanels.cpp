/*
 * Creates the win, fail, second-chance video and rating panels under a level's canvas. A
 * short-lived Builder makes them one after another and stores the nodes, texts and images that
 * change during play in the controller's UI structure, while fixed titles and icons are left to
 * the node tree. Button presses go straight to methods of the controller, so the panels hold no
 * level logic of their own. The win panel also reads the restaurant's shop from the game data, to
 * prepare the pictures of items that open later.
 */
#include "scenes/LevelEndPanels.h"

#include <set>
#include <string>

#include "art/Art.h"
#include "data/GameDataManager.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "level/StarsAnimation.h"
#include "platform/Log.h"
#include "scenes/BackKey.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using kit::Child;
using kit::Label;
using kit::Panel;
using kit::Picture;
using kit::TextButton;

// Dark tint at a quarter opacity: the same star picture serves for the empty slot and the earned
// star, and this colour tells them apart.
constexpr engine::Color kEmptyStar{0.25f, 0.2f, 0.2f, 0.25f};

// Returns the node it was given, so a node can be created, switched off and stored in one
// expression. The node must not be null.
Node* Hidden(Node* n) {
    n->SetActive(false);
    return n;
}

// The pictures of the items a restaurant opens later, one per opening level, in level order.
std::vector<engine::Sprite> NextItemPictures(int restorentNo) {
    // The result has one picture per distinct level above 1. With items opening at levels 1, 3, 3
    // and 5 it holds two: the first item listed for level 3, then the one for level 5.
    std::vector<engine::Sprite> out;
    auto* store = GameDataManager::Instance();
    // Restaurant numbers count from 1, so number 1 reads index 0 and the highest valid number
    // equals the list's size. Outside that range, or without a store, the list comes back empty
    // and the win panel is still built.
    if (!store || restorentNo < 1 || restorentNo > static_cast<int>(store->data.restorent.size())) {
        platform::Log::Warning("LevelEndPanels: no shop of restaurant " + std::to_string(restorentNo) +
                               " for the next-item pictures");
        return out;
    }
    // The set drops repeated levels and keeps them ascending, which gives the pictures their order
    // whatever the order of the shop's items.
    std::set<int> levels;
    for (const FoodItems& item : store->data.restorent[restorentNo - 1].shop.foodItems)
        if (item.unlockOnLevel > 1) levels.insert(item.unlockOnLevel);
    for (int level : levels)
        for (const FoodItems& item : store->data.restorent[restorentNo - 1].shop.foodItems)
            if (item.unlockOnLevel == level) {
                out.push_back(Art::Item(item.itemName));
                // Stops at the first match, so several items opening on one level still add a
                // single picture and the list stays one entry per level.
                break;
            }
    return out;
}

// Holds plain pointers it does not own and uses them unchecked; Build has already turned away a
// null canvas or controller.
class Builder {
public:
    Builder(Node* canvas, EprisodeManager* ctrl, int restorentNo)
        : canvas_(canvas), ctrl_(ctrl), restorentNo_(restorentNo) {}

    void Run() {
        MakeRewardedVideoPanel();
        MakeWinPanel();
        MakeFailPanel();
        MakeRateUsPanels();
    }

private:
    // The listener copies the controller pointer instead of capturing this: the Builder is a
    // temporary that is gone once Build returns, while the buttons go on living. The controller
    // therefore has to outlive the buttons' use.
    template <class Fn>
    void OnClick(engine::Button* b, Fn fn) {
        b->onClick.AddListener([c = ctrl_, fn] { fn(c); });
    }

    void MakeRewardedVideoPanel() {
        Node* panel = Panel(canvas_, "RewardedVideoPanel", {800, 560});
        // The panel's first child is its content box. Everything is placed in that box, with
        // positions relative to it.
        Node* box = panel->GetChild(0);
        RewardedVideoPanelItems& items = ctrl_->UI.rewardedVideoPanelItems;
        items.title = Label(box, "title", "", {0, 180}, 56);
        items.timer = Label(box, "timer", "", {0, 40}, 80);
        items.mission = Label(box, "mission", "", {0, -30}, 30);
        // The mission and gives lines start switched off, so they take no part in the offer until
        // something activates them.
        items.mission->node()->SetActive(false);
        items.gives = Label(box, "gives", "", {0, -75}, 30, 26);
        items.gives->node()->SetActive(false);
        OnClick(TextButton(box, "watchBtn", "WATCH VIDEO", {-170, -180}, {300, 100}),
                [](EprisodeManager* c) { c->ShowRewardedVideo(); });
        OnClick(TextButton(box, "skipBtn", "NO THANKS", {170, -180}, {300, 100}),
                [](EprisodeManager* c) { c->OnRewardedVideoDialougeskip(); });
        ctrl_->UI.panels.RewardedVideoPanel = panel;
    }

    void MakeWinPanel() {
        Node* panel = Panel(canvas_, "winPanel", {1000, 860});
        Node* box = panel->GetChild(0);
        WinPanelItems& win = ctrl_->UI.winPanelItems;
        Label(box, "title", "LEVEL COMPLETE", {0, 360}, 60);
        MakeStars(box, win);
        // The confetti, the coin box, the sparkles and the button row are built switched off and
        // kept in winPanelItems, so that the win sequence can bring them in one at a time.
        win.confinitePartical = Hidden(
            Picture(box, "confinitePartical", Art::Icon("confetti-ball", {200, 200}), {380, 330})->node());
        Node* coinBox = Hidden(Child(box, "coinBox", {0, 60}));
        Picture(coinBox, "coinIcon", Art::Icon("coin", {72, 72}), {-120, 0});
        win.winPanelEarneCoinText = Label(coinBox, "winPanelEarneCoinText", "", {60, 0}, 60);
        win.coinsParent = Child(box, "coinsParent", {0, -200});
        // The coins stand 20 units apart around their parent: with ten of them, coin0 is at (0 -
        // 5) * 20 = -100 and coin9 at 80. Scale zero keeps them active but invisible until they
        // are scaled up.
        for (int i = 0; i < LevelEndPanels::kFlyingCoins; ++i)
            Picture(win.coinsParent, "coin" + std::to_string(i), Art::Icon("coin", {48, 48}),
                    {static_cast<float>(i - LevelEndPanels::kFlyingCoins / 2) * 20.0f, 0})
                ->node()
                ->localScale = {0, 0, 0};
        win.coinsParticals =
            Hidden(Picture(box, "coinsParticals", Art::Icon("sparkles", {160, 160}), {0, 60})->node());
        win.nextUnlockItemText = Label(box, "nextUnlockItemText", "", {60, -60}, 34);
        win.nextUnlockItemImage = Picture(box, "nextUnlockItemImage", {}, {-330, -60});
        // No picture is given when the image is made, so its size is set by hand. The same goes
        // for UpdatedItemImage below.
        win.nextUnlockItemImage->node()->size = {96, 96};
        Hidden(win.nextUnlockItemImage->node());
        win.nextUnlockItemsSprites = NextItemPictures(restorentNo_);
        win.UpdatedItemImage = Picture(box, "UpdatedItemImage", {}, {0, -60});
        win.UpdatedItemImage->node()->size = {96, 96};
        Hidden(win.UpdatedItemImage->node());
        win.updatedItemText = Label(box, "updatedItemText", "", {0, -130}, 30);
        MakeWinButtons(box, win, panel);
        ctrl_->UI.panels.winPanel = panel;
    }

    // Stars sit 180 units apart at -180, 0 and 180, the middle one raised by 30. Slots and stars
    // use the same formula and must keep doing so, or an earned star will not cover its slot.
    void MakeStars(Node* box, WinPanelItems& win) {
        Node* group = Child(box, "stars", {0, 220});
        group->AddComponent<StarsAnimation>();
        // Cleared first because the stars are appended below: the list must hold exactly these
        // three, with index 0 the left star.
        win.stars.clear();
        // An empty slot under each star, so a star not earned shows as missing.
        for (int i = 0; i < 3; ++i) {
            engine::Image* slot = Picture(group, "slot" + std::to_string(i), Art::Icon("star", {140, 140}),
                                          {static_cast<float>(i - 1) * 180.0f, i == 1 ? 30.0f : 0.0f});
            slot->color = kEmptyStar;
        }
        win.missingStarsText = Label(box, "missingStarsText", "", {0, 120}, 32, 26);
        win.missingStarsText->node()->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            Node* star = Picture(group, "star" + std::to_string(i), Art::Icon("star", {140, 140}),
                                 {static_cast<float>(i - 1) * 180.0f, i == 1 ? 30.0f : 0.0f})
                             ->node();
            // The animator is added disabled and the star hidden, so a star neither shows nor
            // animates until it is awarded.
            star->AddComponent<engine::Animator>()->SetEnabled(false);
            win.stars.push_back(Hidden(star));
        }
    }

    // The row is hidden as a whole, while doubleCoinsBtn is also kept by itself so that it can be
    // switched separately from RESTART and NEXT.
    void MakeWinButtons(Node* box, WinPanelItems& win, Node* panel) {
        win.buttons = Hidden(Child(box, "buttons", {0, -330}));
        OnClick(TextButton(win.buttons, "restartBtn", "RESTART", {-300, 0}),
                [](EprisodeManager* c) { c->OnRestartEprisodeBtnPressed(); });
        engine::Button* twice = TextButton(win.buttons, "doubleCoinsBtn", "2X COINS", {0, 0});
        // Calls the same controller method as WATCH VIDEO in the second-chance panel, so that
        // method has to work out which of the two offers was taken.
        OnClick(twice, [](EprisodeManager* c) { c->ShowRewardedVideo(); });
        win.doubleCoinsBtn = twice->node();
        engine::Button* next = TextButton(win.buttons, "nextBtn", "NEXT", {300, 0});
        OnClick(next, [](EprisodeManager* c) { c->OnNextEprisodeBtnPressed(); });
        CloseOnBack(panel, next);  // Back goes on to the map once the buttons show, as NEXT does
    }

    void MakeFailPanel() {
        Node* panel = Panel(canvas_, "failPanel", {900, 600});
        Node* box = panel->GetChild(0);
        Label(box, "title", "LEVEL FAILED", {0, 180}, 60);
        ctrl_->UI.failPanelItems.failReasonText = Label(box, "failReasonText", "", {0, 40}, 40, 20);
        OnClick(TextButton(box, "restartBtn", "RETRY", {-170, -150}),
                [](EprisodeManager* c) { c->OnRestartEprisodeBtnPressed(); });
        engine::Button* menu = TextButton(box, "menuBtn", "MENU", {170, -150});
        OnClick(menu, [](EprisodeManager* c) { c->OnMenuBtnPressed(); });
        // Back leaves through MENU rather than RETRY, so it does not start the level over.
        CloseOnBack(panel, menu);
        ctrl_->UI.panels.failPanel = panel;
    }

    // The two panels are separate nodes with a notNowBtn in each. The number passed to
    // ClickOnNotNowBtn, 1 or 2, tells the controller which of them was declined.
    void MakeRateUsPanels() {
        Node* first = Panel(canvas_, "RateUsPanel", {900, 520});
        Node* box = first->GetChild(0);
        Label(box, "text", "DO YOU ENJOY SIZZLORA?", {0, 150}, 48);
        OnClick(TextButton(box, "likeBtn", "YES!", {-280, -120}),
                [](EprisodeManager* c) { c->CLickOnLikeBtn(); });
        OnClick(TextButton(box, "feedBackBtn", "FEEDBACK", {0, -120}),
                [](EprisodeManager* c) { c->CLickOnFeedBackBtn(); });
        OnClick(TextButton(box, "notNowBtn", "NOT NOW", {280, -120}),
                [](EprisodeManager* c) { c->ClickOnNotNowBtn(1); });
        ctrl_->UI.panels.RateUsPanel = first;

        Node* second = Panel(canvas_, "RateUsPanel2", {900, 520});
        // The box variable now points into the second panel; widgets added before this line would
        // land in the first one.
        box = second->GetChild(0);
        Label(box, "text", "PLEASE RATE US", {0, 150}, 48);
        OnClick(TextButton(box, "rateUsBtn", "RATE US", {-170, -120}),
                [](EprisodeManager* c) { c->CLickOnRateUsBtn(); });
        OnClick(TextButton(box, "notNowBtn", "NOT NOW", {170, -120}),
                [](EprisodeManager* c) { c->ClickOnNotNowBtn(2); });
        ctrl_->UI.panels.RateUsPanel2 = second;
    }

    Node* canvas_;
    EprisodeManager* ctrl_;
    // Restaurant number counted from 1, used for the next-item pictures.
    int restorentNo_;
};

}  // namespace

// With a null canvas or controller it logs an error and builds nothing, leaving the controller's
// panel references as they were.
void LevelEndPanels::Build(engine::Node* canvas, EprisodeManager* ctrl, int restorentNo) {
    if (!canvas || !ctrl) {
        platform::Log::Error("LevelEndPanels: no canvas or no level controller to build the end panels for");
        return;
    }
    Builder(canvas, ctrl, restorentNo).Run();
}

}  // namespace game
