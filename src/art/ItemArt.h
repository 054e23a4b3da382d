#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {
struct PicturePart;
}

namespace game {

// How an item id is drawn. Ids are built from food words: "eggL2cooked+bread+cheeseL1",
// "coffee", "friesL1cookedBurned". One rule turns any such id into its picture, so raw, cooked,
// half-assembled, finished and burnt items never need a list of their own.
struct ItemLayer {
    std::string word;  // "egg"
    int level = 0;     // 2 for "eggL2"; 0 when the item has no levels
    bool cooked = false;
};

struct ItemPicture {
    std::vector<ItemLayer> layers;  // first word at the bottom of the stack
    bool burned = false;
};

class ItemArt {
public:
    // Parses an id; nullopt when a part is empty or a word has no picture.
    static std::optional<ItemPicture> Parse(std::string_view id);
    // The picture file (without ".svg") of a food word; empty when there is none.
    static std::string_view WordIcon(std::string_view word);
    // The pieces of an id's picture laid into `box` (the words stacked from the bottom, a burnt item
    // smoking); false when the id has no picture.
    static bool Parts(std::string_view id, engine::Vec2 box, engine::Color tint,
                      std::vector<engine::PicturePart>& parts);
    // The sprite for an id: named "item:<id>", so a renderer can rebuild the stack by Parse.
    static engine::Sprite SpriteFor(std::string_view id);
    static bool HasPicture(std::string_view id) { return Parse(id).has_value(); }
    static constexpr std::string_view kSpritePrefix = "item:";
    static constexpr float kItemSize = 96;
    // Every food word that has a picture.
    static std::vector<std::string_view> Words();
};

}  // namespace game
