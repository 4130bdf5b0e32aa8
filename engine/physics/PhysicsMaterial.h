#pragma once
// Surface properties of a collider. Two touching colliders use the average of their values.
#include "engine/scene/Reflection.h"

namespace zv {

struct PhysicsMaterial {
    /// Coulomb friction coefficient (0 = ice, 0.6 = rubber on dry concrete).
    float friction = 0.6f;
    /// Share of the approach speed kept after a bounce (0 = dead, 1 = perfectly elastic).
    float bounciness = 0.0f;

    static void reflect(FieldListBuilder<PhysicsMaterial>& b) {
        b.field("friction", &PhysicsMaterial::friction);
        b.field("bounciness", &PhysicsMaterial::bounciness);
    }
};

}  // namespace zv
