#pragma once
// A sphere collider. Under a non-uniform scale the largest axis scale applies.
#include "engine/physics/Collider.h"

namespace zv {

class SphereCollider : public Collider {
public:
    /// Radius in metres before the object's scale.
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace zv
