/*
 * Turns picture lists into lookup tables and applies them to images, hiding by alpha alone so that
 * the sprite stays set.
 */
#include "context/ItemPictures.h"

#include "platform/Log.h"

namespace game {

ItemPictureTable BuildItemPictureTable(const std::vector<ItemsSprites>& list, const std::string& owner) {
    ItemPictureTable table;
    for (const auto& entry : list) {
        if (entry.sprite.empty()) continue;
        // `emplace` leaves an existing entry untouched and returns false, which is how a repeated
        // id is noticed.
        if (!table.emplace(entry.Id, entry.sprite).second)
            platform::Log::Error(owner + ": item id \"" + entry.Id +
                                 "\" has two pictures; the first is kept");
    }
    return table;
}

void SetItemPicture(engine::Image* image, const std::string& id, const ItemPictureTable& table) {
    if (!image) return;
    if (id.empty()) {
        image->color.a = 0;
        return;
    }
    auto it = table.find(id);
    if (it == table.end()) return;
    image->sprite = it->second;
    // Restores the alpha that an empty id set to 0.
    image->color = engine::Color::White();
    image->SetNativeSize();
}

}  // namespace game
