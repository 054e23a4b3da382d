/*
 * Builds the profile dialog, with a statistics page and a scrolled achievements page sharing one
 * box, and fills the pointers of a SetProfileValues component with the nodes it creates. That
 * component is the shared state: tabs, collect buttons, the close button and the optional stats
 * button all call into it. Texts start as blanks or zeros here, and the layout is fixed at build
 * time.
 */
#include "scenes/ProfilePanel.h"

#include <array>
#include <string>

#include "content/Achievements.h"
#include "context/MapControls.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Skeleton.h"
#include "rewards/SetProfileValues.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;

// Ties a cell's node name and caption to the SetProfileValues member that will point at its value
// text, so one loop can build and wire all the cells.
struct StatLook {
    const char* name;
    const char* caption;
    engine::Text* SetProfileValues::*field;
};
constexpr std::array<StatLook, 9> kStats = {{
    {"customer_served", "Customers served", &SetProfileValues::customer_served},
    {"coins_earned", "Coins earned", &SetProfileValues::coins_earned},
    {"gems_earned", "Gems earned", &SetProfileValues::gems_earned},
    {"levels_tried", "Levels played", &SetProfileValues::levels_tried},
    {"levels_failed", "Levels failed", &SetProfileValues::levels_failed},
    {"angry_customers", "Angry customers", &SetProfileValues::angry_customers},
    {"items_burned", "Items burned", &SetProfileValues::items_burned},
    {"items_trashed", "Items thrown away", &SetProfileValues::items_trashed},
    {"customer_likes", "Happy customers", &SetProfileValues::customer_likes},
}};

constexpr float kRowHeight = 130;
constexpr Vec2 kRowSize{1300, 120};
constexpr int kFlyingGems = 6;

// A badge: a red disc with a count, shown or hidden as a whole.
// On its button's top edge and a little above it, so that a label drawn larger stays clear of the count.
engine::Text* Badge(Node* on, const std::string& name, Vec2 at) {
    Node* badge = kit::Shape(on, "badge", at, {64, 64}, "circle", kit::palette::kButtonRed)->node();
    engine::Text* t = kit::TextBox(badge, name, {}, {64, 40}, "0", 30, kit::palette::kButtonText, true);
    // The disc starts hidden and the caller receives only the text, so showing a count means
    // switching on the text's parent as well as setting the number.
    badge->SetActive(false);
    return t;
}

AchievementRowUi Row(Node* list, int i, int rows, SetProfileValues* profile) {
    AchievementRowUi ui;
    // Rows are centred on the list's middle, with row 0 highest. With 10 rows, row 0 sits at 130 *
    // (5 - 0 - 0.5) = 585 and row 9 at 130 * (5 - 9 - 0.5) = -585, which leaves half a row of
    // margin at both ends.
    const float y = kRowHeight * (static_cast<float>(rows) / 2.0f - static_cast<float>(i) - 0.5f);
    Node* row = ui.row = kit::Child(list, "row" + std::to_string(i), {0, y}, kRowSize);
    kit::Shape(row, "back", {}, kRowSize, "rounded", i % 2 ? kit::palette::kFloor : kit::palette::kFloorTile);
    ui.title = kit::TextBox(row, "title", {-200, 20}, {640, 50}, "", 36, kit::palette::kText, true);
    ui.picture = kit::Icon(row, "picture", {-580, 0}, 90, AchievementDesigns()[i].icon);
    ui.decoration = kit::Icon(row, "decoration", {280, 0}, 56, "gem-stone")->node();
    ui.reward = kit::TextBox(row, "reward", {340, 0}, {80, 50}, "", 36, kit::palette::kText, true);
    ui.gemStart = kit::Child(row, "gemStart", {280, 0});
    ui.fill = kit::Bar(row, "bar", {-200, -30}, {520, 36}, 0, kit::palette::kPatienceGood);
    // The fill is a child of the bar, so the label is attached to the parent and does not depend
    // on the fill's own node.
    ui.bar = ui.fill->node()->parent();
    ui.barLabel = kit::TextBox(ui.bar, "label", {}, {500, 32}, "", 26, kit::palette::kButtonText, true);
    engine::Button* collect = kit::TextButton(row, "collectBtn", "COLLECT", {520, 0}, {230, 90}, 36);
    collect->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonGreen;
    // The index is captured by value and is the row's only identity when tapped, so it must match
    // the position in both AchievementDesigns() and profile->achievements.
    collect->onClick.AddListener([profile, i] { profile->btnCollectReward(i); });
    ui.collect = collect->node();
    // The collect button and the check mark share the same spot, so both start hidden and at most
    // one should be on.
    ui.collect->SetActive(false);
    ui.done = kit::Icon(row, "done", {520, 0}, 80, "check-mark-button")->node();
    ui.done->SetActive(false);
    return ui;
}

}  // namespace

// Either pointer may be null: without statsButton nothing here opens the panel, and without map
// the guide's hooks are left unset. The listeners and hooks keep raw pointers to the panel, the
// component and the map, so these must live as long as the buttons can be tapped or the hooks
// called.
SetProfileValues* BuildProfile(Node* parent, Node* statsButton, MapControls* map) {
    auto* profile = kit::Child(parent, "SetProfileValues")->AddComponent<SetProfileValues>();
    Node* panel = kit::Panel(parent, "profile", {1500, 1000});
    Node* box = panel->GetChild(0);
    // Over the statistics tab: the guide's hand stands above the achievements tab, clear of the title.
    kit::TextBox(box, "title", {-330, 440}, {600, 80}, "PROFILE", 60, kit::palette::kText, true);
    profile->diamondText = kit::IconCount(box, "diamondText", "gem-stone", "0", {480, 440});
    // The icon beside the gem count is looked up by name, so this string has to follow the name
    // passed to IconCount above.
    profile->position2 = box->Find("diamondTextIcon");
    engine::Button* close = kit::CloseButton(box, panel, {690, 440}, 90, [profile, panel] {
        // The component is told before the panel is switched off, so its closing work runs while
        // the panel is still open.
        profile->OnProfileClosed();
        engine::PanelAnimationHandler::PanelOnOff(panel, false, 0);
    });

    // The pages start below the tab buttons (their bottom edge is at 295).
    Node* stats = kit::Child(box, "statsPage", {0, -90}, {1400, 740});
    for (std::size_t k = 0; k < kStats.size(); ++k) {
        // Two columns, filled left to right and then down; k / 2 is integer division. For k = 3
        // the cell is at x = 330, y = 300 - 140 = 160; the ninth, k = 8, stands alone on the left
        // at y = -260.
        const float x = k % 2 ? 330.0f : -330.0f, y = 300.0f - 140.0f * static_cast<float>(k / 2);
        Node* cell = kit::Child(stats, kStats[k].name, {x, y}, {620, 110});
        kit::Shape(cell, "back", {}, {620, 110}, "rounded", kit::palette::kFloorTile);
        kit::TextBox(cell, "caption", {-90, 0}, {400, 50}, kStats[k].caption, 34);
        // Writes through the member pointer, so the new text lands in the field named in the
        // table.
        profile->*kStats[k].field =
            kit::TextBox(cell, "value", {210, 0}, {180, 56}, "0", 44, kit::palette::kText, true);
    }

    // Takes the same place as the statistics page, its top edge at -90 + 370 = 280; the tabs make
    // sure only one of the two is on.
    Node* page = kit::Child(box, "achievementsPage", {0, -90}, {1400, 740});
    const int rows = static_cast<int>(AchievementDesigns().size());
    engine::ScrollRect* list =
        kit::ScrollList(page, "list", {}, {1400, 740}, {1400, kRowHeight * static_cast<float>(rows)}, false);
    // Rows are pushed in index order, which keeps achievements[i] in step with the i its collect
    // button sends.
    for (int i = 0; i < rows; ++i) profile->achievements.push_back(Row(list->content, i, rows, profile));
    list->SetNormalizedPosition({0.5f, 1});  // the first row at the top
    page->SetActive(false);
    for (int g = 0; g < kFlyingGems; ++g) {
        Node* gem = kit::Icon(box, "gem" + std::to_string(g), {}, 60, "gem-stone")->node();
        // Draws the gems over the rest of the box; they wait hidden until the component uses them.
        gem->sortingOrder = 50;
        gem->SetActive(false);
        profile->gems.push_back(gem);
    }
    profile->trophyImage = Art::Icon("trophy", {90, 90});

    engine::Button* statsTab = kit::TextButton(box, "statsTab", "STATISTICS", {-300, 340}, {380, 90}, 38);
    engine::Button* achTab =
        kit::TextButton(box, "achievementsTab", "ACHIEVEMENTS", {120, 340}, {420, 90}, 38);
    statsTab->onClick.AddListener([stats, page] {
        stats->SetActive(true);
        page->SetActive(false);
    });
    achTab->onClick.AddListener([profile, stats, page] {
        stats->SetActive(false);
        page->SetActive(true);
        // Called once the page is on, so the component works on visible rows.
        profile->ClickOnPanelStatusBtn();
    });
    profile->notificationInDialogueText = Badge(achTab->node(), "notificationInDialogueText", {200, 56});

    if (statsButton) {
        profile->StatsButton = statsButton;
        auto* attention = statsButton->AddComponent<engine::Animator>();
        attention->Play("attention");
        // The animation is chosen now but left disabled, so the button stays still until something
        // enables the animator.
        attention->SetEnabled(false);
        profile->notificationText = Badge(statsButton, "notificationText", {70, 52});
        if (auto* button = statsButton->GetComponent<engine::Button>())
            button->onClick.AddListener([profile, panel] {
                // The panel opens before the component reacts to the click, the reverse of the
                // closing order.
                engine::PanelAnimationHandler::PanelOnOff(panel, true, 0);
                profile->ClickOnStatusBtn();
            });
    }
    if (map) {
        profile->mSS.tutorialImage = map->TutorialImage();
        // The guide leads to a collection, but the profile's X (and Back) still closes it.
        profile->mSS.lockAllBut = [map, close](engine::Button* free) {
            // The map's own button setup must come first, since the two lines after it re-enable
            // single buttons and would otherwise risk being overridden. A null free button is
            // allowed and leaves just the close button re-enabled here.
            map->ButtonSetForTutorial();
            if (free) free->interactable = true;
            close->interactable = true;
        };
        profile->mSS.unlock = [map] { map->OnCompleteTutorial(); };
        profile->mSS.busy = [map] { return map->BusyForTutorial(); };
        profile->mSS.refreshHeader = [map] { map->SetHeader(); };
    }
    return profile;
}

}  // namespace game
