/*
 * Turns two pedals into a signed throttle and a brake, remembering the direction between calls.
 */
#include "packages/drive/PedalMapper.h"

#include <algorithm>

namespace zv {

DriveCommand PedalMapper::map(float accelerate, float brake, float forwardSpeed, float steer, bool handbrake) {
    accelerate = std::clamp(accelerate, 0.0f, 1.0f);
    brake = std::clamp(brake, 0.0f, 1.0f);
    constexpr float kPressed = 0.1f;
    // Changing direction takes one pedal alone, with the car nearly stopped or already rolling
    // that way. In reverse the pedals swap roles: brake 0.6 becomes throttle -0.6.
    if (direction_ > 0 && brake > kPressed && accelerate < kPressed && forwardSpeed < kStandstill) direction_ = -1;
    else if (direction_ < 0 && accelerate > kPressed && brake < kPressed && forwardSpeed > -kStandstill) direction_ = 1;

    DriveCommand c;
    c.steer = std::clamp(steer, -1.0f, 1.0f);
    c.handbrake = handbrake;
    if (direction_ > 0) {
        c.throttle = accelerate;
        c.brake = brake;
    } else {
        c.throttle = -brake;
        c.brake = accelerate;
    }
    return c;
}

}  // namespace zv
