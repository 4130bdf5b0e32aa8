/*
 * Describes the capsule as unscaled local geometry, its Direction values matching ColliderShape's
 * axis numbers.
 */
#include "engine/physics/CapsuleCollider.h"

namespace zv {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = static_cast<int>(direction);
    return s;
}

}  // namespace zv
