#pragma once

namespace game {

// Registers the game's pictures and sounds made in code (shapes, item stacks, figures, synthesized
// clips) with the engine, for a renderer and a mixer that know none of them by name.
void UseGameArtwork();

}  // namespace game
