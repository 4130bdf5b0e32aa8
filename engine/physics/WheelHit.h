#pragma once
// Where a wheel touches the ground and how its tyre is doing.
#include <glm/glm.hpp>

namespace zv {

class Collider;

struct WheelHit {
    glm::vec3 point{0.0f};          ///< contact point on the ground, world space
    glm::vec3 normal{0.0f};         ///< ground normal at the contact
    glm::vec3 forwardDir{0.0f};     ///< rolling direction along the ground (steer included)
    glm::vec3 sidewaysDir{0.0f};    ///< the wheel's right along the ground
    float force = 0.0f;             ///< suspension (normal) force, N
    /// Longitudinal slip ratio (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s):
    /// positive when the wheel spins faster than the ground (traction), -1 for a locked wheel.
    float forwardSlip = 0.0f;
    /// Lateral sliding speed of the contact patch, m/s, positive to the wheel's right. Below about
    /// 1 the tyre grips; 5.5 and more is a clear skid.
    float sidewaysSlip = 0.0f;
    /// Slip angle, degrees (the sideways friction curve's unit).
    float slipAngle = 0.0f;
    /// Share of the available grip in use, 0..1 (1 = the tyre is at its limit).
    float saturation = 0.0f;
    Collider* collider = nullptr;   ///< what the wheel stands on
};

}  // namespace zv
