#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "kitchen/ItemPictures.h"
#include "service/ItemsSprites.h"

namespace game {

// A storage spot beside stations: receives finished products by itself; the waiter takes them out.
class StorageLocationsScript : public engine::Component {
public:
    bool isfree = true;
    bool isunlocked = false;  // set by the upgrade level
    std::string currentItemID;
    std::vector<std::string> DealWithIds;
    std::vector<ItemsSprites> foodItems;
    engine::Image* itemImage = nullptr;
    ItemPictureTable items;

    void Awake() override;

    bool IsFree() const { return isfree; }
    bool DealsWith(const std::string& id) const;
    void OnItemRecive(const std::string& Id);
    void OnItemDeliver();
    void SetItemImage(engine::Image* image, const std::string& id);
};

}  // namespace game
