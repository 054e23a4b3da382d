/*
 * Creates the service nodes under the scene root and wires their parts together. Build makes the
 * save store first, then sound, video, supplies, decor and the banners, with FillSounds and
 * CreateVideoService doing the longer pieces. Nodes, pictures, clips and pointers are set up here;
 * the work at run time lies with the components.
 */
#include "scenes/BootScene.h"

#include "art/Art.h"
#include "art/SoundArt.h"
#include "content/Restaurants.h"
#include "data/GameDataManager.h"
#include "decor/CustomizationManager.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/GrouceryHandler.h"
#include "scenes/CustomizationStore.h"
#include "scenes/NotificationBanner.h"
#include "scenes/SaveHealthBanner.h"
#include "scenes/SceneKit.h"
#include "services/AdmobRewardedAd.h"
#include "services/RewardedVideoScreen.h"
#include "services/SoundManager.h"

namespace game {
namespace {

// Gives the manager the clips that others read from it, such as those SpinWheel plays. The
// restaurant tunes are pushed in order, so entry 0 belongs to restaurant 1; a call on a manager
// already filled would append a second set.
void FillSounds(SoundManager& sound) {
    for (int r = 1; r <= kRestaurantCount; ++r)
        sound.restorentSounds.push_back({SoundArt::Clip(SoundArt::TuneName("bg", r)),
                                         SoundArt::Clip(SoundArt::TuneName("win", r)),
                                         SoundArt::Clip(SoundArt::TuneName("fail", r))});
    sound.MapSelectionBgSound = SoundArt::Clip("bg_map");
    // A reference, so the clips land in the manager itself and not in a copy.
    EventSounds& e = sound.eventSounds;
    e.buttonClick = SoundArt::Clip("buttonClick");
    e.spiningSound = SoundArt::Clip("spiningSound");
    e.spiningStopSound = SoundArt::Clip("spiningStopSound");
    e.popUpSound = SoundArt::Clip("popUpSound");
    e.itemClickSound = SoundArt::Clip("itemClickSound");
    e.ItemBuySound = SoundArt::Clip("ItemBuySound");
    e.coinsAddSound = SoundArt::Clip("coinsAddSound");
    e.gemsAddSound = SoundArt::Clip("gemsAddSound");
    e.NoResourcesSound = SoundArt::Clip("NoResourcesSound");
    e.sparkelsSound = SoundArt::Clip("sparkelsSound");
    e.starsAddSound = SoundArt::Clip("starsAddSound");
    e.starsShowSound = SoundArt::Clip("starsShowSound");
    e.addSupplies = SoundArt::Clip("addSupplies");
    e.useSupplies = SoundArt::Clip("useSupplies");
    e.IncreaseXP = SoundArt::Clip("IncreaseXP");
    e.Happy = SoundArt::Clip("Happy");
}

// The rewarded-video service: its first child is the not-available notice, and the full-screen
// video screen that counts a local video down plays over every scene.
void CreateVideoService(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("AdmobRewardedAd");
    auto* ad = n->AddComponent<AdmobRewardedAd>();
    // Must be created before the screen: its place as first child is what marks it as the notice,
    // so no other node may be added ahead of it.
    engine::Node* notice = n->CreateChild("notice");
    notice->localPosition = {0, -300, 0};
    notice->size = {700, 160};
    notice->AddComponent<engine::Image>()->sprite = Art::Shape("panel", notice->size);
    kit::TextBox(notice, "text", {}, {576, 50}, "VIDEO NOT AVAILABLE, TRY AGAIN LATER", 36,
                 engine::Color::White());
    engine::Node* screen = n->CreateChild("rewardedVideoScreen");
    screen->size = kit::kCanvas;
    auto* shade = screen->AddComponent<engine::Image>();
    shade->sprite = Art::Shape("shade", screen->size);
    // Opaque black, so nothing of the scene behind shows while a video runs.
    shade->color = {0, 0, 0, 1};
    auto* video = screen->AddComponent<RewardedVideoScreen>();
    video->countdownText =
        kit::TextBox(screen, "countdownText", {}, {1152, 100}, "", 72, engine::Color::White());
    // A cross on a dark plate, as a phone's ad closes.
    video->closeBtn = kit::IconButton(screen, "closeBtn", "cross-mark", {860, 490}, {100, 100}, "hud");
    video->closeBtn->onClick.AddListener([video] { video->OnCloseBtnClicked(); });
    // Hidden once its text, button and listener are in place; the pointer stored below is how the
    // service reaches it from then on.
    screen->SetActive(false);
    ad->videoScreen = video;
}

}  // namespace

void BootScene::Build(engine::Scene& scene) {
    engine::Node* parent = scene.root();
    // Shipped defaults come from the resource "GameData" on the first start.
    parent->CreateChild("GameDataManager")->AddComponent<GameDataManager>();
    engine::Node* s = parent->CreateChild("SoundManager");
    auto* sound = s->AddComponent<SoundManager>();
    // Music and event sounds get a source each, so that neither has to take the other's place.
    sound->bgAudioSource = s->CreateChild("music")->AddComponent<engine::AudioSource>();
    sound->eventAudioSource = s->CreateChild("events")->AddComponent<engine::AudioSource>();
    FillSounds(*sound);
    CreateVideoService(parent);
    parent->CreateChild("GrouceryHandler")->AddComponent<GrouceryHandler>();
    auto* decor = parent->CreateChild("CustomizationManager")->AddComponent<CustomizationManager>();
    // One entry per restaurant, entry 0 for restaurant 1, each with the pictures of every element
    // in every theme.
    decor->restaurants = CustomizationStore::Items();
    SaveHealthBanner::Create(parent);
    NotificationBanner::Create(parent);
}

}  // namespace game
