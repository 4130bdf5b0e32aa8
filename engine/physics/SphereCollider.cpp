/*
 * Reports the sphere as a ColliderShape, its radius not yet scaled.
 */
#include "engine/physics/SphereCollider.h"

namespace zv {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace zv
