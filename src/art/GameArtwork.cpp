/*
 * Connects the engine's requests for pictures, figures and sounds to the game code that makes
 * them. UseGameArtwork hands the engine one shared object, which keeps no state and passes a
 * request on to the shape, item, figure or sound code.
 */
#include "art/GameArtwork.h"

#include <memory>

#include "art/FigureArt.h"
#include "art/ItemArt.h"
#include "art/ShapeArt.h"
#include "art/Sounds.h"
#include "engine/Artwork.h"

namespace game {
namespace {

class GameArtwork : public engine::Artwork {
public:
    std::optional<std::string> ShapeSvg(std::string_view name, engine::Vec2 size) const override {
        return ShapeArt::Svg(name, size);
    }

    Composed Compose(std::string_view picture, engine::Vec2 box, engine::Color tint,
                     std::vector<engine::PicturePart>& parts) const override {
        // The prefix decides whether the name is an item at all. After that, an id that cannot be
        // parsed gives Unknown rather than NotComposite.
        if (picture.substr(0, ItemArt::kSpritePrefix.size()) != ItemArt::kSpritePrefix)
            return Composed::NotComposite;
        return ItemArt::Parts(picture.substr(ItemArt::kSpritePrefix.size()), box, tint, parts)
                   ? Composed::Parts
                   : Composed::Unknown;
    }

    void Figure(const engine::FigureState& state, engine::Vec2 box,
                std::vector<engine::PicturePart>& parts) const override {
        // The same look goes to both calls, so the calm face in the pose belongs to the figure
        // being drawn.
        const FigureLook look = FigureArt::Look(state.skin, state.picture);
        FigureArt::Parts(look, FigureArt::Pose(state.clip, state.loop, state.elapsed, look), box, parts);
    }

    engine::Vec2 FigureSize() const override { return FigureArt::kDefaultSize; }

    engine::AudioClipPtr Samples(std::string_view clipName) const override {
        return Sounds::Has(clipName) ? Sounds::Get(clipName) : nullptr;
    }
};

}  // namespace

void UseGameArtwork() { engine::Artwork::Use(std::make_shared<GameArtwork>()); }

}  // namespace game
