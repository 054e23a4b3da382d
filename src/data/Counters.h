#pragma once
#include "platform/Counters.h"

// The game's counters saturate as the platform's stamps do.
namespace game {
using platform::AddSaturating;
using platform::DifferenceSaturating;
using platform::SubtractSaturating;
using platform::SumSaturating;
}  // namespace game
