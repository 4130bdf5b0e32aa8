#include "engine/input/StickShaping.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace zv {

namespace {
// Magnitude after the dead zone and the curve, for a raw magnitude >= 0.
float shapeMagnitude(float m, const StickResponse& r) {
    float dz = std::clamp(r.deadZone, 0.0f, 0.99f);
    if (m <= dz) return 0.0f;
    float t = std::min((m - dz) / (1.0f - dz), 1.0f);
    return std::pow(t, std::max(r.exponent, 0.01f));
}
}  // namespace

glm::vec2 shapeStick(glm::vec2 raw, const StickResponse& response) {
    float m = glm::length(raw);
    if (!(m > 0.0f)) return {0.0f, 0.0f};
    return raw * (shapeMagnitude(m, response) / m);
}

float shapeAxis(float raw, const StickResponse& response) {
    float m = shapeMagnitude(std::fabs(raw), response);
    return raw < 0.0f ? -m : m;
}

}  // namespace zv
