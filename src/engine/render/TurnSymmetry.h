#pragma once
#include "engine/render/Resampler.h"

namespace engine {

// The smallest turn about its centre, a multiple of `stepDegrees` that
// divides a whole turn, after which `source` looks as it did (a burst of
// twelve rays: 30; a plain disc: one step); 360 when no smaller one does,
// and for pictures under 96 texels a side (too few to tell a ray from the
// smear of its edges).
// Judged on a grid of samples, with room for the soft edges a turn smears,
// so that pictures drawn in steps may be drawn at the angle less whole
// periods: their poses repeat within a period instead of a lap.
float TurnPeriod(const Resampler::Source& source, float stepDegrees);

}  // namespace engine
