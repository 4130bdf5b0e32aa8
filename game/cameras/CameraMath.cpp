#include "game/cameras/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace zv::game {

float clampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float lerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

float wrapAngle180(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

glm::quat blendRotation(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation: blend towards the one on this side, or the blend goes the
    // long way round.
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    const glm::quat mixed = from * (1.0f - t) + target * t;
    const float length = glm::length(mixed);
    if (length > 1e-6f) return mixed / length;
    const float toLength = glm::length(to);
    return toLength > 1e-6f ? to / toLength : glm::quat(1, 0, 0, 0);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(smoothTime > 0.0f) || !std::isfinite(smoothTime) || !std::isfinite(current) || !std::isfinite(target) ||
        !std::isfinite(velocity) || !std::isfinite(dt)) {
        velocity = 0.0f;
        return current;
    }
    // The exact solution of a critically damped spring, with its exponential replaced by a rational
    // approximation good to well under 1 % for the steps a frame takes.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target in one step.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace zv::game
