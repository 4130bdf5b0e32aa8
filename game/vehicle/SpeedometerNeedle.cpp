#include "game/vehicle/SpeedometerNeedle.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace zv::game {

float SpeedometerNeedle::angleFor(float kmh) const {
    const float share = fullScale > 0.0f && std::isfinite(kmh) ? std::clamp(kmh / fullScale, 0.0f, 1.0f) : 0.0f;
    return zeroAngle + sweep * share;
}

void SpeedometerNeedle::onStart() {
    rest_ = transform().localRotation();
    if (!body) body = gameObject().getComponentInParent<RigidBody>();
}

void SpeedometerNeedle::onLateUpdate() {
    const float kmh = body ? glm::length(body->velocity) * 3.6f : 0.0f;
    angle_ = angleFor(kmh);
    // The dial faces the driver (-z): a turn about -z looks clockwise from the seat.
    transform().setLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), glm::vec3(0, 0, -1)));
}

}  // namespace zv::game
