#include "app/LevelBot.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneDump.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"

namespace app {

using game::CustmersScript;

LevelBot::LevelBot(int restorent) : restorent_(restorent), root_("Restourent" + std::to_string(restorent)) {
    plan_ = game::FindKitchenPlan(restorent);
    FindNodes();
    LearnDishes();
}

void LevelBot::FindNodes() {
    const std::string kitchen = root_ + "/Canvas/floor/kitchen/";
    waiter_ = engine::FindNodeByPath(root_ + "/Canvas/floor/waiter")->GetComponent<game::WaiterScript>();
    ctrl_ = engine::FindNodeByPath(root_ + "/EprisodeManager")->GetComponent<game::EprisodeManager>();
    for (int i = 0; i < plan_->seats; ++i) {
        Seat s;
        s.path = root_ + "/Canvas/floor/seats/seat" + std::to_string(i);
        s.node = engine::FindNodeByPath(s.path);
        if (s.node) s.tip = s.node->GetComponent<game::TipScript>();
        seats_.push_back(s);
    }
    for (const auto& p : plan_->producers) {
        pointPath_[p.name] = kitchen + p.name;
        if (engine::Node* n = engine::FindNodeByPath(kitchen + p.name))
            producers_[p.name] = n->GetComponent<game::MainFoodItem>();
    }
    for (const auto& s : plan_->stations) {
        if (!s.isSingleServed) {
            pointPath_[s.name] = kitchen + s.name;
            continue;
        }
        for (int i = 0; i < s.count; ++i) {
            const std::string path =
                s.count > 1 ? kitchen + s.name + "/burner" + std::to_string(i) : kitchen + s.name;
            if (engine::Node* n = engine::FindNodeByPath(path))
                burners_.push_back({path, s.name, n->GetComponent<game::ItemsProcessingScript>()});
        }
    }
    for (int i = 0; i < plan_->storage.spots; ++i) {
        const std::string path = kitchen + "storage/storage" + std::to_string(i);
        if (engine::Node* n = engine::FindNodeByPath(path))
            storage_.push_back({path, n->GetComponent<game::StorageLocationsScript>()});
    }
}

void LevelBot::LearnDishes() {
    auto* store = game::GameDataManager::Instance();
    store->LoadJson();
    const auto foodItems = store->data.restorent[restorent_ - 1].shop.foodItems;
    auto levelOf = [&foodItems](std::string_view name) {
        for (const auto& f : foodItems)
            if (f.itemName == name) return f.CurrentLevel;
        return 1;
    };
    for (game::Order dish : plan_->dishes) {
        const std::string key =
            CustmersScript::MakeOrderKey(std::string(game::OrderName(dish)), foodItems).key;
        game::DishWalk walk = game::WalkDish(*plan_, dish, levelOf);
        if (!walk.ok || walk.id != key)
            problems_.push_back("dish " + key + " comes out of the kitchen as " + walk.id + " " + walk.error);
        walks_[key] = std::move(walk);
    }
}

// ---------------------------------------------------------------- reading the scene

CustmersScript* LevelBot::SeatedOn(const Seat& s) const {
    engine::Node* spot = s.node ? s.node->Find("CustmerPosition") : nullptr;
    return spot ? spot->GetComponentInChildren<CustmersScript>() : nullptr;
}

std::vector<LevelBot::Open> LevelBot::OpenOrders() const {
    std::vector<Open> out;
    for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
        CustmersScript* c = SeatedOn(seats_[i]);
        if (!c || !c->isOrderPlaced || c->isOrderComplete) continue;
        for (const std::string& key : c->orders)
            if (key != CustmersScript::kCanceled) out.push_back({i, key, c->RemainingTime()});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Open& a, const Open& b) { return a.remaining < b.remaining; });
    return out;
}

std::vector<std::string> LevelBot::HandIds() const {
    std::vector<std::string> ids;
    if (!waiter_->isRightHandFree) ids.push_back(waiter_->rightHandItemId);
    if (!waiter_->isLeftHandFree) ids.push_back(waiter_->leftHandItemId);
    return ids;
}

// What is on its way to a customer: in the hands, on the burners and on the storage spots.
std::vector<std::string> LevelBot::PipelineIds() const {
    std::vector<std::string> ids = HandIds();
    for (const Burner& b : burners_)
        if (b.station->isHasItem && !b.station->CurrntItemID.empty()) ids.push_back(b.station->CurrntItemID);
    for (const auto& [path, spot] : storage_)
        if (spot->isunlocked && !spot->isfree) ids.push_back(spot->currentItemID);
    return ids;
}

const game::DishWalk* LevelBot::WalkFor(const std::string& id, std::vector<Open>& open) const {
    for (auto it = open.begin(); it != open.end(); ++it) {
        auto walk = walks_.find(it->key);
        if (walk == walks_.end()) continue;
        const auto& steps = walk->second.steps;
        if (std::any_of(steps.begin(), steps.end(), [&](const game::DishStep& s) { return s.idOut == id; })) {
            open.erase(it);
            return &walk->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- tapping

bool LevelBot::Tap(const std::string& path) {
    engine::Node* n = engine::FindNodeByPath(path);
    if (!n || !n->activeInHierarchy()) {
        problems_.push_back("no active node at " + path);
        return false;
    }
    engine::Node* took = engine::Input::Tap(n);
    if (took != n && !(took && took->IsChildOf(n)))
        problems_.push_back("a tap on " + path + " went to " +
                            (took ? took->Path() : std::string("nothing")));
    tapped_.push_back(path);
    return true;
}

// A free burner of the station that cooks the next step (a frier takes no steak).
const LevelBot::Burner* LevelBot::FreeBurner(const std::string& station) const {
    for (const Burner& b : burners_)
        if (b.name == station && b.station->isunlocked && !b.station->isHasItem) return &b;
    return nullptr;
}

bool LevelBot::TapFreeBurner(const std::string& station) {
    const Burner* b = FreeBurner(station);
    return b && Tap(b->path);
}

void LevelBot::CollectTips() {
    for (const Seat& s : seats_)
        if (s.tip && s.tip->isShowing()) Tap(s.path + "/tip/tipImage");
}

void LevelBot::Tick() {
    CollectTips();
    if (waiter_->queuedPoints() > 0 || waiter_->onTheWay()) return;
    Decide();
}

// One tap, in order of urgency: serve, carry on with a dish, keep the burners busy, empty a burner
// or a storage spot, start a dish that needs no burner.
bool LevelBot::Decide() {
    const std::vector<Open> open = OpenOrders();
    const std::vector<std::string> hands = HandIds();
    if (Serve(open, hands) || CarryOn(open, hands)) return true;
    if (!waiter_->isRightHandFree && !waiter_->isLeftHandFree) return false;
    std::vector<Open> uncovered = open;
    for (const std::string& id : PipelineIds()) WalkFor(id, uncovered);
    // A raw item goes straight onto a burner, so starting one costs no hand for long.
    if (StartDish(uncovered, true)) return true;
    for (const Burner& b : burners_)
        if (b.station->isHasItem && b.station->isItemReadyToNextProcess) return Tap(b.path);
    for (const auto& [path, spot] : storage_)
        if (spot->isunlocked && !spot->isfree) return Tap(path);
    return StartDish(uncovered, false);
}

bool LevelBot::Serve(const std::vector<Open>& open, const std::vector<std::string>& hands) {
    for (const std::string& id : hands)
        for (const Open& o : open)
            if (o.key == id) {
                ++served_;
                return Tap(seats_[o.seat].path);
            }
    return false;
}

// The next point of the dish each hand is making; the dustbin for what nobody wants.
bool LevelBot::CarryOn(const std::vector<Open>& open, const std::vector<std::string>& hands) {
    std::vector<Open> uncovered = open;
    for (const std::string& id : hands) {
        const game::DishWalk* walk = WalkFor(id, uncovered);
        if (!walk) return Tap(root_ + "/Canvas/floor/kitchen/dustbin");
        auto step = std::find_if(walk->steps.begin(), walk->steps.end(),
                                 [&](const game::DishStep& s) { return s.idOut == id; });
        if (++step == walk->steps.end()) continue;  // finished; its customer is not waiting for it yet
        if (step->cooks) {
            if (TapFreeBurner(step->point)) return true;
            continue;
        }
        return Tap(pointPath_.at(step->point));
    }
    return false;
}

// Fetches the first item of the most urgent order nobody is making yet, among the dishes that do or
// do not begin on a burner.
bool LevelBot::StartDish(const std::vector<Open>& uncovered, bool onBurner) {
    if (onBurner && !std::any_of(burners_.begin(), burners_.end(), [](const Burner& b) {
            return b.station->isunlocked && !b.station->isHasItem;
        }))
        return false;
    for (const Open& o : uncovered) {
        auto walk = walks_.find(o.key);
        if (walk == walks_.end() || walk->second.steps.empty()) continue;
        const auto& steps = walk->second.steps;
        if ((steps.size() > 1 && steps[1].cooks) != onBurner) continue;
        if (onBurner && !FreeBurner(steps[1].point)) continue;
        game::MainFoodItem* p = producers_.count(steps[0].point) ? producers_.at(steps[0].point) : nullptr;
        if (!p || !p->isreadyToNextProcess || !p->isAvalable) continue;
        return Tap(pointPath_.at(steps[0].point));
    }
    return false;
}

bool LevelBot::PlayToEnd(float limitSeconds) {
    const float frame = 1.0f / 60.0f;
    for (float t = 0; t < limitSeconds; t += frame) {
        Tick();
        engine::Engine::Get().Step(frame);
        if (!ctrl_->IsEprisodeEnd()) continue;
        const bool tipWaits = std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) {
            return s.tip && s.tip->isWaitingForCollection();
        });
        if (tipWaits) continue;
        engine::Engine::Get().StepFor(3, frame);
        return true;
    }
    return false;
}

}  // namespace app
