// The chain's geometry on plain vectors, apart from the solve on Transforms (TwoBoneIk.cpp): programs
// without a scene, such as the model generator, link this file alone.
#include "engine/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace zv {

glm::quat rotationBetween(const glm::vec3& fromIn, const glm::vec3& toIn) {
    float lf = glm::length(fromIn), lt = glm::length(toIn);
    if (lf < 1e-8f || lt < 1e-8f) return glm::quat(1, 0, 0, 0);
    glm::vec3 from = fromIn / lf, to = toIn / lt;
    float d = glm::dot(from, to);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite: turn half way round any axis at right angles to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 c = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::vec3 solveMiddleJoint(const glm::vec3& root, float upper, float lower, const glm::vec3& target,
                           const glm::vec3& hint, const glm::vec3& fallbackBend) {
    glm::vec3 toTarget = target - root;
    float dist = glm::length(toTarget);
    glm::vec3 u = dist > 1e-6f ? toTarget / dist : glm::vec3(0, -1, 0);
    // Keep the triangle valid: a target too far straightens the chain, one too close folds it.
    float reach = std::clamp(dist, std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
    float cosA = std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    // The bend direction: towards the hint, at right angles to the root-target line.
    glm::vec3 h = hint - root;
    glm::vec3 v = h - glm::dot(h, u) * u;
    if (glm::length(v) < 1e-5f) {
        v = fallbackBend - glm::dot(fallbackBend, u) * u;
        if (glm::length(v) < 1e-5f) v = glm::cross(u, glm::vec3(0, 0, 1));
    }
    v = glm::normalize(v);
    return root + u * (upper * cosA) + v * (upper * sinA);
}

}  // namespace zv
