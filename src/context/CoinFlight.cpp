/*
 * Runs a coin's grow, fly and shrink as one flight, whose fly time comes from a callable that
 * reads the reduced-motion setting when called.
 */
#include "context/CoinFlight.h"

#include "engine/Flight.h"
#include "services/ComfortSettings.h"

namespace game {

void CoinFlight::Fly(engine::Node* coin, engine::Node* counter) {
    const float g = kGrownScale;
    const engine::Flight flight{
        {{{g, g, g}, kGrowSeconds}},
        [] { return ComfortSettings::Current().reducedMotion ? kReducedMotionFlySeconds : kFlySeconds; },
        kShrinkSeconds,
        {}};
    flight.Launch(coin, counter);
}

}  // namespace game
