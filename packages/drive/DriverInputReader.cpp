/*
 * Merges keyboard, gamepad and on-screen controls into one DriverPedals. Pedals from the screen
 * override the axis with full travel, while for steering the stronger wish wins between the axis
 * and the one scheme in use.
 */
#include "packages/drive/DriverInputReader.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/VehicleSettings.h"

namespace zv {

namespace {
// The larger of two steer wishes by size (the device pushed hardest wins).
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

float DriverInputReader::tiltSteer(float tiltX, const VehicleSettings& s) {
    // The sideways share of gravity is the sine of the roll, so a reading of 0.5 means 30 degrees.
    const float roll = std::asin(std::clamp(tiltX, -1.0f, 1.0f)) * 180.0f / 3.14159265f - s.tiltNeutralDegrees;
    const float dead = std::max(0.0f, s.tiltDeadZoneDegrees);
    // Keeps the divisor below at least 0.5 degrees, whatever the settings say.
    const float full = std::max(dead + 0.5f, s.tiltFullLockDegrees);
    const float mag = std::fabs(roll);
    if (mag <= dead) return 0.0f;
    const float share = std::clamp((mag - dead) / (full - dead), 0.0f, 1.0f);
    const float minimum = std::clamp(s.tiltMinimumSteer, 0.0f, 1.0f);
    // With neutral 0, dead zone 5, full lock 55 and minimum 0.2, a roll of 30 gives share 0.5 and
    // steer 0.6.
    const float steer = minimum + (1.0f - minimum) * share;
    return roll > 0.0f ? steer : -steer;
}

DriverPedals DriverInputReader::read(const Input& input, const OnScreenDriveInput& screen, const VehicleSettings& s) {
    DriverPedals p;
    const float vertical = input.getAxis("Vertical");
    p.accelerate = std::max(0.0f, vertical);
    p.brake = std::max(0.0f, -vertical);
    p.steer = input.getAxis("Horizontal");
    p.handbrake = input.getButton("Jump");

    // The on-screen pedals and handbrake are on in every scheme.
    if (screen.accelerate()) p.accelerate = 1.0f;
    if (screen.brake()) p.brake = 1.0f;
    p.handbrake = p.handbrake || screen.handbrake();
    // Comes after the on-screen brake so that holding it stops the automatic throttle.
    if (s.autoAccelerate && p.brake < 0.1f) p.accelerate = 1.0f;

    if (s.tiltControl) {
        p.steer = stronger(p.steer, tiltSteer(input.tilt().x, s));
    } else if (s.steeringWheelControl) {
        p.steer = stronger(p.steer, screen.wheelSteer);
    } else {
        const float buttons = (screen.right() ? 1.0f : 0.0f) - (screen.left() ? 1.0f : 0.0f);
        p.steer = stronger(p.steer, buttons);
    }
    p.steer = std::clamp(p.steer, -1.0f, 1.0f);
    return p;
}

}  // namespace zv
