#pragma once
#include <string>
#include <vector>

#include "context/LevelContext.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class CustmersScript;
class WaiterScript;

struct KitchenPlan;

enum class StepType { Custmer = 0, MainFood = 1, prossesingOrStorage = 2 };

struct Steps {
    std::string id;  // producer or station name; unused for a customer step
    StepType stepType = StepType::Custmer;
    bool cooks = false;  // a burner takes the item in: the player waits here until it is cooked
};

// One part: the serving of one tutorial customer.
struct Tutorialsteps {
    std::vector<Steps> steps;
};

struct Tutorial {
    std::vector<Tutorialsteps> tutorialsteps;
};

// The guided tutorial of a level that introduces new items: one per restaurant scene. A pointing hand
// and a text box show the one thing to tap; every other button is off until the game reports it done.
class TutorialScript : public engine::Component, public LevelPart {
public:
    // --- scene values ---
    std::vector<Tutorial> tutorial;  // index level - 1
    engine::Node* TutorialImage = nullptr;
    engine::Text *tutorialTextRightUp = nullptr, *tutorialTextRightdown = nullptr,
                 *tutorialTextLeftUp = nullptr, *tutorialTextLeftDown = nullptr,
                 *tutorialTextCustmerUp = nullptr, *tutorialTextCustmerDown = nullptr;
    engine::Node *dustbin = nullptr, *EmptySpace1 = nullptr, *EmptySpace2 = nullptr;
    // Stay usable while the tutorial runs, with every button under them: leaving must always work.
    std::vector<engine::Node*> alwaysOn;
    int restorentNo = 1;
    WaiterScript* waiter = nullptr;  // handed by the builder

    // --- state ---
    int currntstep = 1;
    int currentTutorial = 1;
    bool istutorialstart = false;

    // The scene's tutorial, looked up on first use; null when the scene has none.
    static TutorialScript* Instance();

    // Play has begun (called by the level controller while the tutorial runs).
    void StartTutorial();
    // The player did something the tutorial may be waiting for: a producer or station name,
    // "custmer", "dustbin" or "emptySpace".
    void CheckTutorial(const std::string& name);

    // The node whose button the hand asks for; null before the first step or once it is done.
    engine::Node* HandTarget() const { return target_; }
    // What it was told, in order: play started, and every report.
    bool isStarted() const { return started_; }
    const std::vector<std::string>& reports() const { return reported_; }
    // The customer the step on show serves or waits for; null when none.
    CustmersScript* GuidedCustmer() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr const char* kItemText = "Click on Item to Pick or Start Processing.";
    static constexpr const char* kWaitText = "Then wait until it is cooked.";

private:
    const Tutorialsteps* CurrentPart() const;
    void FreeAHand();
    bool ShowStep(const Steps& step);
    // The step on show has been done: `name` is its report and the game is where the step leaves it.
    bool ShownStepDone(const Steps& shown, const std::string& name) const;
    bool HoldsSomethingNew() const;
    static CustmersScript* WaitingCustmer();
    void LockButtons();
    void SetButtonList();
    void EnableList();
    void PointAt(engine::Node* at, engine::Button* button, float scale, engine::Vec3 offset);
    void SetTutorialText(const std::string& text, bool isCustomer);
    bool IsAlwaysOn(const engine::Button* button) const;
    void HideTexts();
    // Hand and text boxes off: between two guided customers and once the tutorial is over.
    void HideGuide();
    void OnCompleteTutorial();

    static engine::Ref<TutorialScript> instance;
    std::vector<engine::Ref<engine::Button>> b;
    engine::Node* target_ = nullptr;
    std::string heldRight_, heldLeft_;    // the waiter's hands when the step on show appeared
    engine::Ref<CustmersScript> guided_;  // the customer of the serve step on show
    std::size_t guidedOpen_ = 0;          // its open orders then
    bool started_ = false;
    std::vector<std::string> reported_;
};

// A screen rectangle in canvas units; empty when nothing of it shows.
struct ScreenArea {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;
};
// What a node and its shown children cover; `asShown` counts hidden ones too (a box about to appear).
ScreenArea AreaOf(const engine::Node* n, bool asShown = false);
bool Overlap(const ScreenArea& a, const ScreenArea& b);

// The tutorial of `level` (from 1) of a kitchen, derived from its plan: one part per tutorial customer
// (the dishes that show the level's new items off, in arrival order), each leading the dish from its
// producer through every station to the customer. Empty for a level that brings nothing new.
Tutorial DeriveTutorial(const KitchenPlan& plan, int level);

}  // namespace game
