#pragma once
// The base of every collider. A solid collider belongs to the nearest enabled RigidBody among its
// object and the object's ancestors (several colliders under one body make one compound body);
// without one it is static. A trigger never blocks anything: it reports colliders that enter and
// leave it (Component::onTriggerEnter / onTriggerExit) and follows its rigid body if it has one.
//
// Changes: moving a collider (its Transform) takes effect at the next physics step. Changing a
// static collider's geometry, trigger flag or layer is noticed within 8 physics steps (a level's
// thousands of static colliders are looked at a slice at a time); on a rigid body at the next step.
//
// Trigger semantics, for the game's scripts:
//  - Each collider pair gives its own enter and exit: a body with two colliders passing through a
//    trigger gives two enters and two exits.
//  - The events go to the active components of the trigger's object and of the trigger's rigid
//    body's object (argument: the other collider), and to those of the other collider's object and
//    of its rigid body's object (argument: the trigger).
//  - At least one side of a pair must have a rigid body (static against static reports nothing).
//  - When a collider inside a trigger is disabled, its object deactivated or destroyed (or the
//    trigger itself goes), the pair ends at once with an exit, delivered during that call while
//    the leaving collider still exists. Like every physics callback it reaches only components
//    that are still active and enabled: the other side's, and the leaving side's only when just
//    the collider was disabled (a deactivated or destroyed object hears nothing).
//  - A scene change ends every pair without callbacks.
#include <cstdint>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace zv {

class RigidBody;
namespace detail {
class PhysicsScene;
class ContactTracker;
struct Actor;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    /// Offset of the shape from the object's origin, metres in the object's local space.
    glm::vec3 center{0.0f};
    /// A trigger reports overlaps instead of colliding.
    bool isTrigger = false;
    PhysicsMaterial material;

    /// The rigid body this collider moves with, or nullptr when it is static.
    RigidBody* attachedRigidBody() const;
    /// The geometry the physics world builds (called by the physics world when it syncs).
    virtual ColliderShape shape() const = 0;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class detail::PhysicsScene;
    friend class detail::ContactTracker;
    bool registered_ = false;
    uint32_t physicsId_ = 0;              // stable id for pair bookkeeping (0 = not registered)
    detail::Actor* ownActor_ = nullptr;   // static or trigger object of its own
    RigidBody* compoundOf_ = nullptr;     // the body whose compound holds it
    ColliderShape builtShape_;            // what the world built last
    glm::vec3 builtScale_{1.0f};
    bool builtTrigger_ = false;
};

}  // namespace zv
