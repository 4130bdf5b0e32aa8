#pragma once
// The six planes of a view-projection, for culling boxes and spheres against what a camera sees.
#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace zv {

struct Frustum {
    glm::vec4 planes[6];  ///< normal pointing inside, w = distance; normals of unit length

    explicit Frustum(const glm::mat4& viewProjection) {
        glm::mat4 t = glm::transpose(viewProjection);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool visible(const Bounds& b) const {
        for (const auto& p : planes) {
            glm::vec3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
        }
        return true;
    }
    bool visible(const glm::vec3& center, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w + radius < 0.0f) return false;
        return true;
    }
};

}  // namespace zv
