#include "scenes/TutorialUi.h"

#include "content/KitchenPlan.h"
#include "engine/Node.h"
#include "level/TutorialScript.h"
#include "scenes/SceneKit.h"

namespace game {

namespace {

constexpr engine::Vec2 kBoxSize{520, 150};
// Room for the item text and the wait cue under it.
constexpr engine::Vec2 kStepBoxSize{560, 210};
constexpr int kOverGuideLayer = 110;  // the hand draws at 100, its texts at 90
constexpr const char* kCustmerText = "Click on the Customer to Serve the Order.";

engine::Text* Box(engine::Node* group, const char* name, engine::Vec2 at, const char* text = "",
                  engine::Vec2 size = kStepBoxSize) {
    engine::Text* box = kit::NoteBox(group, name, at, size, text);
    box->node()->SetActive(false);
    return box;
}

}  // namespace

void TutorialUi::Build(engine::Node* canvas, TutorialScript* tutorial, const KitchenPlan& plan, int levels) {
    tutorial->restorentNo = plan.restorentNo;
    tutorial->tutorial.clear();
    for (int level = 1; level <= levels; ++level) tutorial->tutorial.push_back(DeriveTutorial(plan, level));

    engine::Node* group = kit::Child(canvas, "tutorialTexts");
    group->sortingOrder = 90;  // over the floor and the HUD, under the hand
    tutorial->tutorialTextRightUp = Box(group, "tutorialTextRightUp", {560, 260});
    tutorial->tutorialTextRightdown = Box(group, "tutorialTextRightdown", {560, -260});
    tutorial->tutorialTextLeftUp = Box(group, "tutorialTextLeftUp", {-560, 260});
    tutorial->tutorialTextLeftDown = Box(group, "tutorialTextLeftDown", {-560, -260});
    tutorial->tutorialTextCustmerUp = Box(group, "tutorialTextCustmerUp", {0, 330}, kCustmerText, kBoxSize);
    tutorial->tutorialTextCustmerDown =
        Box(group, "tutorialTextCustmerDown", {0, 40}, kCustmerText, kBoxSize);
    tutorial->TutorialImage = kit::PointingHand(canvas, "tutorialHand");

    // Pausing, and leaving from the pause panel, stay possible during the guidance; the two panels
    // open over the hand and its text, which would otherwise cover RESUME.
    tutorial->alwaysOn.clear();
    for (const char* path : {"HUD/pauseBtn", "pausePanel", "settingsPanel"})
        if (engine::Node* n = canvas->Find(path)) tutorial->alwaysOn.push_back(n);
    for (const char* path : {"pausePanel", "settingsPanel"})
        if (engine::Node* n = canvas->Find(path)) n->sortingOrder = kOverGuideLayer;

    engine::Node* kitchen = canvas->Find("floor/kitchen");
    if (!kitchen) return;
    tutorial->dustbin = kitchen->Find("dustbin");
    tutorial->EmptySpace1 = kitchen->Find("emptySpaces/emptySpace0");
    tutorial->EmptySpace2 = kitchen->Find("emptySpaces/emptySpace1");
}

}  // namespace game
