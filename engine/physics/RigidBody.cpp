/*
 * Gives game code a body to push around without touching Bullet directly. Forces, torques and
 * impulses are only summed into members here, and the scene, a friend class, uses them when it
 * steps. Enabling and disabling enter and remove the body through PhysicsRegistry, with
 * registered_ recording which state holds.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/detail/PhysicsRegistry.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv {

// onDisabled clears registered_, so a body that was disabled first is not removed a second time
// here.
RigidBody::~RigidBody() {
    if (registered_) detail::PhysicsRegistry::remove(*this, true);
}

void RigidBody::onEnabled() {
    registered_ = true;
    detail::PhysicsRegistry::add(*this);
}

void RigidBody::onDisabled() {
    if (!registered_) return;
    registered_ = false;
    detail::PhysicsRegistry::remove(*this, false);
}

glm::vec3 RigidBody::comLocal() const { return automaticCenterOfMass ? autoCom_ : centerOfMass; }

void RigidBody::addForce(const glm::vec3& f, ForceMode mode) {
    // Uses the same 0.001 kg floor as the documented minimum, so a zero mass still yields a small
    // force. At 1200 kg, an Acceleration of 2 m/s^2 adds 2400 N.
    const float m = std::max(mass, 0.001f);
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: force_ += f * m; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: impulse_ += f * m; break;
    }
}

void RigidBody::addTorque(const glm::vec3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        // Kept apart from torque_, since converting it would need the body's inertia, which is not
        // held here.
        case ForceMode::Acceleration: angularAcceleration_ += t; break;
        case ForceMode::Impulse: angularImpulse_ += t; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    }
}

void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    addForce(f, mode);
    // The lever arm runs from the centre of mass, so a force through that centre adds no turn. 10
    // N along +y applied 1 m out along +x gives 10 N m about +z.
    const glm::vec3 torque = glm::cross(p - worldCenterOfMass(), f);
    const float m = std::max(mass, 0.001f);
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        // Here f is an acceleration, so the mass turns its moment into a real torque; this differs
        // from addTorque, whose Acceleration mode ignores mass.
        case ForceMode::Acceleration: torque_ += torque * m; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularImpulse_ += torque * m; break;
    }
}

void RigidBody::setVelocity(const glm::vec3& v) { velocity = v; }
void RigidBody::setAngularVelocity(const glm::vec3& w) { angularVelocity = w; }

glm::vec3 RigidBody::getPointVelocity(const glm::vec3& p) const { return detail::PhysicsScene::pointVelocity(*this, p); }

glm::vec3 RigidBody::worldCenterOfMass() const { return transform().transformPoint(comLocal()); }

bool RigidBody::isSleeping() const { return detail::PhysicsScene::isSleeping(*this); }
void RigidBody::sleep() { detail::PhysicsScene::sleep(*this); }
void RigidBody::wakeUp() { detail::PhysicsScene::wake(*this); }

glm::vec3 RigidBody::interpolatedPosition() const {
    // Without stored step poses, or when the Transform itself drives the body, there is nothing to
    // blend.
    if (!hasPoses_ || isKinematic) return transform().position();
    const float a = world().time().interpolation();
    return glm::mix(prevPosition_, currPosition_, a);
}

glm::quat RigidBody::interpolatedRotation() const {
    if (!hasPoses_ || isKinematic) return transform().rotation();
    const float a = world().time().interpolation();
    return glm::slerp(prevRotation_, currRotation_, a);
}

}  // namespace zv
