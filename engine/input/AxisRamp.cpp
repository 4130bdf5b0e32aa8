/*
 * Moves an axis value one time step towards its target at a limited rate, without passing it.
 */
#include "engine/input/AxisRamp.h"

#include <algorithm>

namespace zv {

namespace {
float moveTowards(float from, float to, float maxStep) {
    if (from < to) return std::min(from + maxStep, to);
    return std::max(from - maxStep, to);
}
}  // namespace

float rampAxis(float current, float target, const AxisResponse& response, float dt) {
    if (dt < 0.0f) dt = 0.0f;
    if (target == 0.0f) return moveTowards(current, 0.0f, response.gravity * dt);
    // From 0.5 towards -1 with a step of 0.3, this gives -0.3 instead of 0.2.
    if (response.snap && current * target < 0.0f) current = 0.0f;
    return moveTowards(current, target, response.sensitivity * dt);
}

}  // namespace zv
