/*
 * Leads the player through serving a level's new dishes, one highlighted button at a time. Start
 * decides whether the level is guided at all and destroys the node if not. After that everything
 * is driven by reports: CheckTutorial tests whether the step on show is done, then ShowStep locks
 * the buttons, frees the next target, places the hand and picks a text box. StartTutorial has to
 * lock the buttons before the first customer is reported. The step counter, the waiter's hands and
 * the customer's open orders, recorded when a step appears, are what the next report is measured
 * against.
 */
#include "level/TutorialScript.h"

#include <algorithm>
#include <cmath>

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
    // Matching is by substring, so a longer producer name that contains one of these words counts
    // as tall too.
    for (const char* tall : {"orange", "pomegranate", "coke"})
        if (name.find(tall) != std::string::npos) return true;
    // Strawberry counts as tall in restaurant 3 only; elsewhere the hand gets no extra lift for
    // it.
    return restorentNo == 3 && name.find("strawberry") != std::string::npos;
}

engine::Button* ButtonOf(engine::Node* n) {
    return n ? n->GetComponentInChildren<engine::Button>() : nullptr;
}

std::vector<engine::Button*> SceneButtons() { return engine::FindObjectsOfType<engine::Button>(); }

// Widens the rectangle by this node and then by its children. Unless hidden nodes count, an
// inactive node ends the walk here, so its whole subtree adds nothing.
void Grow(ScreenArea& b, const engine::Node* n, bool hidden) {
    if (!hidden && !n->activeSelf()) return;
    const engine::Vec3 c = n->position(), s = n->lossyScale();
    // Half extents around the node's position, taken as its centre: a size of 100 at scale 2
    // reaches 100 to each side. The absolute value keeps a mirrored node with negative scale from
    // giving a negative width.
    const float w = std::fabs(n->size.x * s.x) / 2, h = std::fabs(n->size.y * s.y) / 2;
    if (w > 0 && h > 0) {
        // The first visible node sets the rectangle outright; otherwise the zeros of an empty area
        // would pull the canvas origin into it.
        if (b.empty) b = {c.x - w, c.y - h, c.x + w, c.y + h, false};
        b.left = std::min(b.left, c.x - w);
        b.bottom = std::min(b.bottom, c.y - h);
        b.right = std::max(b.right, c.x + w);
        b.top = std::max(b.top, c.y + h);
    }
    for (int i = 0; i < n->childCount(); ++i) Grow(b, n->GetChild(i), hidden);
}

}  // namespace

ScreenArea AreaOf(const engine::Node* n, bool asShown) {
    ScreenArea b;
    // With asShown false, a node under a hidden parent yields an empty area even if it is active
    // itself.
    if (n && (asShown || n->activeInHierarchy())) Grow(b, n, asShown);
    return b;
}

bool Overlap(const ScreenArea& a, const ScreenArea& b) {
    // The comparisons are strict, so areas that merely touch do not overlap, and an empty area
    // overlaps nothing. Callers can therefore pass the area of a missing node without a check.
    return !a.empty && !b.empty && a.left < b.right && b.left < a.right && a.bottom < b.top &&
           b.bottom < a.top;
}

engine::Ref<TutorialScript> TutorialScript::instance;

TutorialScript* TutorialScript::Instance() {
    if (!instance) instance = engine::FindObjectOfType<TutorialScript>();
    return instance.get();
}

void TutorialScript::Awake() {
    // The first tutorial to register wins. A duplicate returns before touching the run's flag, and
    // OnDestroy leaves the registered instance alone when the duplicate goes.
    if (instance && instance.get() != this) {
        platform::Log::Warning("TutorialScript: a second tutorial in the scene removes itself");
        node()->Destroy();
        return;
    }
    instance = this;
    context->run->isInTutorial = false;
}

void TutorialScript::Start() {
    GameDataManager& store = *context->store;
    store.LoadJson();  // a save restored from an older copy (false) is still the player's save
    // The request counts restaurants and levels from 1, the saved lists from 0: restaurant 2,
    // level 5 is read at indices 1 and 4. Values outside the save leave runs false, so the level
    // plays without guidance.
    const int r = context->request.restaurant - 1, l = context->request.level - 1;
    const auto& restaurants = store.data.restorent;
    bool runs = false;
    if (r >= 0 && r < static_cast<int>(restaurants.size()) && l >= 0 &&
        l < static_cast<int>(restaurants[r].eprisode.size())) {
        const Eprisode& level = restaurants[r].eprisode[l];
        runs = level.isNewItemUnlocked && !level.isTutorialCompleted;
    }
    // A level marked as new with no script would keep its customers coming one at a time forever.
    if (runs && !CurrentPart()) {
        platform::Log::Warning("TutorialScript: level " + std::to_string(context->request.level) +
                               " brings new items but has no tutorial steps; it plays without one");
        runs = false;
    }
    if (!runs) {
        node()->Destroy();
        return;
    }
    context->run->isInTutorial = true;
}

void TutorialScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Returns null for a level or part outside the script, which callers use as the sign that there is
// nothing to guide. Both numbers count from 1.
const Tutorialsteps* TutorialScript::CurrentPart() const {
    const int l = context->request.level - 1;
    if (l < 0 || l >= static_cast<int>(tutorial.size())) return nullptr;
    const auto& parts = tutorial[l].tutorialsteps;
    if (currentTutorial < 1 || currentTutorial > static_cast<int>(parts.size())) return nullptr;
    return &parts[currentTutorial - 1];
}

void TutorialScript::StartTutorial() {
    started_ = true;
    if (!context->run->isInTutorial) return;
    // The list is emptied first because LockButtons begins by switching every button in it back
    // on.
    b.clear();
    LockButtons();
}

void TutorialScript::CheckTutorial(const std::string& name) {
    // Reports are recorded before any check, so the list also holds those that arrive before the
    // guidance starts or after it ends.
    reported_.push_back(name);
    if (!istutorialstart) {
        if (name != "custmer") return;
        istutorialstart = true;
        // With both hands full no dish could be picked up, so the hand first points at a place to
        // put one down. The step counter stays at 1, and the next report of any name goes on to
        // the first step.
        if (waiter && !waiter->isRightHandFree && !waiter->isLeftHandFree) {
            FreeAHand();
            return;
        }
    }
    if (!context->run->isInTutorial) return;
    const Tutorialsteps* part = CurrentPart();
    if (!part) return;
    const int count = static_cast<int>(part->steps.size());
    // currntstep is the number of the next step to show, so the one on show sits at index
    // currntstep - 2. In a part of 3 steps the counter is 4 while the last is on show: the report
    // is checked against index 2, and since 4 > 3 the part is then complete.
    if (currntstep >= 2 && currntstep <= count + 1) {
        if (!ShownStepDone(part->steps[currntstep - 2], name)) return;
    } else if (!WaitingCustmer()) {
        return;  // a part begins once its customer sits and shows the order
    }
    if (currntstep > count) {
        OnCompleteTutorial();
        return;
    }
    ShowStep(part->steps[currntstep - 1]);
}

// Compares the hands with what they held when the step appeared. A hand that was free then was
// recorded as empty, so an item in it now counts as new, while one carried over unchanged in the
// same hand does not.
bool TutorialScript::HoldsSomethingNew() const {
    if (!waiter) return false;
    return (!waiter->isRightHandFree && waiter->rightHandItemId != heldRight_) ||
           (!waiter->isLeftHandFree && waiter->leftHandItemId != heldLeft_);
}

// A step is over once the game is where it leaves the dish, not on any report: a machine's first
// piece is not in the hand yet, and a customer is only served once its order is taken.
bool TutorialScript::ShownStepDone(const Steps& shown, const std::string& name) const {
    switch (shown.stepType) {
        case StepType::Custmer: {
            if (name != "custmer") return false;
            CustmersScript* custmer = guided_.get();
            // Any of three things ends a serve step: the customer is gone, has fewer open orders
            // than when the step appeared, or no longer waits. With 2 orders open at the start, a
            // report that finds 1 left completes it.
            return !custmer || custmer->orders.size() < guidedOpen_ || !custmer->IsWaiting();
        }
        case StepType::MainFood:
            return name.find(shown.id) != std::string::npos && HoldsSomethingNew();
        case StepType::prossesingOrStorage:
            if (name.find(shown.id) == std::string::npos) return false;
            // Put in: the station reports once it is cooked. Take out or add: the hand holds the result.
            return shown.cooks || HoldsSomethingNew();
    }
    return false;
}

CustmersScript* TutorialScript::GuidedCustmer() const {
    // The customer of the last serve step is preferred while still waiting; before there is one,
    // or once it has been served, the first waiting customer stands in.
    if (CustmersScript* c = guided_.get(); c && c->IsWaiting()) return c;
    return WaitingCustmer();
}

CustmersScript* TutorialScript::WaitingCustmer() {
    for (CustmersScript* c : engine::FindObjectsOfType<CustmersScript>())
        if (c->IsWaiting()) return c;
    return nullptr;
}

// Both hands full when the guidance begins: first somewhere to put one item down.
void TutorialScript::FreeAHand() {
    LockButtons();
    engine::Node* spot = nullptr;
    for (engine::Node* space : {EmptySpace1, EmptySpace2}) {
        if (!space || !space->activeInHierarchy()) continue;
        auto* script = space->GetComponent<EmptySpaceScript>();
        // A space that is already occupied cannot take the item, so the search moves on; the
        // dustbin is the last resort when neither space will do.
        if (script && !script->isEmpty()) continue;
        spot = space;
        break;
    }
    if (!spot) spot = dustbin;
    if (!spot) {
        platform::Log::Error("TutorialScript: no empty space or dustbin to free a hand at");
        return;
    }
    PointAt(spot, ButtonOf(spot), kHandScale, {});
}

// Finds the step's target, then locks, points and writes the text in that order. Returns false
// without advancing the counter when the target is not in the scene, so a later report can try the
// same step again.
bool TutorialScript::ShowStep(const Steps& step) {
    if (waiter) {
        heldRight_ = waiter->isRightHandFree ? "" : waiter->rightHandItemId;
        heldLeft_ = waiter->isLeftHandFree ? "" : waiter->leftHandItemId;
    }
    switch (step.stepType) {
        case StepType::prossesingOrStorage: {
            // The burner that holds the item when there is one: that is where it is taken out.
            ItemsProcessingScript* station = nullptr;
            for (auto* s : engine::FindObjectsOfType<ItemsProcessingScript>()) {
                if (s->name != step.id) continue;
                // A later station replaces the chosen one only if it holds an item and the chosen
                // one does not: with burners empty, full, full the second is taken.
                if (!station || (s->isHasItem && !station->isHasItem)) station = s;
            }
            if (!station) return false;  // blocks here: the hand stays where it was
            SetButtonList();
            // The fingertip rests on the station's top edge: the item and its progress stay in sight.
            const float rim = std::fabs(station->node()->size.y * station->node()->lossyScale().y) / 2;
            PointAt(station->node(), ButtonOf(station->node()), kHandScale, {0, rim, 0});
            SetTutorialText(step.cooks ? std::string(kItemText) + "\n" + kWaitText : kItemText, false);
            break;
        }
        case StepType::MainFood: {
            MainFoodItem* producer = nullptr;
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
            // The customer who ordered what the waiter now holds.
            CustmersScript* custmer = nullptr;
            for (CustmersScript* c : engine::FindObjectsOfType<CustmersScript>()) {
                if (!c->IsWaiting()) continue;
                const auto& open = c->orders;
                // The first waiting customer is kept as a fallback, and one whose open orders
                // include an item in either hand replaces it and ends the search. If the first
                // wants cake, the second juice, and the waiter holds juice, the hand goes to the
                // second.
                const bool wants = std::find(open.begin(), open.end(), heldRight_) != open.end() ||
                                   std::find(open.begin(), open.end(), heldLeft_) != open.end();
                if (!custmer || wants) custmer = c;
                if (wants) break;
            }
            engine::Button* button = custmer ? custmer->GetComponentInParent<engine::Button>() : nullptr;
            if (!button) return false;
            guided_ = custmer;
            // Recorded before the player can serve, so ShownStepDone can tell a taken order from a
            // mere report. guided_ must also be set before the text is placed, which keeps the box
            // off this customer.
            guidedOpen_ = custmer->orders.size();
            SetButtonList();
            PointAt(button->node(), button, kCustmerHandScale, kCustmerHandOffset);
            SetTutorialText("", true);
            break;
        }
    }
    return true;
}

// Switches back on the buttons that LockButtons turned off. The entries are references, so a
// button destroyed in the meantime is skipped.
void TutorialScript::EnableList() {
    for (auto& button : b)
        if (button) button->interactable = true;
    b.clear();
}

void TutorialScript::LockButtons() {
    // Releasing the old list first keeps the buttons from being listed twice and rebuilds it from
    // those in the scene now, so buttons that appeared since the last step are locked as well.
    EnableList();
    for (engine::Button* button : SceneButtons()) {
        if (IsAlwaysOn(button)) continue;
        button->interactable = false;
        b.emplace_back(button);
    }
}

bool TutorialScript::IsAlwaysOn(const engine::Button* button) const {
    // Walks from the button up through its parents, so listing a panel covers every button inside
    // it.
    for (const engine::Node* n = button->node(); n; n = n->parent())
        for (const engine::Node* on : alwaysOn)
            if (n == on) return true;
    return false;
}

void TutorialScript::SetButtonList() {
    LockButtons();
    // The counter moves forward here alone, and ShowStep calls this only after it has found the
    // target.
    ++currntstep;
}

void TutorialScript::PointAt(engine::Node* at, engine::Button* button, float scale, engine::Vec3 offset) {
    // Has to run after LockButtons, which would otherwise turn this button off again.
    if (button) button->interactable = true;
    target_ = button ? button->node() : at;
    if (!TutorialImage) return;
    TutorialImage->localScale = {scale, scale, 1};
    // The fingertip distance grows with the hand: at scale 1.3 the node sits 65 above the point,
    // at 2.0 it sits 100 above. For a customer the offset adds 40 up and 70 to the left.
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

// Needs PointAt to have run, because the choice depends on where the hand and target are. Builds a
// list of boxes by preference and shows the first that covers neither the hand, the target nor the
// guided customer.
void TutorialScript::SetTutorialText(const std::string& text, bool isCustomer) {
    HideTexts();
    const engine::Vec3 at = TutorialImage ? TutorialImage->localPosition : engine::Vec3{};
    std::vector<engine::Text*> order;
    if (isCustomer)
        order = {at.y >= 0 ? tutorialTextCustmerUp : tutorialTextCustmerDown,
                 at.y >= 0 ? tutorialTextCustmerDown : tutorialTextCustmerUp};
    // The box goes opposite the hand; the others in turn when that one would cover what matters.
    if (at.x >= 0 && at.y >= 0)
        order.push_back(tutorialTextLeftDown);
    else if (at.x <= 0 && at.y <= 0)
        order.push_back(tutorialTextRightUp);
    else if (at.x < 0 && at.y > 0)
        order.push_back(tutorialTextRightdown);
    else
        order.push_back(tutorialTextLeftUp);
    // All four corners follow as fallbacks. The preferred one appears twice, which changes
    // nothing, since a box rejected once is rejected again.
    for (engine::Text* box :
         {tutorialTextLeftDown, tutorialTextRightUp, tutorialTextRightdown, tutorialTextLeftUp})
        order.push_back(box);
    std::vector<ScreenArea> keepClear;
    for (const engine::Node* n : {target_, TutorialImage}) keepClear.push_back(AreaOf(n));
    if (const CustmersScript* custmer = GuidedCustmer()) keepClear.push_back(AreaOf(custmer->node()));
    engine::Text* chosen = nullptr;
    for (engine::Text* box : order) {
        if (!box) continue;
        // The boxes were just hidden, so their area has to be measured as if shown; otherwise it
        // would be empty and every box would seem clear.
        const ScreenArea area = AreaOf(box->node(), true);
        const bool clear = std::none_of(keepClear.begin(), keepClear.end(),
                                        [&](const ScreenArea& b) { return Overlap(area, b); });
        if (!chosen) chosen = box;  // all covered: the first choice as before
        if (clear) {
            chosen = box;
            break;
        }
    }
    if (!chosen) return;
    const bool customerBox = chosen == tutorialTextCustmerUp || chosen == tutorialTextCustmerDown;
    // Customer boxes keep their own words; a corner box standing in for them borrows those.
    if (!customerBox) chosen->text = isCustomer && tutorialTextCustmerUp ? tutorialTextCustmerUp->text : text;
    chosen->node()->SetActive(true);
}

void TutorialScript::OnCompleteTutorial() {
    const int l = context->request.level - 1;
    // The level index needs no check here, because the caller has already got a part from
    // CurrentPart for the same level.
    const int parts = static_cast<int>(tutorial[l].tutorialsteps.size());
    HideGuide();
    if (currentTutorial < parts) {
        // Back at step 1, the next part waits in CheckTutorial for a customer that sits and
        // orders. The buttons stay locked in between, as only the end of the last part releases
        // them.
        currntstep = 1;
        ++currentTutorial;
        for (TipScript* tip : engine::FindObjectsOfType<TipScript>())
            if (tip->isWaitingForCollection()) tip->CollectTip();
        return;
    }
    context->run->isInTutorial = false;
    const int r = context->request.restaurant - 1;
    // The indices are checked again against the data being changed. Once the flag is saved, Start
    // removes the tutorial when this level is loaded again.
    context->store->Change([r, l](GameData& data) {
        if (r < 0 || r >= static_cast<int>(data.restorent.size())) return;
        auto& levels = data.restorent[r].eprisode;
        if (l >= 0 && l < static_cast<int>(levels.size())) levels[l].isTutorialCompleted = true;
    });
    EnableList();
}

Tutorial DeriveTutorial(const KitchenPlan& plan, int level) {
    Tutorial out;
    if (!IsNewItemLevel(plan, level)) return out;
    for (Order dish : TutorialDishes(plan, level)) {
        const DishWalk walk = WalkDish(plan, dish, [](std::string_view) { return 1; });
        if (!walk.ok) {
            platform::Log::Error("TutorialScript: restaurant " + std::to_string(plan.restorentNo) +
                                 " level " + std::to_string(level) + " cannot guide a dish: " + walk.error);
            // A dish that cannot be walked costs only its own part; the remaining dishes are still
            // guided.
            continue;
        }
        Tutorialsteps part;
        for (const DishStep& step : walk.steps) {
            if (step.isProducer) {
                part.steps.push_back({step.point, StepType::MainFood});
                continue;
            }
            // A burner is visited twice: put in, then take out once it reports done.
            part.steps.push_back({step.point, StepType::prossesingOrStorage, step.cooks});
            // The pair differs only in the cooks flag: the first is done when the station reports,
            // the second when the hand holds the result. A dish from one producer over one burner
            // thus gives four steps: producer, put in, take out, customer.
            if (step.cooks) part.steps.push_back({step.point, StepType::prossesingOrStorage});
        }
        part.steps.push_back({"", StepType::Custmer});
        out.tutorialsteps.push_back(std::move(part));
    }
    return out;
}

}  // namespace game
