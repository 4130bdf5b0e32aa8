#pragma once
// Degrees per radian, as the drive package has always used it (a float constant, so every figure
// the drive tests measure stays the same).

namespace zv {

inline constexpr float kRadToDeg = 57.2957795f;

}  // namespace zv
