#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "context/ItemsSprites.h"
#include "engine/ui/Image.h"

namespace game {

// Item id -> picture, built from a scene list of ItemsSprites.
using ItemPictureTable = std::unordered_map<std::string, engine::Sprite>;

// The table of a picture list: entries without a picture are skipped; a repeated id keeps its
// first picture and is logged under `owner`.
ItemPictureTable BuildItemPictureTable(const std::vector<ItemsSprites>& list, const std::string& owner);

// The picture rule shared by hands, stations and spots: no id -> fully transparent; an id with a
// picture -> shown opaque at native size; an id without one -> the image is left as it was.
void SetItemPicture(engine::Image* image, const std::string& id, const ItemPictureTable& table);

}  // namespace game
