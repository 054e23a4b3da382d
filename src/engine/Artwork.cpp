/*
 * Holds the one registered Artwork in a function-local static; a pointer from Current may dangle
 * after the next Use.
 */
#include "engine/Artwork.h"

namespace engine {
namespace {
std::shared_ptr<const Artwork>& Registered() {
    static std::shared_ptr<const Artwork> artwork;
    return artwork;
}
}  // namespace

const Artwork* Artwork::Current() { return Registered().get(); }

void Artwork::Use(std::shared_ptr<const Artwork> artwork) { Registered() = std::move(artwork); }

}  // namespace engine
