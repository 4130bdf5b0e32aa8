#pragma once
// A box collider, centred on `center`, aligned with its object's axes.
#include "engine/physics/Collider.h"

namespace zv {

class BoxCollider : public Collider {
public:
    /// Edge lengths in metres before the object's scale.
    glm::vec3 size{1.0f};

    ColliderShape shape() const override;
};

}  // namespace zv
