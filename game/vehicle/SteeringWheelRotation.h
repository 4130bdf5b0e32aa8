#pragma once
// `SteeringWheelRotation`, on the player vehicle: turns the steering wheel about its column (its
// own y axis) after the vehicle controller's steer input. Full input turns it less the faster the
// car goes, it eases towards its target instead of jumping, and a small random offset that grows
// with speed is drawn anew every 0.2 to 1 s so the wheel never looks frozen while driving. The
// angle is published in `steerWheelAngle` for the driver's hands.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/PositiveFloat.h"

namespace zv {
class RigidBody;
}

namespace zv::game {

class SteeringWheelRotation : public Component {
public:
    /// m/s at which the steer angle reaches highSpeedSteerAngle; above 0 (the scene check refuses others).
    PositiveFloat lowestSpeedAtSteer{45.0f};
    float steerWheelRotateFactor = 1.0f;  ///< blend weight per second
    float lowSpeedSteerAngle = 32.0f;
    float highSpeedSteerAngle = 1.0f;
    /// Degrees, positive clockwise as the driver sees it.
    float steerWheelAngle = 0.0f;
    Ref<GameObject> steerWheel;
    bool controlled = true;
    /// The vehicle's body, for the speed; when unset, the body on this object or its nearest ancestor.
    Ref<RigidBody> RB;

    void SteerWheelControl();

    void onStart() override;
    void onUpdate() override;

private:
    float angleChangeTimer = 0.0f;
    float steerwheelOffset = 0.0f;
    float currentSteerAngle = 0.0f;
    float speed = 0.0f;
    float timer = 0.0f;
    float oldAngle = 0.0f;
    float newAngle = 0.0f;
    glm::quat rot{1, 0, 0, 0};
    bool warnedNoPlayer_ = false, warnedBadAngle_ = false;
};

}  // namespace zv::game
