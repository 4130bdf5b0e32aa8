#pragma once
// Turns the dashboard's speedometer needle (this object) about its own z axis, the dial's axis,
// with the car's speed: `zeroAngle` at standstill, `zeroAngle` + `sweep` at `fullScale` km/h and
// beyond. Positive angles turn it clockwise as the driver sees the dial.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace zv {
class RigidBody;
}

namespace zv::game {

class SpeedometerNeedle : public Component {
public:
    /// The car's body; when unset, the body on this object or its nearest ancestor.
    Ref<RigidBody> body;
    float fullScale = 200.0f;  ///< km/h at the end of the dial
    float zeroAngle = -120.0f; ///< degrees from straight up at 0 km/h
    float sweep = 240.0f;      ///< degrees from 0 km/h to full scale

    /// The needle's angle for a speed in km/h.
    float angleFor(float kmh) const;
    float angle() const { return angle_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    glm::quat rest_{1, 0, 0, 0};
    float angle_ = 0.0f;
};

}  // namespace zv::game
