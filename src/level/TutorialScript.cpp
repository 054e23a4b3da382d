/*
 * Leads the player through a level's new dishes by leaving one button enabled at a time and
 * placing a hand and a text box at it. Start keeps the component for a level that the save marks
 * as new and not yet taught, and removes its node otherwise. StartTutorial then locks the buttons,
 * and the reports that reach CheckTutorial move the guidance on. currntstep is the number, from 1,
 * of the step to show next, so the step on screen sits at index currntstep - 2. ShowStep finds a
 * step's target, and b remembers the locked buttons until EnableList frees them. DeriveTutorial
 * builds the lists of steps from a kitchen plan.
 */
#include "level/TutorialScript.h"

#include "content/KitchenPlan.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "level/EprisodeManager.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"

namespace game {

namespace {

constexpr float kHandScale = 1.3f;
constexpr float kCustmerHandScale = 2.0f;
constexpr engine::Vec3 kCustmerHandOffset{-70, 40, 0};
constexpr float kTallProducerLift = 100;
// The hand points down: its node sits this far (at scale 1) above the point so the fingertip touches it.
constexpr float kFingertip = 50;

// Machines drawn taller than the rest: the hand sits above their spout.
bool IsTallProducer(const std::string& name, int restorentNo) {
    for (const char* tall : {"orange", "pomegranate", "coke"})
        if (name.find(tall) != std::string::npos) return true;
    return restorentNo == 3 && name.find("strawberry") != std::string::npos;
}

// Null when the node is null or has no button at or below it; PointAt accepts that and uses the
// node itself as the target.
engine::Button* ButtonOf(engine::Node* n) {
    return n ? n->GetComponentInChildren<engine::Button>() : nullptr;
}

std::vector<engine::Button*> SceneButtons() { return engine::FindObjectsOfType<engine::Button>(); }

}  // namespace

engine::Ref<TutorialScript> TutorialScript::instance;

TutorialScript* TutorialScript::Instance() {
    if (!instance) instance = engine::FindObjectOfType<TutorialScript>();
    return instance.get();
}

void TutorialScript::Awake() {
    if (instance && instance.get() != this) {
        platform::Log::Warning("TutorialScript: a second tutorial in the scene removes itself");
        node()->Destroy();
        return;
    }
    instance = this;
    // The flag stays off until Start has read the save, so a value left from an earlier level
    // cannot steer this one.
    GameManager::Instance()->isInTutorial = false;
}

void TutorialScript::Start() {
    GameManager& run = *GameManager::Instance();
    GameDataManager* store = GameDataManager::Instance();
    bool runs = false;
    if (store) {
        store->LoadJson();  // a save restored from an older copy (false) is still the player's save
        // Restaurant and level count from 1 in the run state and from 0 in the save: restaurant 2,
        // level 5 is restorent[1].eprisode[4]. Numbers outside the save leave runs false, and the
        // tutorial removes itself.
        const int r = run.CurrentRestorent - 1, l = run.CurrentLevel - 1;
        const auto& restaurants = store->data.restorent;
        if (r >= 0 && r < static_cast<int>(restaurants.size()) && l >= 0 &&
            l < static_cast<int>(restaurants[r].eprisode.size())) {
            const Eprisode& level = restaurants[r].eprisode[l];
            runs = level.isNewItemUnlocked && !level.isTutorialCompleted;
        }
    }
    // A level marked as new with no script would keep its customers coming one at a time forever.
    if (runs && !CurrentPart()) {
        platform::Log::Warning("TutorialScript: level " + std::to_string(run.CurrentLevel) +
                               " brings new items but has no tutorial steps; it plays without one");
        runs = false;
    }
    if (!runs) {
        node()->Destroy();
        return;
    }
    run.isInTutorial = true;
}

void TutorialScript::OnDestroy() {
    // A duplicate that removed itself in Awake also gets here; the comparison keeps it from
    // clearing the reference to the tutorial that stays.
    if (instance.get() == this) instance = nullptr;
}

// Null when the level or currentTutorial, both counted from 1, lies outside the scene's lists.
// Start uses this to learn whether the level has steps, and CheckTutorial to stop when there is
// nothing to show.
const Tutorialsteps* TutorialScript::CurrentPart() const {
    const int l = GameManager::Instance()->CurrentLevel - 1;
    if (l < 0 || l >= static_cast<int>(tutorial.size())) return nullptr;
    const auto& parts = tutorial[l].tutorialsteps;
    if (currentTutorial < 1 || currentTutorial > static_cast<int>(parts.size())) return nullptr;
    return &parts[currentTutorial - 1];
}

void TutorialScript::StartTutorial() {
    started_ = true;
    if (!GameManager::Instance()->isInTutorial) return;
    // Dropping the old list first means that the EnableList inside LockButtons turns nothing back
    // on before the new lock.
    b.clear();
    LockButtons();
}

// Moves the guidance on by one step when the report fits. With three steps, the opening report
// shows step 1 and leaves currntstep at 2; the report for step 1 shows step 2, and the one for
// step 2 shows step 3 and leaves currntstep at 4. The next report then finds 4 > 3 and completes
// the part.
void TutorialScript::CheckTutorial(const std::string& name) {
    reported_.push_back(name);
    if (!istutorialstart) {
        // Until a customer is reported, other reports are recorded and otherwise ignored.
        if (name != "custmer") return;
        istutorialstart = true;
        auto* level = EprisodeManager::Instance();
        WaiterScript* waiter = level ? level->currentWaiter : nullptr;
        if (waiter && !waiter->isRightHandFree && !waiter->isLeftHandFree) {
            // currntstep is still 1 after this, so the next report, whatever its name, passes the
            // comparison below and shows step 1.
            FreeAHand();
            return;
        }
    }
    if (!GameManager::Instance()->isInTutorial) return;
    const Tutorialsteps* part = CurrentPart();
    if (!part) return;
    const int count = static_cast<int>(part->steps.size());
    // The report must contain the id of the step on screen, so "coke1" would satisfy a step
    // "coke". A step "egg" accepts any report. The last step is not compared either: by then
    // currntstep is count + 1, and the next report completes the part.
    if (currntstep >= 2 && currntstep <= count) {
        const std::string& shown = part->steps[currntstep - 2].id;
        if (name.find(shown) == std::string::npos && shown != "egg") return;
    }
    if (currntstep > count) {
        OnCompleteTutorial();
        return;
    }
    ShowStep(part->steps[currntstep - 1]);
}

// Both hands full when the guidance begins: first somewhere to put one item down.
void TutorialScript::FreeAHand() {
    LockButtons();
    engine::Node* spot = nullptr;
    for (engine::Node* space : {EmptySpace1, EmptySpace2}) {
        if (!space || !space->activeInHierarchy()) continue;
        auto* script = space->GetComponent<EmptySpaceScript>();
        // A space without an EmptySpaceScript counts as free; null, hidden and occupied ones are
        // passed over.
        if (script && !script->isEmpty()) continue;
        spot = space;
        break;
    }
    if (!spot) spot = dustbin;
    if (!spot) {
        platform::Log::Error("TutorialScript: no empty space or dustbin to free a hand at");
        return;
    }
    // This goes straight to PointAt and not through SetButtonList, so putting an item down does
    // not use up a tutorial step.
    PointAt(spot, ButtonOf(spot), kHandScale, {});
}

// The target is looked up before anything changes. When it is missing, the step number, the locks
// and the hand stay as they were, and the next fitting report tries the same step again. The order
// after that matters: SetButtonList locks all the buttons, PointAt frees one and places the hand,
// and SetTutorialText reads the hand's position.
bool TutorialScript::ShowStep(const Steps& step) {
    switch (step.stepType) {
        case StepType::prossesingOrStorage: {
            ItemsProcessingScript* station = nullptr;
            for (auto* s : engine::FindObjectsOfType<ItemsProcessingScript>())
                if (s->name == step.id) {
                    station = s;
                    break;
                }
            if (!station) return false;  // blocks here: the hand stays where it was
            SetButtonList();
            PointAt(station->node(), ButtonOf(station->node()), kHandScale, {});
            SetTutorialText(kItemText, false);
            break;
        }
        case StepType::MainFood: {
            MainFoodItem* producer = nullptr;
            // Producers match when their name contains the id, and the first match wins; stations
            // above need the exact name.
            for (auto* p : engine::FindObjectsOfType<MainFoodItem>())
                if (p->name.find(step.id) != std::string::npos) {
                    producer = p;
                    break;
                }
            if (!producer) return false;
            SetButtonList();
            const float lift = IsTallProducer(producer->name, restorentNo) ? kTallProducerLift : 0;
            PointAt(producer->node(), ButtonOf(producer->node()), kHandScale, {0, lift, 0});
            SetTutorialText(kItemText, false);
            break;
        }
        case StepType::Custmer: {
            CustmersScript* custmer = engine::FindObjectOfType<CustmersScript>();
            // A customer's button is searched for upwards from the customer, where ButtonOf
            // searches downwards.
            engine::Button* button = custmer ? custmer->GetComponentInParent<engine::Button>() : nullptr;
            if (!button) return false;
            SetButtonList();
            PointAt(button->node(), button, kCustmerHandScale, kCustmerHandOffset);
            // The customer boxes keep the text they have in the scene; the text argument is used
            // for item steps alone.
            SetTutorialText("", true);
            break;
        }
    }
    return true;
}

// Clearing b afterwards matters: a later call must not switch on buttons that have been turned off
// since for another reason.
void TutorialScript::EnableList() {
    for (auto& button : b)
        if (button) button->interactable = true;
    b.clear();
}

void TutorialScript::LockButtons() {
    // Freeing the previous list first means that a button the new search does not return is not
    // left disabled, and that b holds no button twice.
    EnableList();
    for (engine::Button* button : SceneButtons()) {
        button->interactable = false;
        b.emplace_back(button);
    }
}

void TutorialScript::SetButtonList() {
    LockButtons();
    // Counted here, once the step's target is known, so currntstep is already one past the step
    // that appears.
    ++currntstep;
}

// Must run after the lock, since it frees the one button to tap. With scale 1.3 the hand's node
// sits 50 * 1.3 = 65 above the point, or 165 for a tall producer. For a customer it sits 70 to the
// left and 40 + 50 * 2 = 140 above.
void TutorialScript::PointAt(engine::Node* at, engine::Button* button, float scale, engine::Vec3 offset) {
    if (button) button->interactable = true;
    target_ = button ? button->node() : at;
    if (!TutorialImage) return;
    TutorialImage->localScale = {scale, scale, 1};
    TutorialImage->SetPosition(at->position() + offset + engine::Vec3{0, kFingertip * scale, 0});
    TutorialImage->SetActive(true);
}

void TutorialScript::HideTexts() {
    for (engine::Text* box : {tutorialTextRightUp, tutorialTextRightdown, tutorialTextLeftUp,
                              tutorialTextLeftDown, tutorialTextCustmerUp, tutorialTextCustmerDown})
        if (box) box->node()->SetActive(false);
}

void TutorialScript::HideGuide() {
    HideTexts();
    if (TutorialImage) TutorialImage->SetActive(false);
    target_ = nullptr;
}

void TutorialScript::SetTutorialText(const std::string& text, bool isCustomer) {
    HideTexts();
    // Read after PointAt has moved the hand. A hand at (200, -150) picks the left upper box, one
    // at (-200, 100) the right lower box, and one at exactly (0, 0) the left lower box.
    const engine::Vec3 at = TutorialImage ? TutorialImage->localPosition : engine::Vec3{};
    engine::Text* box = nullptr;
    if (isCustomer) {
        box = at.y >= 0 ? tutorialTextCustmerUp : tutorialTextCustmerDown;
    } else {
        // The box goes opposite the hand so it never covers what the hand points at.
        if (at.x >= 0 && at.y >= 0)
            box = tutorialTextLeftDown;
        else if (at.x <= 0 && at.y <= 0)
            box = tutorialTextRightUp;
        else if (at.x < 0 && at.y > 0)
            box = tutorialTextRightdown;
        else
            box = tutorialTextLeftUp;
        if (box) box->text = text;
    }
    if (box) box->node()->SetActive(true);
}

void TutorialScript::OnCompleteTutorial() {
    const int l = GameManager::Instance()->CurrentLevel - 1;
    // Indexed without a range check: CheckTutorial comes here only after CurrentPart has found a
    // part for this level.
    const int parts = static_cast<int>(tutorial[l].tutorialsteps.size());
    HideGuide();
    if (currentTutorial < parts) {
        // The counters move before the tips are collected, so a report made during the collecting
        // would meet the next part. The buttons stay locked between parts, as EnableList runs
        // after the last one.
        currntstep = 1;
        ++currentTutorial;
        for (TipScript* tip : engine::FindObjectsOfType<TipScript>())
            if (tip->isWaitingForCollection()) tip->CollectTip();
        return;
    }
    GameManager& run = *GameManager::Instance();
    run.isInTutorial = false;
    const int r = run.CurrentRestorent - 1;
    if (GameDataManager* store = GameDataManager::Instance()) {
        // Start reads this mark, so a finished tutorial does not run again when the level is
        // replayed.
        store->Change([r, l](GameData& data) {
            if (r < 0 || r >= static_cast<int>(data.restorent.size())) return;
            auto& levels = data.restorent[r].eprisode;
            if (l >= 0 && l < static_cast<int>(levels.size())) levels[l].isTutorialCompleted = true;
        });
    } else {
        platform::Log::Error("TutorialScript: no game data store; the finished tutorial will run again");
    }
    EnableList();
}

// Turns each dish's walk into one part. A dish with one producer and one cooking station gives
// four steps: the producer, the station twice, then the customer.
Tutorial DeriveTutorial(const KitchenPlan& plan, int level) {
    Tutorial out;
    if (!IsNewItemLevel(plan, level)) return out;
    for (Order dish : TutorialDishes(plan, level)) {
        const DishWalk walk = WalkDish(plan, dish, [](std::string_view) { return 1; });
        if (!walk.ok) {
            platform::Log::Error("TutorialScript: restaurant " + std::to_string(plan.restorentNo) +
                                 " level " + std::to_string(level) + " cannot guide a dish: " + walk.error);
            // A dish that cannot be walked loses its own part; the other dishes still get theirs.
            continue;
        }
        Tutorialsteps part;
        for (const DishStep& step : walk.steps) {
            if (step.isProducer) {
                part.steps.push_back({step.point, StepType::MainFood});
                continue;
            }
            // A burner is visited twice: put in, then take out once it reports done.
            part.steps.push_back({step.point, StepType::prossesingOrStorage});
            if (step.cooks) part.steps.push_back({step.point, StepType::prossesingOrStorage});
        }
        part.steps.push_back({"", StepType::Custmer});
        out.tutorialsteps.push_back(std::move(part));
    }
    return out;
}

}  // namespace game
