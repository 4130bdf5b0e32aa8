#pragma once
// A wheel's suspension spring and damper.
#include "engine/scene/Reflection.h"

namespace zv {

struct SuspensionSpring {
    /// Stiffness, N/m. A quarter of the car's mass times (2 pi f)^2 for a ride frequency f
    /// (1400 kg and 1.5 Hz: about 31 000).
    float spring = 35000.0f;
    /// Damping, N s/m (half of critical: 2 * 0.5 * sqrt(spring * quarter mass), about 3 500).
    float damper = 3500.0f;
    /// Where along its travel the unloaded wheel rests: 0 = fully extended, 1 = fully compressed.
    /// The car's weight compresses it further.
    float targetPosition = 0.0f;

    static void reflect(FieldListBuilder<SuspensionSpring>& b) {
        b.field("spring", &SuspensionSpring::spring);
        b.field("damper", &SuspensionSpring::damper);
        b.field("targetPosition", &SuspensionSpring::targetPosition);
    }
};

}  // namespace zv
