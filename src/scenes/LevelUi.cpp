#include "scenes/LevelUi.h"

#include <string>

#include "art/Art.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "level/PopUpItems.h"
#include "scenes/LevelEndPanels.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UpgradePopUp.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using kit::Child;
using kit::FillBar;
using kit::Label;
using kit::Panel;
using kit::Picture;
using kit::TextButton;

const char* const kMissionIcons[] = {"slightly-smiling-face", "fire", "wastebasket", "person-running",
                                     "star"};

class LevelUiBuilder {
public:
    LevelUiBuilder(Node* canvas, EprisodeManager* ctrl, const RestaurantLayout& layout)
        : canvas_(canvas), ctrl_(ctrl), layout_(layout) {}

    Node* Run() {
        MakeHud();
        MakePanels();
        ctrl_->UI.panels = panels_;
        ctrl_->UI.hudUi = hudUi_;
        ctrl_->UI.instructionPanelItems = instruction_;
        ctrl_->UI.otherPanelsItems = other_;
        ctrl_->UI.rewardedVideoPanelItems = video_;
        return coinIcon_;
    }

private:
    // ---------------------------------------------------------------- HUD

    void MakeHud() {
        Node* hud = Child(canvas_, "HUD");
        const float y = layout_.hudY;
        Picture(hud, "bar", Art::Shape("hudBar", {kit::kCanvas.x, 90}), {0, y});
        coinIcon_ = Picture(hud, "coinIcon", Art::Icon("coin", {64, 64}), {-860, y})->node();
        hudUi_.coinsText = Label(hud, "coinsText", "0", {-740, y});
        Picture(hud, "timerIcon", Art::Icon("stopwatch", {64, 64}), {-80, y});
        hudUi_.timerText = Label(hud, "timerText", "", {40, y});
        Picture(hud, "custmerIcon", Art::Icon("bust-in-silhouette", {64, 64}), {520, y});
        hudUi_.custmerCountText = Label(hud, "custmerCountText", "", {620, y});
        hudUi_.specialTaskImage = Picture(hud, "specialTaskImage", {}, {760, y});
        hudUi_.specialTaskImage->node()->SetActive(false);
        for (const char* icon : kMissionIcons) hudUi_.specialTaskSprites.push_back(Art::Icon(icon, {72, 72}));
        MakeBoosterIcons(hud);
        TextButton(hud, "pauseBtn", "II", {880, y}, {90, 80})->onClick.AddListener([c = ctrl_] {
            c->OnPause();
        });
    }

    void MakeBoosterIcons(Node* hud) {
        Node* row = Child(hud, "boosters", {-480, layout_.hudY});
        struct Icon {
            const char* name;
            const char* svg;
            engine::Node* HudUi::*slot;
        };
        const Icon icons[] = {{"noBurn", "fire-extinguisher", &HudUi::noBurn},
                              {"noAngery", "smiling-face-with-halo", &HudUi::noAngery},
                              {"instantCook", "high-voltage", &HudUi::instantCook},
                              {"speedUp", "running-shoe", &HudUi::speedUp},
                              {"doubleCoin", "money-with-wings", &HudUi::doubleCoin}};
        float x = 0;
        for (const Icon& icon : icons) {
            Node* n = Picture(row, icon.name, Art::Icon(icon.svg, {60, 60}), {x, 0})->node();
            n->SetActive(false);
            hudUi_.*icon.slot = n;
            x += 70;
        }
    }

    // ---------------------------------------------------------------- panels
    void MakePanels() {
        MakeShopInstructionPanel();  // under the instruction panel, which opens after it
        MakeInstructionPanel();
        MakeStoreSkipButton();
        MakeShopPanel();
        MakePausePanel();
        panels_.RewardedVideoPanel = MakeRewardedVideoPanel();
        panels_.winPanel = Panel(canvas_, "winPanel", {900, 700});
        panels_.failPanel = Panel(canvas_, "failPanel", {900, 700});
        panels_.RateUsPanel = Panel(canvas_, "RateUsPanel", {800, 500});
        panels_.RateUsPanel2 = Panel(canvas_, "RateUsPanel2", {800, 500});
        MakeLoadingPanel();
    }

    void MakeInstructionPanel() {
        Node* panel = Panel(canvas_, "instructionPanel", {900, 640});
        Node* box = panel->GetChild(0);
        InstructionPanelItems& items = instruction_;
        Picture(box, "coinIcon", Art::Icon("coin", {72, 72}), {-200, 200});
        items.instructionCoinsText = Label(box, "instructionCoinsText", "", {60, 200}, 52);
        Picture(box, "timeIcon", Art::Icon("stopwatch", {72, 72}), {-200, 100});
        items.instructionTimeText = Label(box, "instructionTimeText", "", {60, 100}, 52);
        Picture(box, "custmerIcon", Art::Icon("bust-in-silhouette", {72, 72}), {-200, 0});
        items.instructionCustmersText = Label(box, "instructionCustmersText", "", {60, 0}, 52);
        items.specialTaskImage = Picture(box, "specialTaskImage", {}, {-330, -100});
        items.specialTaskImage->node()->SetActive(false);
        items.extraMissionText = Label(box, "extraMissionText", "", {40, -100}, 32);
        TextButton(box, "PlayBtn", "PLAY", {0, -230})->onClick.AddListener([c = ctrl_] {
            c->ShowHideInstructions(false);
        });
        panels_.instructionPanel = panel;
    }

    // The upgrade hint leaves the kitchen tappable: the player upgrades the marked object or skips.
    // It stands inside the walking loop, where nothing takes taps.
    void MakeShopInstructionPanel() {
        Node* panel = Panel(canvas_, "shopInstructionPanel", {760, 220}, false);
        Node* box = panel->GetChild(0);
        box->localPosition = {0, (layout_.loopTop + layout_.loopBottom) / 2, 0};
        Label(box, "text", "UPGRADE THE MARKED ITEM OR SKIP", {0, 30}, 34);
        TextButton(box, "closeBtn", "OK", {0, -60}, {160, 80})->onClick.AddListener([c = ctrl_] {
            c->OnShopInstructionPanelClose();
        });
        panels_.shopInstructionPanel = panel;
    }

    void MakeStoreSkipButton() {
        engine::Button* skip = TextButton(canvas_, "StoreSkipBtn", "SKIP", {780, -460}, {220, 90});
        skip->onClick.AddListener([c = ctrl_] { c->OnStoreSkip(); });
        skip->node()->SetActive(false);
        other_.StoreSkipBtn = skip->node();
    }

    void MakeShopPanel() {
        panels_.shopPanel = BuildUpgradePopUp(
            canvas_, "shopPanel", [c = ctrl_] { c->OnShopCrosssBtnClick(); },
            [c = ctrl_](Node* message) { c->OnStorePanelClose(message); });
    }

    void MakePausePanel() {
        Node* panel = Panel(canvas_, "pausePanel", {700, 520});
        Node* box = panel->GetChild(0);
        Label(box, "title", "PAUSED", {0, 170}, 60);
        TextButton(box, "resumeBtn", "RESUME", {0, 20})->onClick.AddListener([c = ctrl_] { c->OnResume(); });
        TextButton(box, "menuBtn", "MENU", {0, -140})->onClick.AddListener([c = ctrl_] {
            c->OnMenuBtnPressed();
        });
        panels_.pausePanel = panel;
    }

    Node* MakeRewardedVideoPanel() {
        Node* panel = Panel(canvas_, "RewardedVideoPanel", {800, 560});
        Node* box = panel->GetChild(0);
        video_.title = Label(box, "title", "", {0, 180}, 56);
        video_.timer = Label(box, "timer", "", {0, 40}, 80);
        return panel;
    }

    void MakeLoadingPanel() {
        Node* panel = Panel(canvas_, "loadingPanel", {800, 200});
        Node* frame =
            Picture(panel->GetChild(0), "loadingFillBarFrame", Art::Shape("barBack", {600, 40}))->node();
        other_.loadingFillBar = FillBar(frame, "loadingFillBar", Art::Shape("barFill", {596, 36}), 0);
        panels_.loadingPanel = panel;
    }

    Node* canvas_;
    EprisodeManager* ctrl_;
    const RestaurantLayout& layout_;
    Node* coinIcon_ = nullptr;
    Panels panels_;
    HudUi hudUi_;
    InstructionPanelItems instruction_;
    OtherPanelsItems other_;
    RewardedVideoPanelItems video_;
};

}  // namespace

engine::Node* LevelUi::Build(engine::Node* canvas, EprisodeManager* ctrl, const RestaurantLayout& layout,
                             int restorentNo) {
    Node* coinIcon = LevelUiBuilder(canvas, ctrl, layout).Run();
    LevelEndPanels::Build(canvas, ctrl, restorentNo);
    return coinIcon;
}

}  // namespace game
