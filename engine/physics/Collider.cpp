/*
 * Keeps a collider in the physics registry while it is enabled, and finds the body it moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsRegistry.h"
#include "engine/scene/GameObject.h"

namespace zv {

Collider::~Collider() {
    // The flag prevents a second removal after onDisabled().
    if (registered_) detail::PhysicsRegistry::remove(*this, true);
}

void Collider::onEnabled() {
    registered_ = true;
    detail::PhysicsRegistry::add(*this);
}

void Collider::onDisabled() {
    if (!registered_) return;
    registered_ = false;
    detail::PhysicsRegistry::remove(*this, false);
}

RigidBody* Collider::attachedRigidBody() const {
    if (compoundOf_) return compoundOf_;
    // The search starts at the collider's own object and passes over disabled bodies.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* rb = t->gameObject().getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace zv
