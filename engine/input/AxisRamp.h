#pragma once
// How a key-driven axis moves towards where the keys point: it ramps towards the target at
// `sensitivity` units per second, falls back to centre at `gravity` units per second (faster, so
// a released steering key straightens the wheels quickly) and, with `snap`, jumps to centre first
// when the keys reverse direction.
namespace zv {

struct AxisResponse {
    float sensitivity = 3.0f;  ///< units per second towards a pressed direction
    float gravity = 6.0f;      ///< units per second back to centre when no key is held
    bool snap = true;          ///< reversing starts from centre instead of ramping through it
};

/// The axis value after `dt` seconds, from `current` towards `target` (-1, 0 or +1).
float rampAxis(float current, float target, const AxisResponse& response, float dt);

}  // namespace zv
