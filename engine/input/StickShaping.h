#pragma once
// Shaping of analogue gamepad values before game code sees them: a dead zone that ignores the
// stick's resting wobble, then a response curve (value ^ exponent) that gives finer control near
// centre. The stick's dead zone is radial, so diagonals are not cut off.
#include <glm/vec2.hpp>

namespace zv {

struct StickResponse {
    float deadZone = 0.15f;  ///< fraction of full travel ignored around rest (0..<1)
    float exponent = 1.5f;   ///< 1 linear; above 1 finer near centre
};

/// A stick position (each axis -1..1) after the radial dead zone and curve; length stays <= 1.
glm::vec2 shapeStick(glm::vec2 raw, const StickResponse& response);
/// A trigger or single axis (-1..1) after the same dead zone and curve, sign kept.
float shapeAxis(float raw, const StickResponse& response);

}  // namespace zv
