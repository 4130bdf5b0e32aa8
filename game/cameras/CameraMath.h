#pragma once
// Angle helpers the camera rigs share. Angles are degrees.
namespace zv::game {

/// Removes one turn below -360 and one above 360, then clamps to [min, max].
float clampAngle(float angle, float min, float max);
/// a + (b - a) * t, with t clamped to 0..1.
float lerpClamped(float a, float b, float t);
/// The same along the shorter arc between two angles.
float lerpAngle(float a, float b, float t);

}  // namespace zv::game
