#include "packages/drive/ReverseParkPlanner.h"

#include <cmath>

namespace zv {

ReverseParkPlanner::Plan ReverseParkPlanner::plan(const glm::vec3& rearAxle, const glm::vec3& heading,
                                                  const glm::vec3& goal, const glm::vec3& goalForward, float rearOffset,
                                                  float radius) {
    Plan out;
    const glm::vec3 flatP(rearAxle.x, 0.0f, rearAxle.z), flatG(goal.x, 0.0f, goal.z);
    const glm::vec3 d = goalForward;  // out of the bay, into the aisle
    const glm::vec3 end = flatG + d * rearOffset;
    // The aisle direction the car faces, square to the bay's axis.
    glm::vec3 a = heading - d * glm::dot(heading, d);
    const float len = glm::length(a);
    if (len < 0.3f) {
        // Already more or less lined up with the bay: straight back along its axis.
        out.path = {flatP, end};
        return out;
    }
    a /= len;
    const float s = glm::dot(flatP - flatG, a);  // how far past the bay along the aisle
    const float q = glm::dot(flatP - flatG, d);  // how far out from the bay
    if (s < radius) {
        out.forwardFirst = radius - s + 0.3f;
        return out;
    }
    // The arc leaves the aisle line at S (radius past the bay) and meets the bay's axis at T,
    // lined up with it: points C + R (d cos t - a sin t) about the centre C.
    const glm::vec3 centre = flatG + d * (q - radius) + a * radius;
    out.path.push_back(flatP);
    constexpr int kArcPoints = 24;
    for (int i = 0; i <= kArcPoints; ++i) {
        const float t = 1.5707963f * static_cast<float>(i) / kArcPoints;
        out.path.push_back(centre + radius * (d * std::cos(t) - a * std::sin(t)));
    }
    out.path.push_back(end);
    return out;
}

}  // namespace zv
