/*
 * Watches the car once per physics step, first testing whether it is lost and only then, when a
 * sample is due, whether its pose is worth remembering. Because of that order a lost pose is never
 * stored. onStart fills in a first pose before any step needs one, and opens the validated_ gate
 * only for usable settings. putBack uses body_ unchecked, relying on onPhysicsStep having returned
 * early without one.
 */
#include "packages/drive/VehicleRecovery.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace zv {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string shown(const glm::vec3& p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

/// The pose with only its turn about the vertical kept: a car is put back on its wheels.
glm::quat uprightYaw(const glm::quat& q) {
    // The turned forward axis, flattened onto the ground, gives the heading; pitch and roll drop
    // out.
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    f.y = 0.0f;
    // A car pointing straight up or down has no heading left, so it gets the identity rotation,
    // facing +z.
    if (glm::dot(f, f) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Forward along +x gives atan2(1, 0), a yaw of 90 degrees.
    return glm::quat(glm::vec3(0.0f, std::atan2(f.x, f.z), 0.0f));
}

}  // namespace

std::string RecoverySettings::validate() const {
    // The negated comparisons also reject NaN, which would slip through a plain `<= 0` test.
    if (!(mapHalfSize.x > 0.0f) || !(mapHalfSize.y > 0.0f)) return "mapHalfSize must be positive";
    if (!std::isfinite(fallBelow)) return "fallBelow must be a finite height";
    if (!(maxSafeTilt > 0.0f && maxSafeTilt < 90.0f)) return "maxSafeTilt must be between 0 and 90 degrees";
    if (!(safePoseInterval > 0.0f)) return "safePoseInterval must be positive";
    if (!(dropHeight >= 0.0f)) return "dropHeight must not be negative";
    return {};
}

std::optional<std::string> whyVehicleIsLost(const RecoverySettings& s, const glm::vec3& position,
                                            const glm::quat& rotation, const glm::vec3& velocity,
                                            const glm::vec3& angularVelocity) {
    // Must come first: NaN compares false with everything, so the height and edge tests below
    // would pass it as fine.
    if (!finite(position) || !finite(rotation) || !finite(velocity) || !finite(angularVelocity))
        return std::string("its physics state is no longer finite");
    if (position.y < s.fallBelow) return "it fell below the map at " + shown(position);
    // Distance from the centre per axis, with world z in off.y. With the default settings x =
    // -1000.5 is lost, while exactly 1000 is still inside.
    const glm::vec2 off = glm::abs(glm::vec2(position.x, position.z) - s.mapCentre);
    if (off.x > s.mapHalfSize.x || off.y > s.mapHalfSize.y) return "it left the map at " + shown(position);
    return std::nullopt;
}

void VehicleRecovery::onStart() {
    body_ = gameObject().getComponent<RigidBody>();
    // The start pose is the first safe one: a car lost before it ever stood still goes back there.
    safePosition_ = transform().position();
    safeRotation_ = uprightYaw(transform().rotation());
    nextSample_ = world().time().time() + settings.safePoseInterval;
    if (std::string problem = settings.validate(); !problem.empty()) {
        log::errorf("VehicleRecovery on {}: {}; the car is not watched", gameObject().name(), problem);
        return;
    }
    validated_ = true;
}

bool VehicleRecovery::safeNow(const glm::vec3& position, const glm::quat& rotation) const {
    // The y of the turned up axis is the cosine of the lean: 0.9 means about 25.8 degrees, just
    // over the default limit. Rounding can push it past 1, where acos gives NaN and the limit test
    // would not reject it.
    const float tilt = glm::degrees(std::acos(std::clamp((rotation * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f)));
    if (tilt > settings.maxSafeTilt) return false;
    int grounded = 0, wheels = 0;
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>()) {
        ++wheels;
        grounded += w->isGrounded() ? 1 : 0;
    }
    // Every wheel on the ground (a car without wheel colliders counts by its pose alone).
    return wheels == grounded && position.y >= settings.fallBelow;
}

void VehicleRecovery::onPhysicsStep() {
    if (!validated_ || !body_) return;
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    if (auto why = whyVehicleIsLost(settings, position, rotation, body_->velocity, body_->angularVelocity)) {
        putBack(*why);
        return;
    }
    const double now = world().time().time();
    if (now < nextSample_) return;
    // An unsafe pose leaves nextSample_ in the past, so the test repeats every step until the car
    // stands well.
    if (safeNow(position, rotation)) {
        safePosition_ = position;
        safeRotation_ = uprightYaw(rotation);
        nextSample_ = now + settings.safePoseInterval;
    }
}

void VehicleRecovery::putBack(const std::string& why) {
    ++recoveries_;
    // The lift goes into the target only, not into safePosition_, so repeated recoveries do not
    // climb.
    const glm::vec3 to = safePosition_ + glm::vec3(0.0f, settings.dropHeight, 0.0f);
    log::infof("{}: {}; put back on the road at {}", gameObject().name(), why, shown(safePosition_));
    transform().setPosition(to);
    transform().setRotation(safeRotation_);
    // A non-finite velocity left in place would have the car found lost again on the next step.
    body_->setVelocity(glm::vec3(0.0f));
    body_->setAngularVelocity(glm::vec3(0.0f));
    // The next sample waits a full interval: the car must show it stands before its pose counts.
    nextSample_ = world().time().time() + settings.safePoseInterval;
}

}  // namespace zv
