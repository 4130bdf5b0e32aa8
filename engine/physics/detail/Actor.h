#pragma once
// One Bullet collision object of the physics scene: a static collider, a trigger, or a rigid body
// with its compound of colliders (and its wheels).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/MeshStore.h"
#include "engine/physics/detail/WheelSolver.h"

namespace zv {
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace zv

namespace zv::detail {

struct Actor {
    enum class Kind { Static, Body, Trigger };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCollisionShape> shape;    // the compound for bodies
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<std::unique_ptr<MeshStore>> meshes;
    /// Compound child index -> collider (one entry for statics and triggers).
    std::vector<Collider*> colliders;
    /// Bodies: the body. Triggers: the body it follows, or nullptr.
    RigidBody* body = nullptr;
    int layer = 0;
    bool kinematic = false;
    uint64_t seenVersion = ~0ull;  // transform version the scene last read or wrote
    btTransform followLocal = btTransform::getIdentity();  // triggers on a body: pose in the body frame

    // ---- bodies only ----
    bool rebuild = false;
    std::vector<uint64_t> memberVersions;   // per compound child
    std::vector<btTransform> memberPoses;   // per compound child, in the body frame
    std::vector<std::unique_ptr<WheelLink>> wheels;
    bool wheelsDirty = false;
    btTransform kinematicFrom = btTransform::getIdentity();
    btTransform kinematicTo = btTransform::getIdentity();
    btVector3 preLinear{0, 0, 0};  // velocities before the current sub-step
    btVector3 preAngular{0, 0, 0};
    // Values last given to Bullet, to notice designer or game changes.
    float appliedMass = -1.0f;
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    bool appliedGravity = true;
    btVector3 appliedAngularFactor{1, 1, 1};

    btRigidBody* rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    /// The collider a contact or ray hit belongs to (child index from Bullet; -1 or a triangle
    /// index for single shapes).
    Collider* colliderAt(int index) const {
        if (colliders.size() == 1) return colliders[0];
        if (index >= 0 && static_cast<size_t>(index) < colliders.size()) return colliders[static_cast<size_t>(index)];
        return colliders.empty() ? nullptr : colliders[0];
    }
};

}  // namespace zv::detail
