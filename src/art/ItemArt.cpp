#include "art/ItemArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "art/Art.h"
#include "engine/Artwork.h"
#include "services/ComfortSettings.h"

namespace game {
namespace {

// Food word -> picture of the bundled emoji set.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kWordIcons{{
    {"egg", "egg"},
    {"bread", "bread"},
    {"coffee", "hot-beverage"},
    {"orange", "tangerine"},
    {"pomegranate", "red-apple"},
    {"cake", "shortcake"},
    {"cheesering", "bagel"},
    {"strawberry", "strawberry"},
    {"cheese", "cheese-wedge"},
    {"bacon", "bacon"},
    {"corn", "ear-of-corn"},
    {"chicken", "poultry-leg"},
    {"turkey", "meat-on-bone"},
    {"sausage", "hot-dog"},
    {"coke", "cup-with-straw"},
    {"chips", "potato"},
    {"fries", "french-fries"},
    {"stake", "cut-of-meat"},
    {"bun", "flatbread"},
    {"lattuce", "leafy-green"},
    {"icecream", "ice-cream"},
    {"cupcake", "cupcake"},
    {"sandwitch", "sandwich"},
    {"cookies", "cookie"},
    {"fruite", "grapes"},
    {"pratzel", "pretzel"},
    {"chocolate", "chocolate-bar"},
    {"carimal", "honey-pot"},
    {"sprinkel", "candy"},
    {"nut", "peanuts"},
}};

// The cookable foods: a raw picture where the emoji looks cooked already, and a cooked one that differs
// from the raw in colour and outline. Empty: the emoji of the word.
struct Looks {
    std::string_view word, raw, cooked;
};
constexpr std::array<Looks, 9> kCookableLooks{{
    {"egg", "", "shape:friedEgg"},
    {"stake", "", "shape:searedSteak"},
    {"sausage", "shape:rawSausage", "shape:grilledSausage"},
    {"bacon", "", "shape:crispBacon"},
    {"chicken", "shape:rawDrumstick", "shape:friedDrumstick"},
    {"turkey", "shape:rawTurkey", "shape:roastTurkey"},
    {"fries", "shape:rawFries", "icon:french-fries"},
    {"sandwitch", "", "shape:toastedSandwich"},
    {"pratzel", "shape:pretzelDough", "shape:bakedPretzel"},
}};

// The picture of one layer when it is not its word's emoji; empty otherwise.
std::string_view LayerPicture(const ItemLayer& l) {
    for (const Looks& looks : kCookableLooks)
        if (looks.word == l.word) return l.cooked ? looks.cooked : looks.raw;
    return {};
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Endings are taken off from the back, so they must come in the order word, level, "cooked".
// "eggL2cooked" loses "cooked", then "L2", and leaves "egg"; "eggcookedL2" leaves "eggcooked",
// which has no icon, and fails.
std::optional<ItemLayer> ParseLayer(std::string_view part) {
    ItemLayer layer;
    if (EndsWith(part, "cooked")) {
        layer.cooked = true;
        part.remove_suffix(6);
    }
    // "L" followed by digits at the end is the upgrade level.
    size_t digits = 0;
    while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[part.size() - 1 - digits])))
        ++digits;
    // The second test makes sure that a character stands before the digits. Digits without an "L"
    // stay in the word, so "egg2" is looked up as it is and fails.
    if (digits > 0 && digits < part.size() && part[part.size() - 1 - digits] == 'L') {
        int level = 0;
        for (char c : part.substr(part.size() - digits)) level = level * 10 + (c - '0');
        layer.level = level;
        part.remove_suffix(digits + 1);
    }
    if (ItemArt::WordIcon(part).empty()) return std::nullopt;
    layer.word = std::string(part);
    return layer;
}

}  // namespace

// The match is exact and case-sensitive, and an empty result is what makes ParseLayer reject a
// word.
std::string_view ItemArt::WordIcon(std::string_view word) {
    for (auto& [w, icon] : kWordIcons)
        if (w == word) return icon;
    return {};
}

std::vector<std::string_view> ItemArt::Words() {
    std::vector<std::string_view> out;
    for (auto& [w, icon] : kWordIcons) out.push_back(w);
    return out;
}

std::optional<ItemPicture> ItemArt::Parse(std::string_view id) {
    ItemPicture pic;
    // Burning belongs to the whole id and is written once at its very end. It has to come off
    // first, or the last layer of "friesL1cookedBurned" would not end in "cooked".
    if (EndsWith(id, "Burned")) {
        pic.burned = true;
        id.remove_suffix(6);
    }
    if (id.empty()) return std::nullopt;
    size_t start = 0;
    while (true) {
        size_t plus = id.find('+', start);
        std::string_view part = id.substr(start, plus == std::string_view::npos ? id.npos : plus - start);
        // Also catches a plus sign at either end: for "egg+" the second round starts at the end of
        // the id and gets an empty part.
        if (part.empty()) return std::nullopt;
        auto layer = ParseLayer(part);
        if (!layer) return std::nullopt;
        pic.layers.push_back(std::move(*layer));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return pic;
}

engine::Sprite ItemArt::SpriteFor(std::string_view id) {
    return engine::Sprite{std::string(kSpritePrefix) + std::string(id), {kItemSize, kItemSize}};
}

namespace {
engine::Color Mul(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool ItemArt::Parts(std::string_view id, engine::Vec2 box, engine::Color tint,
                    std::vector<engine::PicturePart>& parts) {
    auto picture = Parse(id);
    if (!picture) return false;
    // Each word a little higher and a little smaller than the one under it, so that what lies under
    // it still shows.
    const float side = std::min(box.x, box.y);
    const std::size_t n = picture->layers.size();
    const float bottom = n == 1 ? side : side * std::max(0.56f, 0.74f - 0.06f * static_cast<float>(n - 2));
    const float spread = side - bottom;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& l = picture->layers[i];
        const float layer = bottom * (1 - 0.08f * static_cast<float>(i));
        const float y =
            n == 1 ? 0 : -side / 2 + layer / 2 + spread * static_cast<float>(i) / static_cast<float>(n - 1);
        engine::Color c = tint;
        const std::string_view own = LayerPicture(l);
        // Food with no cooked look of its own is the raw picture browned.
        if (l.cooked && own.empty()) c = Mul(c, palette::kCookedTint);
        if (picture->burned) c = Mul(c, palette::kBurntTint);
        const std::string name = own.empty() ? "icon:" + std::string(WordIcon(l.word)) : std::string(own);
        parts.push_back({name, {0, y}, {layer, layer}, 0, c, true});
    }
    if (picture->burned)
        parts.push_back({"shape:smoke",
                         {side * 0.1f, side * 0.3f},
                         {side * 0.6f, side * 0.6f},
                         0,
                         Mul(tint, {0.25f, 0.22f, 0.22f, 0.85f})});
    // With the colour-independent cues on, a burnt item carries a flame and a cooked one a tick in its
    // corner, so neither is told by its tint alone.
    const bool cooked = std::any_of(picture->layers.begin(), picture->layers.end(),
                                    [](const ItemLayer& l) { return l.cooked; });
    if (ComfortSettings::Current().cues && (picture->burned || cooked))
        parts.push_back({picture->burned ? "icon:fire" : "icon:check-mark-button",
                         {side * 0.34f, -side * 0.34f},
                         {side * 0.34f, side * 0.34f},
                         0,
                         {1, 1, 1, tint.a},
                         true});
    return true;
}

}  // namespace game
