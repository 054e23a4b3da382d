/*
 * Checks what the game's artwork answers through the engine's Artwork interface, without drawing
 * anything. Each test gets the artwork from Game(). Two of them hand in an empty list of
 * PicturePart and judge what was put into it, by picture name, order or position, and the last
 * asks for sound samples by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/GameArtwork.h"
#include "engine/Artwork.h"

namespace {

using engine::Artwork;
using engine::PicturePart;

// Installs the artwork on each call before it dereferences Current(), so no test depends on
// another having run first.
const Artwork& Game() {
    game::UseGameArtwork();
    return *Artwork::Current();
}

bool Has(const std::vector<PicturePart>& parts, const std::string& picture) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const PicturePart& p) { return p.picture == picture; });
}

TEST(Artwork, ComposesItemStacksAndLeavesOtherNamesToTheRenderer) {
    struct Case {
        const char* name;
        Artwork::Composed expected;
        std::vector<std::string> pictures;  // in drawing order
    };
    const Case cases[] = {
        {"item:eggL2cooked+bread", Artwork::Composed::Parts, {"shape:friedEgg", "icon:bread"}},
        {"item:egg+stakecooked", Artwork::Composed::Parts, {"icon:egg", "shape:searedSteak"}},
        {"item:friesL1cookedBurned", Artwork::Composed::Parts, {"icon:french-fries", "shape:smoke"}},
        {"item:noSuchFood", Artwork::Composed::Unknown, {}},
        {"item:", Artwork::Composed::Unknown, {}},
        {"shape:table", Artwork::Composed::NotComposite, {}},
        {"icon:coin", Artwork::Composed::NotComposite, {}},
    };
    // The vectors are compared element by element, so order counts: friesL1cookedBurned must give
    // the fries first and the smoke after them, which puts the smoke on top. Names that are
    // Unknown or NotComposite must leave the list empty.
    for (const Case& c : cases) {
        std::vector<PicturePart> parts;
        EXPECT_EQ(Game().Compose(c.name, {96, 96}, engine::Color::White(), parts), c.expected) << c.name;
        std::vector<std::string> pictures;
        for (const PicturePart& p : parts) pictures.push_back(p.picture);
        EXPECT_EQ(pictures, c.pictures) << c.name;
    }
}

TEST(Artwork, FiguresWearTheLookOfTheSkinTheyAreGivenAndStandInTheirBox) {
    struct Case {
        const char* skin;
        const char* wears;
        const char* doesNotWear;
    };
    const Case cases[] = {
        {"waiter", "shape:bowtie", "shape:chefHat"},
        {"chef", "shape:chefHat", "shape:bowtie"},
        {"customer3", nullptr, "shape:bowtie"},
    };
    const engine::Vec2 box{120, 220};
    for (const Case& c : cases) {
        engine::FigureState state;
        state.skin = c.skin;
        state.clip = "idel_02";
        std::vector<PicturePart> parts;
        Game().Figure(state, box, parts);
        ASSERT_FALSE(parts.empty()) << c.skin;
        // Null means that no garment is demanded of the skin: customer3 just must not wear the bow
        // tie.
        if (c.wears) {
            EXPECT_TRUE(Has(parts, c.wears)) << c.skin;
        }
        EXPECT_FALSE(Has(parts, c.doesNotWear)) << c.skin;
        // The limits hold for the centres of the parts, not for their edges. In the 120 by 220
        // box, x must stay within 60 to either side and y between -110 and 132.
        for (const PicturePart& p : parts) {
            EXPECT_LE(std::abs(p.centre.x), box.x / 2) << c.skin << " " << p.picture;
            EXPECT_GE(p.centre.y, -box.y / 2) << c.skin << " " << p.picture;
            EXPECT_LE(p.centre.y, box.y * 0.6f) << c.skin << " " << p.picture;  // a hat may rise over it
        }
    }
}

TEST(Artwork, GivesTheSamplesOfTheSoundsMadeInCodeOnly) {
    EXPECT_TRUE(Game().Samples("custmerArrive"));
    EXPECT_FALSE(Game().Samples("noSuchSound"));
}

}  // namespace
