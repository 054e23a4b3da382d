#pragma once
#include <string>
#include <vector>

#include "context/ItemPictures.h"
#include "context/ItemsSprites.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace game {

class StorageHint;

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
    StorageHint* hint = nullptr;  // told when the spot takes an item; none in a bare scene

    void Awake() override;

    bool IsFree() const { return isfree; }
    bool DealsWith(const std::string& id) const;
    void OnItemRecive(const std::string& Id);
    void OnItemDeliver();
    void SetItemImage(engine::Image* image, const std::string& id);
};

}  // namespace game
