#include "engine/physics/WheelSettings.h"

#include <cmath>

namespace engine {

float FrictionCurve::grip(float slip) const {
    const float size = std::abs(slip);
    if (size < extremumSlip) {
        // Steep at first and level at the top, like a real tyre.
        const float toPeak = 1 - size / extremumSlip;
        return stiffness * extremumValue * (1 - toPeak * toPeak);
    }
    if (size >= asymptoteSlip) return stiffness * asymptoteValue;
    const float past = (size - extremumSlip) / (asymptoteSlip - extremumSlip);
    return stiffness * std::lerp(extremumValue, asymptoteValue, past * past * (3 - 2 * past));
}

} // namespace engine
