#include "packages/drive/SteeringResponse.h"

#include <algorithm>
#include <cmath>

#include "packages/drive/DrivePreset.h"

namespace zv {

float SteeringResponse::update(float wish, const DrivePreset& preset, float dt) {
    wish = std::clamp(wish, -1.0f, 1.0f);
    // Towards centre (or through it) at the return rate, away from it at the steering rate.
    const bool returning = std::fabs(wish) < std::fabs(value_) || wish * value_ < 0.0f;
    const float rate = returning ? preset.steerReturnRate : preset.steerRate;
    const float step = rate * dt;
    if (wish > value_) value_ = std::min(wish, value_ + step);
    else value_ = std::max(wish, value_ - step);
    return value_;
}

float SteeringResponse::lockAt(const DrivePreset& preset, float speedKmh) {
    const float t = std::clamp(std::fabs(speedKmh) / std::max(1.0f, preset.steerLimitSpeed), 0.0f, 1.0f);
    // Eased: the lock stays wide at parking speed and narrows most in the middle speeds.
    const float eased = t * t * (3.0f - 2.0f * t);
    return preset.maxSteerAngle + (preset.highSpeedSteerAngle - preset.maxSteerAngle) * eased;
}

void SteeringResponse::ackermann(float centreDegrees, float wheelbase, float track, float& left, float& right) {
    if (std::fabs(centreDegrees) < 0.01f || wheelbase <= 0.0f || track <= 0.0f) {
        left = right = centreDegrees;
        return;
    }
    const float rad = std::fabs(centreDegrees) * 3.14159265f / 180.0f;
    const float radius = wheelbase / std::tan(rad);  // turning radius of the centre line
    const float inner = std::atan(wheelbase / std::max(0.1f, radius - track * 0.5f)) * 180.0f / 3.14159265f;
    const float outer = std::atan(wheelbase / (radius + track * 0.5f)) * 180.0f / 3.14159265f;
    if (centreDegrees > 0.0f) {  // turning right: the right wheel is inside
        right = inner;
        left = outer;
    } else {
        left = -inner;
        right = -outer;
    }
}

}  // namespace zv
