/*
 * Builds a coloured strip with one fixed text and shows it only while saving is failing. Create
 * makes the nodes with the strip hidden; Update then compares the failure flags of the game data
 * store and of PlayerPrefs with the strip's state, and switches it when they differ.
 */
#include "scenes/SaveHealthBanner.h"

#include "art/Art.h"
#include "data/GameDataManager.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"

namespace game {

SaveHealthBanner* SaveHealthBanner::Create(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("SaveHealthBanner");
    engine::Node* strip = n->CreateChild("strip");
    strip->localPosition = {0, 420, 0};  // below the level's top bar and the map's header
    strip->size = {860, 64};
    auto* back = strip->AddComponent<engine::Image>();
    back->sprite = Art::Shape("panel", strip->size);
    back->color = {1.0f, 0.85f, 0.80f, 0.95f};
    back->raycastTarget = false;  // what lies under it stays tappable
    engine::Node* label = strip->CreateChild("text");
    label->size = strip->size;
    auto* text = label->AddComponent<engine::Text>();
    text->text = kText;
    text->fontSize = 30;
    text->bold = true;
    text->color = palette::kText;
    strip->SetActive(false);
    // The component sits on the outer node, so hiding the strip does not turn off the node whose
    // Update must show it again.
    auto* banner = n->AddComponent<SaveHealthBanner>();
    banner->strip = strip;
    return banner;
}

void SaveHealthBanner::Update() {
    if (!strip || !IsInstance()) return;
    const GameDataManager* store = GameDataManager::Instance();
    // Without a store, PlayerPrefs alone decides.
    const bool failing = (store && store->SavesFailing()) || platform::PlayerPrefs::SavesFailing();
    if (strip->activeSelf() != failing) strip->SetActive(failing);
}

}  // namespace game
