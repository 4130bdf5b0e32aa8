#pragma once
// Angle helpers the camera rigs share. Angles are degrees.
#include <glm/gtc/quaternion.hpp>

namespace zv::game {

/// Removes one turn below -360 and one above 360, then clamps to [min, max].
float clampAngle(float angle, float min, float max);
/// a + (b - a) * t, with t clamped to 0..1.
float lerpClamped(float a, float b, float t);
/// The same along the shorter arc between two angles.
float lerpAngle(float a, float b, float t);

/// Critically damped approach of `current` to `target` over about `smoothTime` seconds, stepped by
/// `dt`; `velocity` is the caller's state between calls. No speed limit. A `smoothTime` of 0 or
/// less, or a non-finite input, leaves `current` and zeroes `velocity` (the caller logs it).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

/// The same angle in -180..180.
float wrapAngle180(float angle);
/// Normalised linear blend of two rotations along the shorter arc, t clamped to 0..1. A blend that
/// comes out of zero length (two zero quaternions) gives `to`, or no turn when that is zero too.
glm::quat blendRotation(const glm::quat& from, const glm::quat& to, float t);

}  // namespace zv::game
