/*
 * Builds the node tree of a restaurant's floor under a canvas from two inputs: the kitchen plan
 * says what exists and with which values, the layout says where it stands. One FloorBuilder makes
 * the room, the wall, the kitchen, the waiter, the seats and the customers, and gathers what the
 * caller needs in a RestaurantFloor. The steps lean on each other: storage spots come before the
 * stations that refer to them, and the waiter comes after the corners and before the listeners
 * that queue points with him. What the waiter walks to carries a PointScript with a standing spot
 * on his loop.
 */
#include "scenes/RestaurantFloor.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "art/Art.h"
#include "art/SoundArt.h"
#include "content/KitchenPlan.h"
#include "context/LocationScript.h"
#include "context/PointScript.h"
#include "decor/CustomizationManager.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/SetCakePieces.h"
#include "kitchen/SetShafeAnimation.h"
#include "kitchen/StorageLocationsScript.h"
#include "platform/Log.h"
#include "scenes/Puff.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"
#include "upgrades/CheckUpdate.h"
#include "upgrades/ItemType.h"
#include "upgrades/UpgradeRules.h"

namespace game {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;
using kit::Child;
using kit::FillBar;
using kit::ItemSlot;
using kit::Picture;
using kit::Tappable;

// MakeBubble lists one position per slot, so a change here needs a matching change in its table of
// positions.
constexpr int kBubbleSlots = 3;
constexpr int kTipCoins = 8;
// MakeCake asks for one picture per count, cakeSlices6 down to cakeSlices1, so raising this needs
// further shapes of that name.
constexpr int kCakePieces = 6;
constexpr Vec2 kHandOffset{48, 40};
// The upgrade marker sits in a corner of its object's own tap area, so it covers nothing else.
constexpr float kMarkerSize = 44;
constexpr Vec2 kMarkerOffset{30, 20};
// Draw layers of the floor: the waiter (10 on corner 0's row, 20 on corner 1's) stands in front of
// the counter and behind the tables, and customers walking out pass in front of everything. A seated
// customer belongs to its seat: on its chair, behind its table, which hides its legs.
constexpr int kDecorLayer = 1;
constexpr int kWallLayer = 2;
// Below both of the waiter's orders (10 and 20), while kKitchenFrontLayer at 21 is above both. The
// kitchen is split in two nodes round him for that reason.
constexpr int kKitchenLayer = 5;
constexpr int kChairsLayer = 24;
constexpr int kSeatsLayer = 25;
constexpr int kEntranceLayer = 23;      // customers walking out pass behind the chairs and tables
constexpr int kKitchenFrontLayer = 21;  // what a station holds and its bar, in front of the waiter
constexpr int kTickLayer = 40;
constexpr int kTableInSeat = 1;  // over CustmerPosition, the seated customer's place
constexpr int kTipInSeat = 2;    // on the table

const char* const kCustmerLooks[] = {"woman", "man", "older-person", "person-standing",
                                     "girl",  "boy", "person"};

// A figure node: its skin picks the look, its picture says who it is (hair, role).
engine::Skeleton* Figure(Node* parent, const std::string& name, const std::string& skin,
                         const Sprite& picture, Vec2 at = {}) {
    // The skeleton goes on the picture's own node, so the look and the picture move together.
    auto* skeleton = Picture(parent, name, picture, at)->node()->AddComponent<engine::Skeleton>();
    skeleton->SetSkin(skin);
    return skeleton;
}

// Without a clip the source starts empty, for an owner that picks its sound as it plays; the
// waiter's tap voice is given its clip here.
engine::AudioSource* Voice(Node* n, engine::AudioClipPtr clip = nullptr) {
    auto* source = n->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    return source;
}

// Builds one floor and is then spent: Run moves the result out, and the list members are
// references into that result. The methods share their progress through the fields, so the order
// of calls in MakeFloor is part of the design.
class FloorBuilder {
public:
    // Plan and layout are held by reference and must outlive the builder. Nothing is built until
    // Run.
    FloorBuilder(Node* canvas, const KitchenPlan& plan, const RestaurantLayout& layout)
        : canvas_(canvas), plan_(plan), layout_(layout) {}

    RestaurantFloor Run() {
        MakeBackground();
        MakeFloor();
        // The lists of the result fill up during building through the reference members; these two
        // pointers are kept apart and have to be copied over at the end.
        out_.waiter = waiter_;
        out_.tick = tick_;
        return std::move(out_);
    }

private:
    void MakeBackground() {
        Node* bg = Child(canvas_, "background");
        bg->SetStaticLayer(true);  // the room: drawn once while it stays the same
        for (const Backdrop& b : layout_.room) Lay(bg, b);
    }

    static engine::Image* Lay(Node* parent, const Backdrop& b) {
        return Picture(parent, b.name, {b.picture, b.size}, b.at);
    }

    // The pieces a decor theme dresses, at their default look.
    void MakeDecor() {
        Node* decor = Child(floor_, "decor");
        decor->sortingOrder = kDecorLayer;
        decor->SetStaticLayer(true);
        for (const Backdrop& b : layout_.decor) {
            engine::Image* image = Lay(decor, b);
            // Only a piece whose name maps to a decor type gets the component that dresses it. Any
            // other name gives a plain picture that no theme changes.
            if (const auto type = UiTypeNamed(b.name))
                image->node()->AddComponent<SetCustomization>()->uiType = *type;
        }
    }

    // The window, the menu board and the shelves, over the wall's dressing.
    void MakeWall() {
        Node* wall = Child(floor_, "wall");
        wall->sortingOrder = kWallLayer;
        wall->SetStaticLayer(true);
        for (const Backdrop& b : layout_.wall) Lay(wall, b);
    }

    // ---------------------------------------------------------------- floor

    void MakeFloor() {
        // Nearly all that follows hangs under this node, and the sorting orders set below rank its
        // children against each other, whatever order they are made in.
        floor_ = Child(canvas_, "floor");
        MakeDecor();
        MakeWall();
        MakeCorners();
        kitchen_ = Child(floor_, "kitchen");
        kitchen_->sortingOrder = kKitchenLayer;
        kitchenFront_ = Child(floor_, "kitchenFront");
        kitchenFront_->sortingOrder = kKitchenFrontLayer;
        // The counter: over the wall's dressing, under what stands on it.
        Lay(kitchen_, layout_.counter)->node()->SetStaticLayer(true);
        MakeStorage();  // before the burners, which list the spots
        for (const ProducerPlan& p : plan_.producers) MakeProducer(p);
        for (const StationPlan& s : plan_.stations) MakeStation(s);
        MakeEmptySpaces();
        MakeDustbin();
        MakeWaiter();  // before the seats and kitchen buttons are wired to it
        // Runs after the last kitchen object is made, because it goes through the lists those
        // steps filled. A point added later would have a button that does nothing.
        WireKitchenTaps();
        MakeSeats();
        MakePool();
        // One tick for the whole floor, hidden at first and handed to the caller through the
        // result.
        tick_ = Picture(floor_, "tick", Art::Icon("check-mark-button", {64, 64}))->node();
        tick_->sortingOrder = kTickLayer;
        tick_->SetActive(false);
    }

    void MakeCorners() {
        Node* corners = Child(floor_, "corners");
        // MakeWaiter copies these four pointers into the waiter, so they have to exist before it
        // runs. The index is the layout's corner number and must stay the same in both places.
        for (int k = 0; k < 4; ++k)
            corners_[k] = Child(corners, "corner" + std::to_string(k), layout_.Corner(k));
    }

    // The standing spot of an object, on the loop, as a child of the object's node.
    template <class Place>
    Node* MakeSpot(Node* owner, const Place& p) {
        // The layout gives the spot in the floor's coordinates, but a child is placed relative to
        // its owner, so the owner's position is taken off. An owner at (300, 200) with its spot at
        // (300, 120) gets a child at (0, -80). The owner must already stand in its final place,
        // and this holds only while nothing above it is scaled.
        const Vec2 spot = layout_.SpotOf(p);
        const Vec3 world = owner->position();
        Node* n = Child(owner, "spot", {spot.x - world.x, spot.y - world.y});
        auto* loc = n->AddComponent<LocationScript>();
        // Fills in both corner fields of the spot from the side of the loop the object is on.
        layout_.CornersOf(p.side, loc->leftCorner, loc->rightCorner);
        return n;
    }

    // A template because kitchen objects pass a Placement and tables pass a Seat; either type
    // works if the layout's SpotOf accepts it and it has a side. The hop items are the nodes that
    // show what the point holds, and the list may be empty, as it is for a seat.
    template <class Place>
    PointScript* MakePoint(Node* n, PointType type, const Place& p, std::vector<Node*> hopItems) {
        auto* point = n->AddComponent<PointScript>();
        point->pointType = type;
        point->LocationPoints = {MakeSpot(n, p)};
        point->Item = std::move(hopItems);
        point->anim = 1;
        return point;
    }

    // Looks up where the layout puts a named object. A missing entry is logged and gives null, and
    // the callers then leave that one object out and go on building, so they must test the result
    // before use.
    const Placement* Place(const std::vector<Placement>& list, const std::string& name) {
        const Placement* p = layout_.Find(list, name);
        if (!p) platform::Log::Error("RestaurantScene: no place for \"" + name + "\" in " + plan_.sceneName);
        return p;
    }

    // ---------------------------------------------------------------- upgrades

    // The object's upgrade checker: it writes the stored level into the object when the scene starts,
    // keeps the object untappable and its level pictures hidden while the item is not in the level,
    // and marks and sells the upgrade a level asks for. `panelPicture` names the pop-up's picture at
    // a level (0 = not bought yet).
    CheckUpdate* AddChecker(Node* n, ItemType type, int maxLevel, std::vector<ImagestoUpdate> pictures,
                            engine::Image* tray, const std::function<Sprite(int)>& panelPicture,
                            Vec2 markerAt = kMarkerOffset) {
        auto* check = n->AddComponent<CheckUpdate>();
        check->itemUpdateType = type;
        check->isUpdateAble = true;
        check->imagesToUpdate = std::move(pictures);
        check->trayImage = tray;
        // Runs from 0 to maxLevel inclusive, so that the index is the level itself: a maximum of 3
        // gives four pictures, the first for the state before buying.
        for (int level = 0; level <= maxLevel; ++level) check->shopPanelSprite.push_back(panelPicture(level));
        Node* marker = Child(n, "recommended", markerAt);
        auto* image = marker->AddComponent<engine::Image>();
        image->sprite = Art::Icon("up-arrow", {kMarkerSize, kMarkerSize});
        // The marker is made as a bare child rather than through Picture, so its size is set by
        // hand from the sprite.
        marker->size = image->sprite.nativeSize;
        // The listener holds the checker's pointer, not the builder, which is gone by the time
        // anyone taps.
        marker->AddComponent<engine::Button>()->onClick.AddListener([check] { check->OnRecommendedClick(); });
        marker->SetActive(false);
        check->recommended = marker;
        return check;
    }

    // Collects the pictures one image goes through as its item is upgraded. The list starts at
    // level 1, so level 2 is at index 1, unlike shopPanelSprite, where the index equals the level.
    static ImagestoUpdate LevelPictures(engine::Image* image, int levels,
                                        const std::function<Sprite(int)>& at) {
        ImagestoUpdate pictures;
        pictures.ItemImage = image;
        for (int level = 1; level <= levels; ++level) pictures.updateSprites.push_back(at(level));
        return pictures;
    }

    // Number of levels of a food item, never below 1. An item the plan doesn't list counts as
    // having one level, so its checker still gets a picture.
    int FoodLevels(const std::string& name) const {
        const FoodItemPlan* f = FindFoodItem(plan_, name);
        return f ? std::max(1, f->MaxLevel) : 1;
    }
    int ApplianceLevels(const std::string& name) const {
        const AppliancePlan* a = FindAppliance(plan_, name);
        return a ? std::max(1, a->MaxLevel) : 1;
    }
    // The level the plan ships the appliance at, raised to 1 if it is lower. MakeStationParts uses
    // it to pick the times, so an appliance not yet bought gets the times of level 1.
    int ApplianceDefault(const std::string& name) const {
        const AppliancePlan* a = FindAppliance(plan_, name);
        return a ? std::max(1, a->CurrentLevel) : 1;
    }

    // A food item's picture at a level: its id there.
    std::function<Sprite(int)> FoodPicture(const std::string& name) const {
        // Found out once here and kept by the lambda. A levelled item called Bun gives BunL1 for
        // levels 0 and 1 and BunL2 for level 2; an item without upgrades gives its plain name at
        // any level.
        const bool levelled = FindFoodItem(plan_, name) && FindFoodItem(plan_, name)->isUpdateAble;
        return [name, levelled](int level) {
            return Art::Item(levelled ? name + "L" + std::to_string(std::max(1, level)) : name);
        };
    }
    // Makes a picture source for a shape with one drawing per level. Level 0 shares the drawing of
    // level 1, so the pop-up has something to show before the first purchase.
    static std::function<Sprite(int)> ShapeAtLevel(const std::string& shape, Vec2 size) {
        return [shape, size](int level) {
            return Art::Shape(shape + "L" + std::to_string(std::max(1, level)), size);
        };
    }

    // ---------------------------------------------------------------- producers

    // Built at the plan's shipped levels; the upgrade checker applies the save's when the scene starts.
    void MakeProducer(const ProducerPlan& plan) {
        // Builds one producer: tap area, component, body, display slots, working parts, waiter
        // point and checker. The slots come early because the point and the food checker both read
        // producer->points.
        const Placement* place = Place(layout_.producers, plan.name);
        if (!place) return;
        Node* n = Child(kitchen_, plan.name, place->at);
        Tappable(n, layout_.tapSize);
        auto* producer = n->AddComponent<MainFoodItem>();
        producer->name = plan.name;
        // Must be set before MakeSlots, which draws its pieces from this id.
        producer->ItemId = AtLevel(plan.ItemId, 1);
        producer->ReadyTime = plan.ReadyTime;
        producer->Maxitems = plan.Maxitems;
        producer->isAuto = plan.isAuto;
        producer->isStartManually = plan.isStartManually;
        Voice(n);
        engine::Image* body = Picture(n, "picture", ProducerLook(plan), {0, 0});
        MakeSlots(producer, plan);
        if (plan.kind != ProducerKind::EndlessSupply)
            MakeWorkingParts(producer, plan, body);
        else
            body->node()->SetStaticLayer(true);  // a working one's body moves
        // Has to come before the checker: the cake replaces the body's sprite, and the checker
        // sizes an appliance's pictures by the sprite it finds on the body.
        if (plan.SetCakePieces) MakeCake(n, body);
        MakePoint(n, PointType::MainFoodItem, *place, producer->points);
        AddProducerChecker(producer, plan, body);
        // The kind is kept beside the producer because WireKitchenTaps needs it later to tell a
        // manual producer from the others.
        producers_.push_back({producer, plan.kind});
    }

    void AddProducerChecker(MainFoodItem* producer, const ProducerPlan& plan, engine::Image* body) {
        Node* n = producer->node();
        // An upgrade shows in one of two places. For an appliance the body itself changes its
        // picture and there is no tray; for food the pieces on display change, and the body is
        // passed as the tray they lie on.
        if (plan.upgrade == KitchenUpgrade::Applinces) {
            const int levels = ApplianceLevels(plan.appliance);
            auto look = ShapeAtLevel(plan.appliance, body->sprite.nativeSize);
            AddChecker(n, ItemType::Applinces, levels, {LevelPictures(body, levels, look)}, nullptr, look);
        } else {
            // The pieces on display show the food item's level.
            const int levels = FoodLevels(plan.name);
            std::vector<ImagestoUpdate> pictures;
            // Each slot needs its own entry, as an entry drives a single image. A producer with
            // three slots gives three entries with the same pictures.
            for (Node* slot : producer->points)
                pictures.push_back(
                    LevelPictures(slot->GetComponent<engine::Image>(), levels, FoodPicture(plan.name)));
            AddChecker(n, ItemType::Food, levels, std::move(pictures), body, FoodPicture(plan.name));
        }
    }

    Sprite ProducerLook(const ProducerPlan& plan) const {
        // An endless supply is tested first and is drawn as a tray even if the plan names an
        // appliance for it. Otherwise a named appliance shows its level 1 shape, and a producer
        // without one the plain cooker.
        if (plan.kind == ProducerKind::EndlessSupply) return Art::Shape("tray", {100, 60});
        if (!plan.appliance.empty()) return Art::Shape(plan.appliance + "L1", {100, 110});
        return Art::Shape("cooker", {100, 90});
    }

    // One display slot per piece the producer can hold; an endless supply always shows its piece.
    void MakeSlots(MainFoodItem* producer, const ProducerPlan& plan) {
        // A plan with no points still gets one slot, so producer->points is never empty after
        // this.
        const int count = std::max(1, plan.points);
        for (int i = 0; i < count; ++i) {
            // Centres the row on the producer, 34 units apart: three slots stand at -34, 0 and 34,
            // two at -17 and 17.
            const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * 34;
            Node* slot =
                Picture(producer->node(), "slot" + std::to_string(i), Art::Item(producer->ItemId), {x, 10})
                    ->node();
            slot->SetActive(plan.kind == ProducerKind::EndlessSupply);
            producer->points.push_back(slot);
        }
    }

    // Adds what a producer needs to show work in progress: a time bar, an animator for the body
    // and a sound. Beyond these it takes one of three forms: a glass that fills under a pour, an
    // appliance that steams, or a plain cooker with neither.
    void MakeWorkingParts(MainFoodItem* producer, const ProducerPlan& plan, engine::Image* body) {
        Node* n = producer->node();
        // In front of the waiter, like a station's bar.
        Node* frame = Picture(FrontOf(n), "timeBarFrame", Art::Shape("barBack", {90, 14}), {0, -52})->node();
        frame->GetComponent<engine::Image>()->color = palette::kBarBack;
        producer->timeBar = FillBar(frame, "timeBar", Art::Shape("barFill", {88, 12}), 0);
        producer->timeBar->color = palette::kCooking;
        // Hiding the frame hides the bar inside it too, so showing progress means activating the
        // frame, not the bar.
        frame->SetActive(false);
        producer->animator = body->node()->AddComponent<engine::Animator>();
        // Off from the start, so the body stands still until something enables its animator.
        producer->animator->SetEnabled(false);
        if (plan.JuiceFiledImage) {
            producer->JuiceFiledImage = FillBar(n, "glass", Art::Shape("glassFill", {40, 56}), 0,
                                                engine::Image::FillMethod::Vertical);
            producer->pour = Picture(n, "pour", Art::Shape("pour", {10, 40}), {0, 40})->node();
            // Scaled to nothing instead of deactivated: the node stays active and appears as soon
            // as its scale grows.
            producer->pour->localScale = {0, 0, 0};
            producer->workingSound = Clip("juicerWorking");
        } else if (!plan.appliance.empty()) {
            producer->Particals = Picture(n, "steam", Art::Icon("dashing-away", {48, 48}), {0, 62})->node();
            // The picture is already in its place at this point, which matters because Puff takes
            // its base position from the node the first time it is enabled. Later activations
            // restart the drift from that base.
            producer->Particals->AddComponent<Puff>();
            producer->Particals->SetActive(false);
            producer->workingSound = Clip("machineWorking");
        } else {
            producer->workingSound = Clip("cookerWorking");
        }
    }

    void MakeCake(Node* n, engine::Image* body) {
        auto* cake = n->AddComponent<SetCakePieces>();
        cake->maxPiece = kCakePieces;
        // Fills the list from the whole cake downwards: index 0 is cakeSlices6 and index 5 is
        // cakeSlices1, so the index equals the number of pieces already gone.
        for (int i = 0; i < kCakePieces; ++i)
            cake->pieces.push_back(Art::Shape("cakeSlices" + std::to_string(kCakePieces - i), {96, 70}));
        cake->Cake = body;
        extraSprites_.insert(extraSprites_.end(), cake->pieces.begin(),
                             cake->pieces.end());  // shown as it is cut
        // The body shows the whole cake at first. Its size has to follow, since it was made for
        // the producer's earlier picture.
        body->sprite = cake->pieces.front();
        body->node()->size = body->sprite.nativeSize;
    }

    // ---------------------------------------------------------------- stations

    void MakeStation(const StationPlan& plan) {
        const Placement* place = Place(layout_.stations, plan.name);
        if (!place) return;
        // A plan with several places is one appliance with burners and a single checker for the
        // group; the rest of this method deals with a lone station.
        if (plan.count > 1) {
            MakeBurners(plan, *place);
            return;
        }
        Node* n = Child(kitchen_, plan.name, place->at);
        ItemsProcessingScript* station = MakeStationParts(n, plan, *place);
        // A single-served station is open from the start and gets no checker here, unlike an
        // adder, whose item may not be in the level yet.
        if (plan.isSingleServed) {
            station->isunlocked = true;
            return;
        }
        // An adder is always open; the checker shows it, and sets its AddId, once its item is in the level.
        station->isunlocked = true;
        const int levels = FoodLevels(plan.foodItem);
        // Only MakeDispenserLook makes this child, and it runs for a station that is not
        // single-served and has no processing time. A plan for an adder must keep to that, or
        // there is no picture to find here.
        auto* item = n->Find("item")->GetComponent<engine::Image>();
        AddChecker(n, ItemType::Food, levels, {LevelPictures(item, levels, FoodPicture(plan.foodItem))},
                   n->GetComponent<engine::Image>(), FoodPicture(plan.foodItem));
    }

    // The burners of one appliance side by side under their lids, with the chef above them. They
    // stay closed until the appliance's level opens them.
    void MakeBurners(const StationPlan& plan, const Placement& place) {
        // The group carries the place from the layout, and body, chef, lids and burners are set
        // relative to it. The checker sits on the group as well, because one level covers all the
        // burners.
        Node* group = Child(kitchen_, plan.name, place.at);
        const int levels = ApplianceLevels(plan.appliance);
        auto look = ShapeAtLevel(plan.appliance, {layout_.burnerGap * plan.count, 80});
        engine::Image* body = Picture(group, "picture", look(1), {0, -8});
        body->node()->SetStaticLayer(true);
        auto* chef = group->AddComponent<SetShafeAnimation>();
        chef->sG = Figure(group, "chef", "chef", Art::Icon("cook", {110, 110}), layout_.chefAboveBurners);
        std::vector<engine::Image*> burners, lids;
        for (int i = 0; i < plan.count; ++i) {
            // Spreads the burners evenly about the middle of the group: with a gap of 110, two
            // stand at -55 and 55, and three at -110, 0 and 110.
            const float dx = (static_cast<float>(i) - (plan.count - 1) / 2.0f) * layout_.burnerGap;
            lids.push_back(Picture(group, "lid" + std::to_string(i), Art::Shape("lid", {100, 70}), {dx, 0}));
            // The burner's node is offset inside the group, but its standing spot is worked out
            // from a Placement in the layout's coordinates. The copy is shifted by the same dx, so
            // the waiter stops at this burner and not at the middle of the group; its side stays
            // the same.
            Placement burnerPlace = place;
            burnerPlace.at = {place.at.x + dx, place.at.y};
            Node* n = Child(group, "burner" + std::to_string(i), {dx, 0});
            ItemsProcessingScript* burner = MakeStationParts(n, plan, burnerPlace);
            // Locked and hidden, so that the lid at the same place is what shows. Both have to be
            // undone to open a burner.
            burner->isunlocked = false;
            n->SetActive(false);
            burners.push_back(n->GetComponent<engine::Image>());
            // The chef is told of the first two burners only, and the checker below opens just two
            // as well. A plan with three would build the third without an entry in either.
            if (i < 2) chef->stove[i] = burner;
        }
        CheckUpdate* check = AddChecker(group, ItemType::Applinces, levels,
                                        {LevelPictures(body, levels, look)}, nullptr, look);
        if (burners.size() >= 2) {
            check->ItemtoOpen1 = burners[0];
            check->ItemtoOpen2 = burners[1];
            check->Lid1 = lids[0];
            check->Lid2 = lids[1];
        }
    }

    // Scene values at the plan's shipped levels.
    ItemsProcessingScript* MakeStationParts(Node* n, const StationPlan& plan, const Placement& place) {
        // The station's own picture is its tap target, so a hidden station takes no taps.
        n->size = layout_.tapSize;
        // Image and button share the station's node, which is why MakeBurners can fetch the image
        // from it and hand that to the checker.
        auto* look = n->AddComponent<engine::Image>();
        look->sprite = StationLook(plan);
        n->AddComponent<engine::Button>();
        auto* station = n->AddComponent<ItemsProcessingScript>();
        // Times come from the appliance's shipped level; a station without an appliance reads the
        // first entry of its lists.
        const int level = plan.appliance.empty() ? 1 : ApplianceDefault(plan.appliance);
        station->name = plan.name;
        station->ProcessingTime = AtLevel(plan.ProcessingTimePerLevel, level);
        station->burnTime = AtLevel(plan.burnTimePerLevel, level);
        station->OpprationOnId = plan.OpprationOnId;
        station->isBurnAble = plan.isBurnAble;
        station->isSingleServed = plan.isSingleServed;
        station->AddId = AtLevel(plan.AddId, 1);
        station->IsUseWaiterImages = true;
        // Relies on MakeStorage having run already; before it the list would still be empty.
        if (plan.usesStorage) station->storagePlaces = storage_;
        Voice(n);
        std::vector<Node*> hop;
        // Tests the time just read for this level. A station that takes time, or serves one item
        // at a time, gets item images, a bar and sounds; anything else is a dispenser, leaves hop
        // empty and only shows what it adds.
        if (station->ProcessingTime > 0 || plan.isSingleServed)
            MakeProcessingParts(station, plan, hop);
        else
            MakeDispenserLook(station, plan);
        MakePoint(n, PointType::FoodProcesingStation, place, hop);
        // Burners pass through here as well as lone stations, so WireKitchenTaps reaches all of
        // them from this one list.
        stations_.push_back(station);
        return station;
    }

    // An adder looks like a tray; a single-served station looks like a burner if its food can burn
    // and like a machine if not.
    static Sprite StationLook(const StationPlan& plan) {
        if (!plan.isSingleServed) return Art::Shape("tray", {100, 60});
        return Art::Shape(plan.isBurnAble ? "burner" : "machine", {100, 70});
    }

    // The node in front of the waiter that stands where `kitchenNode` stands: same names, same places.
    Node* FrontOf(Node* kitchenNode) {
        // Rebuilds the chain of parents under kitchenFront_ by climbing to kitchen_ and making
        // each missing node on the way back. For burner0 in a group it makes the group's twin and
        // then the burner's; burner1 finds the group's twin by name. The node must lie under
        // kitchen_, where the climb ends, and names must differ among siblings.
        if (kitchenNode == kitchen_) return kitchenFront_;
        Node* parent = FrontOf(kitchenNode->parent());
        if (Node* made = parent->Find(kitchenNode->name())) return made;
        // Only the position is taken over, and only once. Moving or hiding the kitchen node later
        // does not touch its twin, so whatever the twin holds has to be switched by itself.
        const Vec3 at = kitchenNode->localPosition;
        return Child(parent, kitchenNode->name(), {at.x, at.y});
    }

    void MakeProcessingParts(ItemsProcessingScript* station, const StationPlan& plan,
                             std::vector<Node*>& hop) {
        Node* n = station->node();
        // The waiter stands in front of the station while he uses it: what it holds and its bar stay
        // in sight over him.
        Node* front = FrontOf(n);
        // Two images at the same place, both listed as hop items. They sit on the front twin,
        // whereas the smoke below stays on the station's own node, behind the waiter.
        station->itemImage = ItemSlot(front, "itemImage", {0, 14});
        station->itemImage2 = ItemSlot(front, "itemImage2", {0, 14});
        hop = {station->itemImage->node(), station->itemImage2->node()};
        MakeStationBar(station, front);
        // Smoke, sizzle and the burn sound belong to stations whose food can burn; the others keep
        // just the sound for finished cooking.
        if (plan.isBurnAble) {
            station->WhiteSmoke = Picture(n, "WhiteSmoke", Art::Icon("cloud", {60, 60}), {0, 64})->node();
            station->DarkSmoke = Picture(n, "DarkSmoke", Art::Shape("darkSmoke", {60, 60}), {0, 64})->node();
            station->WhiteSmoke->AddComponent<Puff>();
            station->DarkSmoke->AddComponent<Puff>()->seconds = 0.9f;  // a burning pan smokes faster
            station->WhiteSmoke->SetActive(false);
            station->DarkSmoke->SetActive(false);
            station->CookingSound = Clip("sizzle");
            station->burnCompleteSound = Clip("burnDone");
        }
        station->CookCompleteSound = Clip("cookDone");
    }

    void MakeStationBar(ItemsProcessingScript* station, Node* front) {
        station->cookingTimerBg = Art::Shape("barBack", {90, 14});
        station->cookingTimerFillBar = Art::Shape("barCooking", {88, 12});
        station->BurningTimerBg = Art::Shape("barBackBurning", {90, 14});
        station->BurningTimerFillBar = Art::Shape("barBurning", {88, 12});
        // The bar starts in its cooking look and stays hidden with its frame. The same two images
        // serve for burning by swapping in the other pair of sprites.
        Node* frame = Picture(front, "timerFrame", station->cookingTimerBg, {0, -52})->node();
        station->timerFillBar = FillBar(frame, "timerFillBar", station->cookingTimerFillBar, 1);
        frame->SetActive(false);
        // No image shows the burning pair yet, so a walk over the built nodes would not find them.
        // Listing them here lets the caller know of them from the start.
        extraSprites_.insert(extraSprites_.end(), {station->BurningTimerBg, station->BurningTimerFillBar});
    }

    // An adder that is always ready shows its own item; it never holds one, so it has no item image.
    void MakeDispenserLook(ItemsProcessingScript* station, const StationPlan& plan) {
        Node* n = station->node();
        // An adder's AddId has one leading character before the item's id, which is cut off for
        // the picture: an AddId of xBun shows Bun. A plan that names a food item must therefore
        // give a non-empty AddId. Without a food item the station's own name picks the picture.
        const std::string shown = plan.foodItem.empty() ? plan.name : station->AddId.substr(1);
        Picture(n, "item", Art::Item(shown), {0, 10});
    }

    // ---------------------------------------------------------------- storage, spaces, dustbin

    // The spots start closed; the storage level opens the first ones.
    void MakeStorage() {
        if (plan_.storage.spots <= 0) return;
        // The shelf node gets no position of its own, so the picture, the spots and the marker can
        // all use layout coordinates as they are.
        Node* shelf = Child(kitchen_, "storage");
        std::vector<Node*> nodes;
        const int levels = ApplianceLevels(plan_.storage.appliance);
        // As wide as all the planned spots side by side: four spots with a tap width of 90 make a
        // shelf of 360.
        const Vec2 shelfSize{layout_.tapSize.x * plan_.storage.spots, 40};
        auto look = ShapeAtLevel("shelf", shelfSize);
        engine::Image* body = Picture(shelf, "picture", look(1), layout_.shelfAt);
        body->node()->SetStaticLayer(true);
        for (int i = 0; i < plan_.storage.spots; ++i) {
            const Placement* place = Place(layout_.storage, "storage" + std::to_string(i));
            // A spot without a place is left out of storage_ and nodes alike, so the later ones
            // move up and the checker's fields stay without gaps.
            if (!place) continue;
            Node* n = Child(shelf, place->name, place->at);
            Tappable(n, layout_.tapSize);
            auto* spot = n->AddComponent<StorageLocationsScript>();
            spot->itemImage = ItemSlot(n, "itemImage", {0, 10});
            spot->DealWithIds = plan_.storage.DealWithIds;
            // Gives the spot its own table from id to picture, covering just the ids it accepts.
            for (const std::string& id : spot->DealWithIds) spot->foodItems.push_back({id, Art::Item(id)});
            MakePoint(n, PointType::Storage, *place, {spot->itemImage->node()});
            storage_.push_back(spot);
            nodes.push_back(n);
            n->SetActive(false);
        }
        const Placement* last = Place(layout_.storage, "storage" + std::to_string(plan_.storage.spots - 1));
        // To the right of the last spot by 0.7 of a tap width: a spot at x 300 with width 100 puts
        // the marker at 370. If that spot has no place, the usual corner offset serves.
        const Vec2 markerAt = last ? Vec2{last->at.x + layout_.tapSize.x * 0.7f, last->at.y} : kMarkerOffset;
        CheckUpdate* check = AddChecker(shelf, ItemType::Storage, levels, {LevelPictures(body, levels, look)},
                                        nullptr, look, markerAt);
        // The shelf and the counter spaces both have checkers of type Storage, so the appliance's
        // name is what tells them apart.
        check->name = plan_.storage.appliance;
        // The checker has four separate fields rather than a list; the array of their addresses
        // lets a loop fill them in order. Fields beyond the last node keep their defaults, and a
        // fifth node would get no field.
        engine::Node** slots[] = {&check->s1, &check->s2, &check->s3, &check->s4};
        for (std::size_t i = 0; i < nodes.size() && i < 4; ++i) *slots[i] = nodes[i];
    }

    // The spaces start hidden; the counter space level shows one or both.
    void MakeEmptySpaces() {
        if (plan_.emptySpaces.spaces <= 0) return;
        Node* group = Child(kitchen_, "emptySpaces");
        std::vector<Node*> nodes;
        for (int i = 0; i < plan_.emptySpaces.spaces; ++i) {
            const Placement* place = Place(layout_.emptySpaces, "emptySpace" + std::to_string(i));
            if (!place) continue;
            Node* n = Child(group, place->name, place->at);
            Tappable(n, layout_.tapSize);
            auto* space = n->AddComponent<EmptySpaceScript>();
            Picture(n, "picture", Art::Shape("counterSpace", {110, 70}))->node()->SetStaticLayer(true);
            space->itemImage = ItemSlot(n, "itemImage", {0, 10});
            MakePoint(n, PointType::EmptySpace, *place, {space->itemImage->node()});
            // There is no separate list of spaces in the result. They join taps_ with the dustbin
            // so that WireKitchenTaps gives them the waiter's listener.
            taps_.push_back(n);
            nodes.push_back(n);
            n->SetActive(false);
        }
        const int levels = ApplianceLevels(plan_.emptySpaces.appliance);
        // Beside the spaces, in the waiter's lane, where nothing takes taps.
        const Vec2 markerAt =
            nodes.empty() ? kMarkerOffset
                          : Vec2{layout_.loopRight + kMarkerSize,
                                 (nodes.front()->localPosition.y + nodes.back()->localPosition.y) / 2};
        // The picture list is empty because no level changes how a space looks; a level only
        // decides which of them are there.
        CheckUpdate* check = AddChecker(group, ItemType::Storage, levels, {}, nullptr,
                                        ShapeAtLevel("counterSpace", {110, 70}), markerAt);
        check->name = plan_.emptySpaces.appliance;
        // Either field may be null: with one space placed, s2 is null, and with none both are.
        check->s1 = nodes.size() > 0 ? nodes[0] : nullptr;
        check->s2 = nodes.size() > 1 ? nodes[1] : nullptr;
    }

    void MakeDustbin() {
        // A kitchen without a dustbin simply skips it. Its place is a single field of the layout,
        // so there is no lookup by name that could fail.
        if (!plan_.dustbin) return;
        Node* n = Child(kitchen_, layout_.dustbin.name, layout_.dustbin.at);
        Tappable(n, layout_.tapSize);
        Node* bin = Picture(n, "picture", Art::Icon("wastebasket", {90, 90}))->node();
        bin->SetStaticLayer(true);
        MakePoint(n, PointType::Dustbin, layout_.dustbin, {bin});
        taps_.push_back(n);
    }

    // ---------------------------------------------------------------- waiter

    void MakeWaiter() {
        // The node's origin is the point that travels along the loop; figure and hands are
        // children set above it, so moving this node carries them all.
        Node* n = Child(floor_, "waiter", layout_.waiterStart);
        n->size = {120, 240};
        waiter_ = n->AddComponent<WaiterScript>();
        waiter_->moveSpeed = layout_.waiterSpeed;
        for (int k = 0; k < 4; ++k) waiter_->cornners[k] = corners_[k];
        Node* body = Child(n, "body", {0, 90});
        waiter_->sG = Figure(body, "figure", "waiter", Art::Icon("person-standing", {120, 220}));
        // The hands mirror each other about the waiter's middle: 48 to the right and 48 to the
        // left, at the same height.
        waiter_->RightHandItemImage = Hand(n, "rightHand", {kHandOffset.x, kHandOffset.y});
        waiter_->LeftHandItemImage = Hand(n, "leftHand", {-kHandOffset.x, kHandOffset.y});
        // Two sources on two child nodes: the tap sound keeps its own with the clip set for good,
        // apart from the one for picking up and delivering.
        waiter_->myAudio.audioSource = Voice(Child(n, "voice"));
        waiter_->myAudio.audioSourceForItemClick = Voice(Child(n, "tapVoice"), Clip("itemTap"));
        waiter_->myAudio.itemPickSound = Clip("itemPick");
        waiter_->myAudio.itemDeleverSound = Clip("itemDeliver");
        waiter_->myAudio.itemDeleverForProccesingSound = Clip("itemIntoStation");
        waiter_->myAudio.itemThrowInDustbinSound = Clip("itemIntoDustbin");
        // Every id a hand can hold; the bubbles and the stations share this table.
        for (const std::string& id : AllItemIds(plan_)) waiter_->foodItems.push_back({id, Art::Item(id)});
    }

    // A hand's item picture, empty at first, with the cup lid shown while it holds coffee.
    engine::Image* Hand(Node* waiter, const std::string& name, Vec2 at) {
        engine::Image* hand = ItemSlot(waiter, name, at);
        // Hangs under the hand's image, so it moves with the hand and can be shown or hidden
        // without touching the item's picture.
        Picture(hand->node(), "coffeeMarker", Art::Shape("cupLid", {60, 20}), {0, 40})
            ->node()
            ->SetActive(false);
        return hand;
    }

    // Every kitchen point's button queues the waiter; producers also start or switch on their work.
    void WireKitchenTaps() {
        // A local copy, so the lambdas capture the waiter's pointer by value. Capturing the
        // builder's field would capture the builder, which no longer exists when the first tap
        // comes.
        WaiterScript* w = waiter_;
        for (const auto& [producerEntry, kind] : producers_) {
            MainFoodItem* producer = producerEntry;  // Clang 14 lambdas cannot capture a binding
            auto* point = producer->GetComponent<PointScript>();
            auto* button = producer->GetComponent<engine::Button>();
            // A direct-send producer needs no waiter: its tap has this single listener, and the
            // continue keeps it out of his queue.
            if (producer->isDirectSend) {
                button->onClick.AddListener([producer] { producer->SendDirectToProceesing(); });
                continue;
            }
            // These listeners come on top of the waiter's, not in place of it, so one tap on a
            // manual producer both starts its work and sends him there.
            if (kind == ProducerKind::Manual)
                button->onClick.AddListener([producer] { producer->StartManual(); });
            if (producer->isStartManually)
                button->onClick.AddListener([producer] { producer->StartManualforAuto(); });
            button->onClick.AddListener([w, point] { w->AddPointToList(point); });
        }
        // Works on a copy, so taps_ keeps just the spaces and the dustbin. Seats are not here,
        // because MakeSeat wires each one as it makes it.
        std::vector<Node*> points = taps_;
        for (auto* s : stations_) points.push_back(s->node());
        for (auto* s : storage_) points.push_back(s->node());
        for (Node* n : points) {
            // Each node in the list must have both components: the point comes from MakePoint, and
            // the button from Tappable or, for stations, from MakeStationParts.
            auto* point = n->GetComponent<PointScript>();
            n->GetComponent<engine::Button>()->onClick.AddListener([w, point] { w->AddPointToList(point); });
        }
    }

    // ---------------------------------------------------------------- seats and customers

    void MakeSeats() {
        Node* seats = Child(floor_, "seats");
        seats->sortingOrder = kSeatsLayer;
        // All chairs share one node a layer below the seats and are drawn as a static whole, while
        // tables stay with their seats. A customer inside a seat therefore comes between the two.
        chairs_ = Child(floor_, "chairs");
        chairs_->sortingOrder = kChairsLayer;
        chairs_->SetStaticLayer(true);
        // Builds the smaller of the two counts. With six seats in the layout and four in the plan,
        // the last two go unused without a word; with four and five, four are built and the error
        // below is logged.
        for (int i = 0; i < static_cast<int>(layout_.seats.size()) && i < plan_.seats; ++i)
            MakeSeat(seats, i);
        if (static_cast<int>(layout_.seats.size()) < plan_.seats)
            platform::Log::Error("RestaurantScene: " + plan_.sceneName + " has room for " +
                                 std::to_string(layout_.seats.size()) + " of its " +
                                 std::to_string(plan_.seats) + " seats");
    }

    void MakeSeat(Node* seats, int i) {
        const Seat& seat = layout_.seats[i];
        // The node stands at the table's place in the layout, and the other parts of the seat
        // except the chairs are set relative to it.
        Node* n = Child(seats, "seat" + std::to_string(i), seat.table);
        engine::Button* seatButton = Tappable(n, layout_.seatTapSize);
        seatButton->interactable = false;  // a seated customer switches it on
        engine::Image* table = Picture(n, "table", Art::Shape(layout_.table, layout_.tableSize), {0, -60});
        table->node()->sortingOrder = kTableInSeat;
        Child(n, "CustmerPosition", {0, layout_.custmerAboveTable});
        // Chairs hang under chairs_, not under the seat, so the table's position is added to each
        // offset: a table at (200, -300) with a chair at (-80, 20) puts it at (120, -280). The
        // seat's name in front keeps names apart, as in seat0chair1.
        for (std::size_t k = 0; k < seat.chairs.size(); ++k)
            Picture(chairs_, n->name() + "chair" + std::to_string(k),
                    Art::Shape(layout_.chair, layout_.chairSize), seat.table + seat.chairs[k]);
        PointScript* point = MakePoint(n, PointType::Custmer, seat, {});
        auto* tip = n->AddComponent<TipScript>();
        MakeTip(n, tip);
        WaiterScript* w = waiter_;
        seatButton->onClick.AddListener([w, point] { w->AddPointToList(point); });
        // Both lists grow together, so the tip at an index belongs to the seat at the same index.
        seatNodes_.push_back(n);
        tips_.push_back(tip);
    }

    // The money on the table: its picture is the tap target of its own button.
    void MakeTip(Node* seat, TipScript* tip) {
        Node* n = Child(seat, "tip", {0, -50});
        n->sortingOrder = kTipInSeat;
        auto* button = n->AddComponent<engine::Button>();
        tip->tipSprite = {Art::Icon("dollar-banknote", {90, 60}), Art::Icon("money-bag", {100, 100})};
        // Starts with the banknote at index 0. The bag at index 1 goes to extraSprites_ below,
        // since no image shows it yet.
        tip->tipImage = Picture(n, "tipImage", tip->tipSprite[0]);
        tip->tipImage->raycastTarget = true;
        // The coins are children of the tip's picture and start at scale zero: active, but not
        // visible until they are scaled up.
        for (int c = 0; c < kTipCoins; ++c)
            Picture(tip->tipImage->node(), "coin" + std::to_string(c), Art::Icon("coin", {40, 40}))
                ->node()
                ->localScale = {0, 0, 0};
        button->onClick.AddListener([tip] { tip->CollectTip(); });
        extraSprites_.push_back(tip->tipSprite[1]);
    }

    void MakePool() {
        // Customers are made as children of this node, which is also given to each of them as its
        // start position.
        entrance_ = Child(floor_, "entrance", layout_.entrance);
        entrance_->sortingOrder = kEntranceLayer;
        for (int i = 0; i < plan_.customerPool; ++i) MakeCustmer(i);
    }

    void MakeCustmer(int i) {
        Node* n = Child(entrance_, "custmer" + std::to_string(i));
        n->size = {140, 220};
        auto* c = n->AddComponent<CustmersScript>();
        Voice(n);
        // The seven looks repeat, so customer 7 has the picture of customer 0. The skin name still
        // carries the full number and differs for each customer.
        const char* look = kCustmerLooks[i % std::size(kCustmerLooks)];
        Figure(n, "figure", "customer" + std::to_string(i), Art::Icon(look, {140, 220}), {0, 60});
        MakeBubble(n, c);
        c->StartPosition = entrance_;
        c->newcustmer = Clip("custmerArrive");
        c->orderpopup = Clip("orderPopup");
        // Two clips for each mood, requested again for every customer; Clip keeps the result's
        // list free of repeats.
        c->happy = {Clip("custmerHappy0"), Clip("custmerHappy1")};
        c->sad = {Clip("custmerSad0"), Clip("custmerSad1")};
        pool_.push_back(c);
    }

    // The order bubble: three slots (two side by side, the third below) and the patience bar
    // over it. Its tallest size, three dishes, ends just over the customer's head, so a seated
    // customer's bubble stays between the waiter's hands on the loop's two sides.
    void MakeBubble(Node* custmer, CustmersScript* c) {
        engine::Image* bubble = Picture(custmer, "OrderPanel", Art::Shape("bubble", {275, 190}), {0, 335});
        bubble->color = palette::kPanel;
        const Vec2 slots[kBubbleSlots] = {{-88, 45}, {88, 45}, {0, -60}};
        // Positions are measured from the bubble's centre. The slots start hidden and go into
        // OrderImage in this order, so an index there matches the table above.
        for (int k = 0; k < kBubbleSlots; ++k) {
            engine::Image* slot = ItemSlot(bubble->node(), "slot" + std::to_string(k), slots[k]);
            // A white tint leaves the dish's own colours as they are.
            slot->color = engine::Color::White();
            slot->node()->SetActive(false);
            c->orderBoxItems.OrderImage.push_back(slot);
        }
        // The bubble is 190 tall, so its top edge is at 95 and the bar's centre at 112 sits 17
        // above it, clear of the upper slots.
        Node* frame =
            Picture(bubble->node(), "timeBarFrame", Art::Shape("barBack", {200, 16}), {0, 112})->node();
        c->orderBoxItems.timeBar = FillBar(frame, "timeBar", Art::Shape("barPatience", {196, 12}), 1);
        c->orderBoxItems.timeBar->color = palette::kPatienceGood;
        c->orderBoxItems.patienceText = kit::Label(frame, "patienceText", "", {126, 0}, 28, 2);
        c->orderBoxItems.patienceText->bold = true;
        c->orderBoxItems.patienceText->node()->SetActive(false);
        c->orderBoxItems.OrderPanel = bubble->node();
        // Hidden last and as a whole; the frame and bar inside stay active and appear with the
        // panel.
        bubble->node()->SetActive(false);
    }

    // Fetches a clip and notes it in the result's list unless the same pointer is there already,
    // so the caller gets each clip once however many objects use it.
    engine::AudioClipPtr Clip(std::string_view name) {
        engine::AudioClipPtr clip = SoundArt::Clip(name);
        if (std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(clip);
        return clip;
    }

    // The references below bind to this object, so a copied builder would go on filling the
    // original's lists. Once Run has moved it out, they no longer hold the floor's contents.
    RestaurantFloor out_;  // first: the lists below are its members
    Node* canvas_;
    const KitchenPlan& plan_;
    const RestaurantLayout& layout_;

    Node* floor_ = nullptr;
    Node* kitchen_ = nullptr;
    Node* kitchenFront_ = nullptr;
    Node* entrance_ = nullptr;
    Node* chairs_ = nullptr;
    Node* tick_ = nullptr;
    std::array<Node*, 4> corners_{};
    WaiterScript* waiter_ = nullptr;
    std::vector<std::pair<MainFoodItem*, ProducerKind>> producers_;
    std::vector<ItemsProcessingScript*>& stations_ = out_.stations;
    std::vector<StorageLocationsScript*>& storage_ = out_.storage;
    std::vector<Node*> taps_;  // empty spaces and the dustbin
    std::vector<Node*>& seatNodes_ = out_.seats;
    std::vector<TipScript*>& tips_ = out_.tips;
    std::vector<CustmersScript*>& pool_ = out_.pool;
    std::vector<Sprite>& extraSprites_ = out_.extraSprites;
    std::vector<engine::AudioClipPtr>& clips_ = out_.clips;
};

}  // namespace

// The only way in from outside. The builder is a temporary that lives for this one call, so plan
// and layout need to last just as long, while the nodes stay under the canvas.
RestaurantFloor RestaurantFloor::Build(engine::Node* canvas, const KitchenPlan& plan,
                                       const RestaurantLayout& layout) {
    return FloorBuilder(canvas, plan, layout).Run();
}

}  // namespace game
