/*
 * Describes the box as unscaled local geometry for the physics world.
 */
#include "engine/physics/BoxCollider.h"

namespace zv {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace zv
