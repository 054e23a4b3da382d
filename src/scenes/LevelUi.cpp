/*
 * Builds a level's whole interface on its canvas: the HUD, the instruction, upgrade, pause and
 * loading panels, the end panels, and the key and pad input. A temporary builder writes the
 * created widgets directly into the controller's UI structure, and the buttons call back into that
 * controller. The HUD comes first because its pause button is needed for the Back key, and the
 * order of the panels decides which lies over which. The HUD's coin icon is handed back to the
 * caller.
 */
#include "scenes/LevelUi.h"

#include <string>

#include "art/Art.h"
#include "context/PopUpItems.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "scenes/BackKey.h"
#include "scenes/LevelEndPanels.h"
#include "scenes/LevelKeys.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UpgradePopUp.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using kit::Child;
using kit::FillBar;
using kit::HudCounter;
using kit::IconButton;
using kit::Label;
using kit::Panel;
using kit::Picture;
using kit::TextButton;

// The order here becomes the order of specialTaskSprites, with the smiling face at index 0 and the
// star at 4. Moving an entry changes which picture an index gives.
const char* const kMissionIcons[] = {"slightly-smiling-face", "fire", "wastebasket", "person-running",
                                     "star"};

// Lives only for the duration of Build. Listeners therefore copy the controller pointer and never
// capture this or the layout reference.
class LevelUiBuilder {
public:
    LevelUiBuilder(Node* canvas, EprisodeManager* ctrl, const RestaurantLayout& layout)
        : canvas_(canvas), ctrl_(ctrl), layout_(layout) {}

    // MakeHud has to run before the Back key is set up, since it fills pauseBtn_, and before the
    // return, since it fills coinIcon_.
    Node* Run(int restorentNo) {
        MakeHud();
        MakePanels(restorentNo);
        // Back pauses the level, and from the pause panel resumes it.
        canvas_->AddComponent<BackKey>()->fallback = pauseBtn_;
        // Keys and pads: focus over what can be tapped, the points by number, the tutorial's hand.
        auto* navigator = canvas_->AddComponent<engine::FocusNavigator>();
        auto* keys = canvas_->AddComponent<LevelKeys>();
        // The link runs both ways: the number keys move the navigator's focus, and the navigator
        // asks the same component for its sequence of points. Both sit on this canvas.
        keys->navigator = navigator;
        // The points are collected anew at each call, so points that appear or are hidden during
        // the level are taken into account.
        navigator->sequence = [keys] { return keys->Points(); };
        // The tutorial is looked up when the guide is asked, not while building, so one assigned
        // later still works. Without a tutorial the guide returns null.
        navigator->guide = [c = ctrl_] {
            TutorialScript* tutorial = c->tutorial.get();
            return tutorial ? tutorial->HandTarget() : nullptr;
        };
        return coinIcon_;
    }

private:
    // ---------------------------------------------------------------- HUD

    void MakeHud() {
        Node* hud = Child(canvas_, "HUD");
        const float y = layout_.hudY;
        hudUi_.coinsText = HudCounter(hud, "coinsText", "coinIcon", "coin", "0", {-770, y}, 300);
        // HudCounter returns the text, so the icon is found by the name passed in the line above;
        // the two names must match, or Build returns no icon.
        coinIcon_ = hud->Find("coinIcon");
        hudUi_.timerText = HudCounter(hud, "timerText", "timerIcon", "stopwatch", "", {-440, y}, 280);
        hudUi_.custmerCountText =
            HudCounter(hud, "custmerCountText", "custmerIcon", "bust-in-silhouette", "", {-150, y}, 230);
        MakeMissionIcon(hud, {35, y});
        MakeBoosterIcons(hud, {150, y});
        pauseBtn_ = IconButton(hud, "pauseBtn", "pause-button", {870, y}, {96, 84});
        pauseBtn_->onClick.AddListener([c = ctrl_] { c->OnPause(); });
    }

    // The controller swaps the picture and shows it on a level with an extra mission; a ring over its
    // edge makes it a badge like the counters beside it.
    void MakeMissionIcon(Node* hud, Vec2 at) {
        // The ring is 12 units larger than the picture, 84 against 72, so it reaches 6 units past
        // each edge.
        constexpr float side = 72;
        hudUi_.specialTaskImage = Picture(hud, "specialTaskImage", {}, at);
        Node* icon = hudUi_.specialTaskImage->node();
        icon->size = {side, side};
        kit::Shape(icon, "ring", {}, {side + 12, side + 12}, "ring", {1, 1, 1, 0.85f});
        // Hiding the icon node hides the ring as well, because the ring is its child.
        icon->SetActive(false);
        for (const char* mission : kMissionIcons)
            hudUi_.specialTaskSprites.push_back(Art::Icon(mission, {side, side}));
    }

    // Makes one hidden badge per entry of kBoostTable, at x = 0, 74, 148 and so on. Slots are
    // fixed by table position, so badges do not close up when only some are shown. The index in
    // hudUi_.boosters matches the table's index.
    void MakeBoosterIcons(Node* hud, Vec2 at) {
        Node* row = Child(hud, "boosters", at);
        float x = 0;
        for (std::size_t i = 0; i < kBoostCount; ++i) {
            const BoostInfo& boost = kBoostTable[i];
            Node* n = kit::HudBadge(row, std::string(boost.hudMark), std::string(boost.hudIcon), {x, 0}, 64);
            n->SetActive(false);
            hudUi_.boosters[i] = n;
            x += 74;
        }
    }

    // ---------------------------------------------------------------- panels
    void MakePanels(int restorentNo) {
        // Later siblings lie over earlier ones, so changing the order of these calls changes which
        // panel covers another.
        MakeShopInstructionPanel();  // under the instruction panel, which opens after it
        MakeInstructionPanel();
        MakeStoreSkipButton();
        MakeShopPanel();
        MakePausePanel();
        LevelEndPanels::Build(canvas_, ctrl_, restorentNo);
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
        // Stays off by default, so a level without an extra mission shows no picture here.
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
        // Centres the box between the loop's edges: a top of 200 and a bottom of -100 would give y
        // = 50. It follows the layout, so a restaurant with another loop needs no change here.
        box->localPosition = {0, (layout_.loopTop + layout_.loopBottom) / 2, 0};
        Label(box, "text", "UPGRADE THE MARKED ITEM OR SKIP", {0, 30}, 34);
        TextButton(box, "closeBtn", "OK", {0, -60}, {160, 80})->onClick.AddListener([c = ctrl_] {
            c->OnShopInstructionPanelClose();
        });
        panels_.shopInstructionPanel = panel;
    }

    // The button hangs directly on the canvas rather than in a panel, so it can stay up while the
    // hint or the shop panel closes. It starts hidden, and its node is stored to be switched on.
    void MakeStoreSkipButton() {
        engine::Button* skip = TextButton(canvas_, "StoreSkipBtn", "SKIP", {780, -460}, {220, 90});
        skip->onClick.AddListener([c = ctrl_] { c->OnStoreSkip(); });
        skip->node()->SetActive(false);
        other_.StoreSkipBtn = skip->node();
    }

    // The pop-up gets two separate callbacks: one for its cross button, and one that closes a
    // message and receives that message's node.
    void MakeShopPanel() {
        panels_.shopPanel = BuildUpgradePopUp(
            canvas_, "shopPanel", [c = ctrl_] { c->OnShopCrosssBtnClick(); },
            [c = ctrl_](Node* message) { c->OnStorePanelClose(message); });
    }

    void MakePausePanel() {
        Node* panel = Panel(canvas_, "pausePanel", {700, 520});
        Node* box = panel->GetChild(0);
        Label(box, "title", "PAUSED", {0, 190}, 60);
        engine::Button* resume = TextButton(box, "resumeBtn", "RESUME", {0, 70});
        resume->onClick.AddListener([c = ctrl_] { c->OnResume(); });
        CloseOnBack(panel, resume);
        // Built after the pause panel on the same canvas so that it lies on top. The listener
        // below keeps a copy of the node pointer, as this local is gone by the time SETTINGS is
        // pressed.
        Node* settings = BuildSettingsPanel(canvas_);  // over the pause panel
        TextButton(box, "settingsBtn", "SETTINGS", {0, -50})->onClick.AddListener([settings] {
            OpenSettingsPanel(settings);
        });
        TextButton(box, "menuBtn", "MENU", {0, -170})->onClick.AddListener([c = ctrl_] {
            c->OnMenuBtnPressed();
        });
        panels_.pausePanel = panel;
    }

    void MakeLoadingPanel() {
        Node* panel = Panel(canvas_, "loadingPanel", {800, 200});
        Node* frame =
            Picture(panel->GetChild(0), "loadingFillBarFrame", Art::Shape("barBack", {600, 40}))->node();
        // The fill is 596 by 36 inside a frame of 600 by 40, which leaves a border of 2 units on
        // each side. It starts at 0, an empty bar.
        other_.loadingFillBar = FillBar(frame, "loadingFillBar", Art::Shape("barFill", {596, 36}), 0);
        panels_.loadingPanel = panel;
        CloseOnBack(panel, nullptr);  // the way out is already taken
    }

    Node* canvas_;
    // Must stay declared above the reference members below: members are initialised in declaration
    // order, and those references are bound through this pointer.
    EprisodeManager* ctrl_;
    const RestaurantLayout& layout_;
    Node* coinIcon_ = nullptr;
    engine::Button* pauseBtn_ = nullptr;
    // Filled in place: the end panels' builder writes into the same controller.
    Panels& panels_ = ctrl_->UI.panels;
    // These are references into the controller, not copies, so each assignment in the builder
    // shows up there at once.
    HudUi& hudUi_ = ctrl_->UI.hudUi;
    InstructionPanelItems& instruction_ = ctrl_->UI.instructionPanelItems;
    OtherPanelsItems& other_ = ctrl_->UI.otherPanelsItems;
};

}  // namespace

// The controller must not be null: the builder binds references through it on construction, before
// any check could run. The end panels' own null check comes too late to help.
engine::Node* LevelUi::Build(engine::Node* canvas, EprisodeManager* ctrl, const RestaurantLayout& layout,
                             int restorentNo) {
    return LevelUiBuilder(canvas, ctrl, layout).Run(restorentNo);
}

}  // namespace game
