/*
 * Holds a wheel's settings and answers questions about its last simulated step. The solver and
 * scene, both friends, have access to state_, which the pose, hit and rpm queries read; disabling
 * the wheel resets it.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LoadError.h"

namespace zv {

WheelCollider::~WheelCollider() {
    if (registered_) detail::PhysicsRegistry::remove(*this, true);
}

void WheelCollider::onEnabled() {
    registered_ = true;
    detail::PhysicsRegistry::add(*this);
}

void WheelCollider::onDisabled() {
    if (!registered_) return;
    registered_ = false;
    detail::PhysicsRegistry::remove(*this, false);
    // Otherwise a disabled wheel would go on reporting its last ground contact and spin.
    state_ = WheelState{};
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // An airborne wheel hangs at full travel; a negative distance counts as zero.
    const float travel = state_.grounded ? state_.travel : std::max(suspensionDistance, 0.0f);
    position = t.position() - t.up() * travel;
    const glm::quat steer = glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
    const glm::quat spin = glm::angleAxis(state_.angle, glm::vec3(1, 0, 0));
    // The rightmost turn applies first: spin about the axle, then steer, then the object's
    // rotation.
    rotation = t.rotation() * steer * spin;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!state_.grounded) return false;
    hit = state_.hit;
    return true;
}

float WheelCollider::rpm() const { return state_.spin * 60.0f / 6.28318530718f; }

void WheelCollider::checkMinGroundMass(WheelCollider& wheel, const std::string& pointer) {
    const float m = wheel.minGroundMass;
    // NaN fails every comparison, so the negated test catches it; isfinite catches infinity.
    if (!(m >= 0.0f) || !std::isfinite(m))
        throw LoadError(pointer, "a mass in kg, 0 or more", fmt::format("the number {}", m));
}

RigidBody* WheelCollider::attachedRigidBody() const { return gameObject().getComponentInParent<RigidBody>(); }

}  // namespace zv
