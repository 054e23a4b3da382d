/*
 * Puts together a restaurant's level scene from its kitchen plan and floor layout, and registers a
 * scene for each restaurant that has both. Building goes from the context and controllers to the
 * floor, HUD, offers and tutorial, then sets the pointers between them and queues pictures and
 * sounds for loading. The order matters, because later steps read what earlier ones returned. A
 * scene is reached either by its name, with the level read from GameManager, or through
 * LevelStart, with the level in the request.
 */
#include "scenes/RestaurantScene.h"

#include <algorithm>
#include <set>

#include "art/Art.h"
#include "boosters/SideOffers.h"
#include "content/KitchenPlan.h"
#include "context/Feedback.h"
#include "context/LevelContext.h"
#include "context/PointScript.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "decor/CustomizationManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "map/LevelStart.h"
#include "map/MapLevel.h"
#include "platform/Log.h"
#include "scenes/LevelLinks.h"
#include "scenes/LevelUi.h"
#include "scenes/RestaurantFloor.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePreparation.h"
#include "scenes/SideOffersUi.h"
#include "scenes/StreetLifeUi.h"
#include "scenes/TutorialUi.h"
#include "service/CustmerManager.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"

namespace game {
namespace {

using engine::Node;

constexpr int kRefusalMarkLayer = 50;
constexpr int kStorageHintLayer = 45;  // over the floor, under the refusal mark
// Caps both the picture slots in the reason box and the list TakesAt returns, so a station's list
// can't outgrow the slots.
constexpr std::size_t kTakesShown = 5;
constexpr float kReasonBoxHeight = 76;
// Centred on kStorageHintAt, it spans x from -10 to 770 and y from 422 to 518: above the back
// row's centres at 395 and below the canvas's top edge at 540.
constexpr engine::Vec2 kStorageHintBox{780, 96};
// On the wall right of the HUD's counters, over the back row of the counter: clear of the stations,
// the waiter and the order bubbles.
constexpr engine::Vec2 kStorageHintAt{380, 470};

// Lives just for one Run: its pointers lead to components held by the scene's nodes, so nothing is
// freed here when it goes. A second Run would add a second context and set of controllers to the
// same root.
class Builder {
public:
    Builder(engine::Scene& scene, const KitchenPlan& plan, const RestaurantLayout& layout)
        : scene_(scene), plan_(plan), layout_(layout) {}

    // The context must exist before MakeControllers, which stores the controller in it. The floor
    // comes before all wiring, the HUD before WireController, which needs its coin icon, and the
    // offers before the dialogs that take their handler. The context is handed to the tree last,
    // when every node has been made.
    void Run(const LevelRequest& request) {
        MakeContext(request);
        MakeControllers();
        Node* canvas = kit::Child(scene_.root(), "Canvas");
        canvas->size = kit::kCanvas;
        floor_ = RestaurantFloor::Build(canvas, plan_, layout_);
        StreetLifeUi::Build(canvas);
        SideOffersHandler* offers = SideOffersUi::BuildOffers(canvas, layout_);
        Node* coinIcon = LevelUi::Build(canvas, ctrl_, layout_, plan_.restorentNo);
        SideOffersUi::BuildDialogs(canvas, offers);
        TutorialUi::Build(canvas, tutorial_, plan_, MapLevel::kLevelsPerRestaurant);
        WireController(coinIcon);
        WireSpawner();
        HandLevelLinks(scene_.root(), *ctrl_);
        AddPreparations();
        context_->HandTo(scene_.root());
    }

private:
    // ---------------------------------------------------------------- controllers

    void MakeContext(const LevelRequest& request) {
        context_ = scene_.root()->AddComponent<LevelContext>();
        context_->request = request;
        context_->store = GameDataManager::Instance();
        context_->run = GameManager::Instance();
    }

    void MakeControllers() {
        Node* root = scene_.root();
        ctrl_ = root->CreateChild("EprisodeManager")->AddComponent<EprisodeManager>();
        spawner_ = root->CreateChild("CustmerManager")->AddComponent<CustmerManager>();
        tutorial_ = root->CreateChild("Tutorial")->AddComponent<TutorialScript>();
        ctrl_->tutorial = tutorial_;
        context_->events = ctrl_;
    }

    // ---------------------------------------------------------------- wiring

    void WireController(Node* coinIcon) {
        ctrl_->custmerManager = spawner_;
        ctrl_->currentWaiter = floor_.waiter;
        ctrl_->waiters = {floor_.waiter};
        floor_.waiter->tick = floor_.tick;
        floor_.waiter->refusalMark = MakeRefusalMark();
        MakeStorageHint();
        for (TipScript* tip : floor_.tips) tip->tipEndPoint = coinIcon;
    }

    // Over the floor, under the panels; hidden until an exchange does nothing. Its box beside the cross
    // says why a station took nothing.
    RefusalMark* MakeRefusalMark() {
        // A sibling of the waiter rather than his child, so his walking doesn't carry the mark
        // along.
        Node* mark = kit::Icon(floor_.waiter->node()->parent(), "refusalMark", {}, 64, "cross-mark")->node();
        mark->sortingOrder = kRefusalMarkLayer;
        mark->SetActive(false);
        auto* refusal = mark->AddComponent<RefusalMark>();
        // Its place and width are set each time it shows, to what it says.
        const engine::Vec2 boxSize{RefusalMark::kBoxWidth, kReasonBoxHeight};
        Node* box = kit::Shape(mark, "reason", {}, boxSize, "panel", palette::kPanel)->node();
        refusal->reasonBox = box;
        refusal->reasonText =
            kit::TextBox(box, "text", {}, {boxSize.x - 20, boxSize.y - 12}, "", 30, palette::kText, true);
        for (std::size_t i = 0; i < kTakesShown; ++i) {
            engine::Image* picture = kit::ItemSlot(box, "takes" + std::to_string(i), {});
            // Four units smaller than the step, which leaves a gap of 4 between pictures set one
            // step apart.
            picture->node()->size = {RefusalMark::kPictureStep - 4, RefusalMark::kPictureStep - 4};
            refusal->takesPictures.push_back(picture);
        }
        const int level = context_->request.level;
        // Worked out once for the level and keyed by the station's PointScript, so a lookup needs
        // the point and not the station.
        for (ItemsProcessingScript* station : floor_.stations)
            refusal->takes[station->GetComponent<PointScript>()] = TakesAt(*station, level);
        return refusal;
    }

    // What a station takes in this level, one picture per food: the ids of the items' first levels
    // whose every word is in the kitchen by now.
    std::vector<engine::Sprite> TakesAt(const ItemsProcessingScript& station, int level) const {
        std::vector<engine::Sprite> out;
        for (const std::string& id : station.OpprationOnId) {
            auto picture = ItemArt::Parse(id);
            // Ids that don't parse are passed over, and once five pictures are found the remaining
            // ids add nothing; the order of OpprationOnId therefore decides which are shown.
            if (!picture || out.size() >= kTakesShown) continue;
            const bool shown =
                std::all_of(picture->layers.begin(), picture->layers.end(), [&](const ItemLayer& l) {
                    // Each layer must be at its first level and its food unlocked. An item made of
                    // foods unlocked on levels 2 and 5 is left out on level 4 and shown from level
                    // 5; a word the plan doesn't know rules the item out.
                    const FoodItemPlan* food = FindFoodItem(plan_, l.word);
                    return l.level <= 1 && food && food->unlockOnLevel <= level;
                });
            if (shown) out.push_back(Art::Item(id));
        }
        return out;
    }

    // Under the refusal mark, over the floor, clear of the kitchen; hidden until storage first takes an
    // item.
    void MakeStorageHint() {
        // With no storage spots there is nothing to point the hint at, so no node is made.
        if (floor_.storage.empty()) return;
        Node* floor = floor_.waiter->node()->parent();
        Node* hint =
            kit::Shape(floor, "storageHint", kStorageHintAt, kStorageHintBox, "panel", palette::kPanel)
                ->node();
        hint->sortingOrder = kStorageHintLayer;
        kit::TextBox(hint, "text", {}, {kStorageHintBox.x - 40, kStorageHintBox.y - 16},
                     std::string(StorageHint::kText), 26, palette::kText, true);
        hint->SetActive(false);
        auto* storageHint = hint->AddComponent<StorageHint>();
        // Every spot shares the one hint, so whichever is used first can bring it up.
        for (StorageLocationsScript* spot : floor_.storage) spot->hint = storageHint;
    }

    // Needs the floor built: until then the pool and seats are empty lists.
    void WireSpawner() {
        spawner_->Custmers = floor_.pool;
        spawner_->seats = floor_.seats;
        spawner_->isOwnImagesUse = false;  // the bubbles use the waiter's pictures
    }

    // ---------------------------------------------------------------- loading

    // Every picture and sound of the scene is made ready over the loading frames, a chunk a frame.
    void AddPreparations() {
        // A set of names, so a picture used in several places is queued once.
        std::set<std::string> pictures;
        for (const auto& s : floor_.extraSprites) pictures.insert(s.name);
        for (const auto& s : ctrl_->UI.hudUi.specialTaskSprites) pictures.insert(s.name);
        for (const auto& entry : floor_.waiter->foodItems) pictures.insert(entry.sprite.name);
        // Without a decor manager the other pictures are still queued. It counts restaurants from
        // 0, so restaurant 1 asks for index 0.
        if (auto* decor = CustomizationManager::Instance())
            for (const auto& s : decor->Chosen(plan_.restorentNo - 1)) pictures.insert(s.name);
        ScenePreparation::Queue(scene_, std::move(pictures), floor_.clips);
    }

    // Held by reference, so the scene, plan and layout must outlive the builder.
    engine::Scene& scene_;
    const KitchenPlan& plan_;
    const RestaurantLayout& layout_;
    LevelContext* context_ = nullptr;
    EprisodeManager* ctrl_ = nullptr;
    CustmerManager* spawner_ = nullptr;
    TutorialScript* tutorial_ = nullptr;
    RestaurantFloor floor_;
};

}  // namespace

// Registering, the IsRegistered check and loading all go through this one spelling, such as
// "Restourent3" for 3, so changing it here keeps them in step.
std::string RestaurantScene::SceneName(int restorentNo) { return "Restourent" + std::to_string(restorentNo); }

// Makes the same two lookups as Build, so a restaurant that passes here doesn't end in Build's
// error branch.
bool RestaurantScene::CanBuild(int restorentNo) {
    return FindKitchenPlan(restorentNo) && FindRestaurantLayout(restorentNo);
}

void RestaurantScene::Build(engine::Scene& scene, const LevelRequest& request) {
    const KitchenPlan* plan = FindKitchenPlan(request.restaurant);
    const RestaurantLayout* layout = FindRestaurantLayout(request.restaurant);
    if (!plan || !layout) {
        platform::Log::Error("RestaurantScene: restaurant " + std::to_string(request.restaurant) +
                             " has no floor plan");
        // Returns before anything is added, leaving the scene as it was given.
        return;
    }
    // What of the kitchen is in this level is decided by each object's upgrade checker at start.
    Builder(scene, *plan, *layout).Run(request);
}

void RestaurantScene::RegisterAll() {
    // Takes restaurant numbers to run from 1 up to the number of kitchen plans; one lacking a plan
    // or layout is skipped and stays unregistered.
    for (int r = 1; r <= static_cast<int>(KitchenPlans().size()); ++r) {
        if (!CanBuild(r)) continue;
        // Loaded by its name: the level GameManager names, with its booster switches.
        engine::SceneManager::Register(SceneName(r), [r](engine::Scene& scene) {
            // Read when the scene is built, not at registration, so it follows the current run. A
            // mismatch is just logged: restaurant r is still built, with the run's level number.
            const GameManager& run = *GameManager::Instance();
            if (run.CurrentRestorent != r)
                platform::Log::Warning("RestaurantScene: building " + SceneName(r) +
                                       " while the run plays restaurant " +
                                       std::to_string(run.CurrentRestorent));
            Build(scene, LevelStart::RequestFor(r, run.CurrentLevel));
        });
    }
    // The first function tells LevelStart whether a restaurant can be loaded; the second loads it.
    // The request is captured by value because the load is asynchronous and the builder may run
    // after the caller's request is gone. Its level is used as given, without asking GameManager.
    LevelStart::SetLoader({[](int r) { return engine::SceneManager::IsRegistered(SceneName(r)); },
                           [](const LevelRequest& request) {
                               return engine::SceneManager::LoadSceneAsync(
                                   SceneName(request.restaurant),
                                   [request](engine::Scene& scene) { Build(scene, request); });
                           }});
}

}  // namespace game
