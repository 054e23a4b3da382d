#include "app/LevelBot.h"

#include <algorithm>
#include <string_view>

#include "app/GameLaunch.h"
#include "app/SimScript.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SceneDump.h"
#include "engine/Time.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"

namespace app {

using game::CustmersScript;

LevelBot::LevelBot(int restorent, float reactionSeconds)
    : restorent_(restorent),
      root_("Restourent" + std::to_string(restorent)),
      reaction_(std::max(0.0f, reactionSeconds)),
      started_(engine::Time::time) {
    plan_ = game::FindKitchenPlan(restorent);
    if (!plan_) {
        problems_.push_back("restaurant " + std::to_string(restorent) + " has no kitchen plan");
        return;
    }
    FindNodes();
    LearnDishes();
}

void LevelBot::FindNodes() {
    const std::string kitchen = root_ + "/Canvas/floor/kitchen/";
    engine::Node* waiter = engine::FindNodeByPath(root_ + "/Canvas/floor/waiter");
    engine::Node* ctrl = engine::FindNodeByPath(root_ + "/EprisodeManager");
    waiter_ = waiter ? waiter->GetComponent<game::WaiterScript>() : nullptr;
    ctrl_ = ctrl ? ctrl->GetComponent<game::EprisodeManager>() : nullptr;
    if (!waiter_ || !ctrl_) {
        problems_.push_back("no waiter or level controller under " + root_);
        return;
    }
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

namespace {

// True when some step of `walk` makes `id`: the item is on its way to that dish.
bool Makes(const game::DishWalk& walk, const std::string& id) {
    return std::any_of(walk.steps.begin(), walk.steps.end(),
                       [&](const game::DishStep& s) { return s.idOut == id; });
}

}  // namespace

const game::DishWalk* LevelBot::WalkFor(const std::string& id, std::vector<Open>& open) const {
    for (auto it = open.begin(); it != open.end(); ++it) {
        auto walk = walks_.find(it->key);
        if (walk == walks_.end()) continue;
        if (Makes(walk->second, id)) {
            open.erase(it);
            return &walk->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- tapping

// A move is due once the reaction time has passed since it became possible and since the previous
// tap: a person sees the screen change, then acts.
bool LevelBot::Due(double possibleSince) const {
    return engine::Time::time - std::max(possibleSince, lastTap_) >= reaction_ - 1e-6;
}

bool LevelBot::Tap(const std::string& path, bool routePoint) {
    engine::Node* n = engine::FindNodeByPath(path);
    if (!n || !n->activeInHierarchy()) {
        problems_.push_back("no active node at " + path);
        return false;
    }
    move_ = {path, routePoint};
    return true;
}

void LevelBot::Execute(const Move& move) {
    engine::Node* n = engine::FindNodeByPath(move.path);
    if (!n || !n->activeInHierarchy()) {
        problems_.push_back("no active node at " + move.path);
        return;
    }
    const int queued = waiter_->queuedPoints();
    engine::Node* took = engine::Input::Tap(n);
    if (took != n && !(took && took->IsChildOf(n)))
        problems_.push_back("a tap on " + move.path + " went to " +
                            (took ? took->Path() : std::string("nothing")));
    else if (move.routePoint && waiter_->queuedPoints() != queued + 1)
        problems_.push_back("a tap on " + move.path + " did not reach the waiter's queue");
    if (move.serves) ++served_;
    tapped_.push_back(move.path);
    lastTap_ = engine::Time::time;
}

const LevelBot::Burner* LevelBot::FreeBurner(const std::string& stationName) const {
    for (const Burner& b : burners_)
        if (b.stationName == stationName && b.station->isunlocked && !b.station->isHasItem) return &b;
    return nullptr;
}

bool LevelBot::TapFreeBurner(const std::string& stationName) {
    const Burner* b = FreeBurner(stationName);
    return b && Tap(b->path);
}

void LevelBot::CollectTips() {
    for (Seat& s : seats_) {
        if (!s.tip || !s.tip->isShowing()) {
            s.tipSince = -1;
            continue;
        }
        if (s.tipSince < 0) s.tipSince = engine::Time::time;
        if (Due(s.tipSince)) Execute({s.path + "/tip/tipImage", false});
    }
}

void LevelBot::Tick() {
    if (!waiter_ || !ctrl_ || !plan_) return;
    // A second chance on offer is declined: its panel covers the floor until it runs out.
    if (ctrl_->IsRewardedVideoPanelOpen()) {
        possibleSince_.clear();
        return;
    }
    CollectTips();
    if (ctrl_->IsEprisodeEnd()) return;
    // Nothing is queued ahead: the next move is only possible once the waiter stands free.
    move_ = {};
    if (waiter_->queuedPoints() > 0 || waiter_->onTheWay() || !Decide()) {
        possibleSince_.clear();
        return;
    }
    // Each move keeps the moment it was first on offer, so that two moves the bot weighs in turn
    // (two orders whose patience crosses) do not keep each other waiting.
    const double since = possibleSince_.emplace(move_.path, engine::Time::time).first->second;
    if (!Due(since)) return;
    Execute(move_);
    possibleSince_.clear();
}

// One tap, in order of urgency: take a second finished dish along, serve, carry on with a dish, fetch
// what an impatient customer waits for, keep the burners busy, empty a burner or a storage spot,
// start a dish that needs no burner.
bool LevelBot::Decide() {
    const std::vector<Open> open = OpenOrders();
    const std::vector<std::string> hands = HandIds();
    std::vector<Open> uncovered = open;
    for (const std::string& id : PipelineIds()) WalkFor(id, uncovered);
    if (FetchSecondDish(open, hands) || Serve(open, hands)) return true;
    // With a hand free, a raw item goes onto a free burner before the dish in the other hand is
    // finished, unless that dish's customer is close to anger: the burner cooks meanwhile.
    if (hands.size() == 1) {
        const Open* carried = Destination(hands[0], open);
        if ((!carried || carried->remaining >= kUrgentSeconds) && StartDish(uncovered, true)) return true;
    }
    if (CarryOn(open, hands)) return true;
    if (!waiter_->isRightHandFree && !waiter_->isLeftHandFree) return false;
    // What a customer close to anger waits for comes first; then a raw item goes straight onto a
    // burner, so starting one costs no hand for long.
    if (PickUpFor(open, kUrgentSeconds) || StartDish(uncovered, true) || PickUpFor(open, kNoLimit))
        return true;
    for (const Burner& b : burners_)
        if (b.station->isHasItem && b.station->isItemReadyToNextProcess) return Tap(b.path);
    for (const auto& [path, spot] : storage_)
        if (spot->isunlocked && !spot->isfree) return Tap(path);
    return StartDish(uncovered, false);
}

// Takes the done product off a burner or storage spot that the most urgent order with less than
// `within` seconds of patience needs.
bool LevelBot::PickUpFor(const std::vector<Open>& open, int within) {
    for (const Open& o : open) {
        if (o.remaining >= within) break;
        auto walk = walks_.find(o.key);
        if (walk == walks_.end()) continue;
        if (const std::string* path =
                DoneItemFor([&](const std::string& id) { return Makes(walk->second, id); }))
            return Tap(*path);
    }
    return false;
}

const std::string* LevelBot::DoneItemFor(const std::function<bool(const std::string&)>& wanted) const {
    for (const auto& [path, spot] : storage_)
        if (spot->isunlocked && !spot->isfree && wanted(spot->currentItemID)) return &path;
    for (const Burner& b : burners_)
        if (b.station->isHasItem && b.station->isItemReadyToNextProcess && wanted(b.station->CurrntItemID))
            return &b.path;
    return nullptr;
}

// The most urgent open order that `id` is finished for or on its way to; null when none.
const LevelBot::Open* LevelBot::Destination(const std::string& id, const std::vector<Open>& open) const {
    for (const Open& o : open) {
        if (o.key == id) return &o;
        auto walk = walks_.find(o.key);
        if (walk != walks_.end() && Makes(walk->second, id)) return &o;
    }
    return nullptr;
}

// A finished dish goes to its table, unless a more urgent order is waiting for it to be made into
// its own dish.
// With two finished dishes, the more urgent customer is served first.
bool LevelBot::Serve(const std::vector<Open>& open, const std::vector<std::string>& hands) {
    const Open* first = nullptr;
    for (const std::string& id : hands)
        if (const Open* o = Destination(id, open);
            o && o->key == id && (!first || o->remaining < first->remaining))
            first = o;
    if (!first) return false;
    if (!Tap(seats_[first->seat].path)) return false;
    move_.serves = true;
    return true;
}

// With one finished dish in hand and the other hand free, a second finished dish that one tap reaches
// (on a storage spot, on a burner, or from a producer) goes along on the same trip to the tables,
// unless the first dish's customer is close to anger.
bool LevelBot::FetchSecondDish(const std::vector<Open>& open, const std::vector<std::string>& hands) {
    if (hands.size() != 1) return false;
    const Open* inHand = Destination(hands[0], open);
    if (!inHand || inHand->key != hands[0] || inHand->remaining < kUrgentSeconds) return false;
    std::vector<Open> others = open;
    others.erase(others.begin() + (inHand - open.data()));
    auto wanted = [&](const std::string& id) {
        return std::any_of(others.begin(), others.end(), [&](const Open& o) { return o.key == id; });
    };
    if (const std::string* path = DoneItemFor(wanted)) return Tap(*path);
    std::vector<Open> uncovered = others;
    for (const std::string& id : PipelineIds()) WalkFor(id, uncovered);
    for (const Open& o : uncovered) {
        auto walk = walks_.find(o.key);
        if (walk == walks_.end() || walk->second.steps.size() != 1) continue;
        const std::string& point = walk->second.steps[0].point;
        game::MainFoodItem* p = producers_.count(point) ? producers_.at(point) : nullptr;
        if (p && p->isreadyToNextProcess && p->isAvalable) return Tap(pointPath_.at(point));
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
    for (const Open& o : uncovered) {
        auto walk = walks_.find(o.key);
        if (walk == walks_.end() || walk->second.steps.empty()) continue;
        const auto& steps = walk->second.steps;
        const bool cooks = steps.size() > 1 && steps[1].cooks;
        if (cooks != onBurner || (cooks && !FreeBurner(steps[1].point))) continue;
        game::MainFoodItem* p = producers_.count(steps[0].point) ? producers_.at(steps[0].point) : nullptr;
        if (!p) continue;
        // A producer that works only when told to is started by a tap (which also sends the waiter);
        // one that sends its piece straight on to its station takes no trip at all.
        const bool idle = !p->isreadyToNextProcess && !p->IsInProcess && p->currentItems == 0;
        if (idle && (p->isStartManually || !p->isAuto)) return Tap(pointPath_.at(steps[0].point));
        if (!p->isreadyToNextProcess || !p->isAvalable) continue;
        return Tap(pointPath_.at(steps[0].point), !p->isDirectSend);
    }
    return false;
}

bool LevelBot::PlayToEnd(float limitSeconds) {
    const float frame = 1.0f / 60.0f;
    for (float t = 0; t < limitSeconds; t += frame) {
        Tick();
        engine::Engine::Get().Step(frame);
        if (!ctrl_ || !ctrl_->IsEprisodeEnd()) continue;
        if (endedAfter_ < 0) endedAfter_ = engine::Time::time - started_;
        const bool tipWaits = std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) {
            return s.tip && s.tip->isWaitingForCollection();
        });
        if (tipWaits) continue;
        engine::Engine::Get().StepFor(3, frame);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- one shipped level

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelSupplies = 100;
// Time the bot may use past the clock before the run counts as stuck.
constexpr float kPastTheClock = 60;

void BuyRecommended(game::Resturant& rest, int level) {
    for (int l = 0; l < level && l < static_cast<int>(rest.eprisode.size()); ++l) {
        const game::UpdateRequiredOnLevel& u = rest.eprisode[l].updateRequiredOnLevel;
        if (!u.isRequired) continue;
        if (u.isFoodItem) {
            for (auto& f : rest.shop.foodItems)
                if (f.itemName == u.name) f.CurrentLevel = std::max(f.CurrentLevel, u.level);
        } else {
            for (auto& a : rest.shop.appliances)
                if (a.itemName == u.name) a.CurrentLevel = std::max(a.CurrentLevel, u.level);
        }
    }
}

// From the scene's start to the running clock: past the upgrade hint, then the instruction panel.
bool PressPlay(const std::string& root, std::string& error) {
    engine::Engine::Get().StepFor(0.7f, kFrame);
    if (engine::Node* skip = engine::FindNodeByPath(root + "/Canvas/StoreSkipBtn");
        skip && skip->activeInHierarchy()) {
        engine::Input::Tap(skip);
        engine::Engine::Get().StepFor(0.7f, kFrame);
    }
    engine::Node* play = engine::FindNodeByPath(root + "/Canvas/instructionPanel/content/PlayBtn");
    if (!play || !play->activeInHierarchy() || engine::Input::Tap(play) != play) {
        error = "the instruction panel's play button cannot be tapped";
        return false;
    }
    return true;
}

// The tutorial as a player follows its hand, each target tapped `pace` seconds after the hand moved
// there; false (with a note in `problems`) when it still runs after three minutes.
bool FollowTutorial(float pace, std::vector<std::string>& problems) {
    if (FollowHand(GameTutorialHand, 180, pace)) return true;
    problems.push_back("tutorial: it still runs after 180 s");
    return false;
}

}  // namespace

LevelRun PlayShippedLevel(const LevelRunOptions& options) {
    LevelRun run;
    std::vector<std::string> logged;
    const int sink = platform::Log::AddSink([&logged](platform::LogLevel level, std::string_view text) {
        if (level != platform::LogLevel::Info) logged.emplace_back(text);
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { platform::Log::RemoveSink(id); }
    } guard{sink};

    auto* store = game::GameDataManager::Instance();
    if (!store) {
        run.error = "no game data store";
        return run;
    }
    // Every run starts from the shipped defaults, so one run's purchases never reach the next.
    if (!store->LoadDefaultJson()) {
        run.error = "the shipped defaults cannot be read";
        return run;
    }
    auto& restaurants = store->data.restorent;
    if (options.restorent < 1 || options.restorent > static_cast<int>(restaurants.size()) ||
        options.level < 1 ||
        options.level > static_cast<int>(restaurants[options.restorent - 1].eprisode.size())) {
        run.error = "no level " + std::to_string(options.restorent) + "-" + std::to_string(options.level);
        return run;
    }
    game::Resturant& rest = restaurants[options.restorent - 1];
    game::Eprisode& record = rest.eprisode[options.level - 1];
    if (options.recommendedUpgrades) BuyRecommended(rest, options.level);
    if (options.clockSeconds > 0) record.eprisodeTime = options.clockSeconds;
    if (!options.extraMission) record.levelExtraMission = game::LevelExtaraMission::none;
    // A returning player's level skips its tutorial; a first play runs it.
    if (!options.firstPlay) record.isTutorialCompleted = true;
    run.clock = record.eprisodeTime;
    run.custmers = static_cast<int>(record.custmer.size());
    store->data.playerData.stats.currentSupplies = kLevelSupplies;
    store->SaveJson();

    if (!PlayAndLoad(options.restorent, options.level, run.error)) return run;
    // Seeded once the scene is in, as what ran while it loaded differs from one run to the next.
    engine::Random::Seed(options.seed);
    const std::string root = "Restourent" + std::to_string(options.restorent);
    if (!PressPlay(root, run.error)) return run;
    run.played = true;

    engine::Node* hand = nullptr;
    run.tutorial = GameTutorialHand(hand);
    if (run.tutorial) run.tutorialFinished = FollowTutorial(options.reactionSeconds, run.problems);

    LevelBot bot(options.restorent, options.reactionSeconds);
    run.ended = bot.PlayToEnd(run.clock + kPastTheClock);
    run.needed = bot.endedAfter();
    run.taps = static_cast<int>(bot.tapped().size());
    run.problems.insert(run.problems.end(), bot.problems().begin(), bot.problems().end());
    if (!run.ended) run.problems.push_back("the level did not end within its clock and a minute");

    auto* spawnerNode = engine::FindNodeByPath(root + "/CustmerManager");
    auto* spawner = spawnerNode ? spawnerNode->GetComponent<game::CustmerManager>() : nullptr;
    const game::EprisodeManager* ctrl = bot.manager();
    const game::WaiterScript* waiter = bot.waiter();
    if (ctrl) {
        run.allServed = ctrl->LastEndRequest().allCustmersServed;
        run.coins = ctrl->EprisodeEarnedCoins();
        run.stars = ctrl->EarnedStars();
        run.burned = ctrl->isItemBurn;
        run.won = run.stars > 0;
        run.mission = std::string(game::LevelExtaraMissionName(ctrl->LevelExtraMission()));
        run.missionFailed = ctrl->LastEndRequest().isExtraMissionFail;
    }
    if (spawner) {
        run.served = spawner->custmersServed;
        run.angry = spawner->custmersAngry;
    }
    if (waiter && (waiter->queuedPoints() > 0 || waiter->onTheWay()))
        run.problems.push_back(std::to_string(waiter->queuedPoints()) + " tapped points left unserved");
    for (auto& text : logged) run.problems.push_back("logged: " + text);
    return run;
}

}  // namespace app
