#pragma once
// A capsule collider: a cylinder with hemispherical caps along one of the object's axes.
#include "engine/physics/Collider.h"

namespace zv {

class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };
    /// Cap radius in metres before the object's scale.
    float radius = 0.5f;
    /// Total length along the axis, caps included, metres (never less than two radii).
    float height = 2.0f;
    /// The object axis the capsule runs along.
    Direction direction = Y;

    ColliderShape shape() const override;
};

}  // namespace zv
