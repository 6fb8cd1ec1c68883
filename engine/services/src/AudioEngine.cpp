/*
 * Limits volumes, testing NaN first because std::clamp's comparisons would let it through.
 */
#include "mw/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace mw {

float AudioEngine::clampedVolume(float volume)
{
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

} // namespace mw
