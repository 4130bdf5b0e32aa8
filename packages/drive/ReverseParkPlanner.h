#pragma once
// Plans the rear axle's path for backing into a bay, the way a driver does it: from the aisle,
// straight back to where a full-lock arc begins, round the arc so the car comes out of it lined up
// with the bay's axis at its mouth, then straight back to the parked spot. Positions on the ground
// (y ignored), metres.
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class ReverseParkPlanner {
public:
    struct Plan {
        /// Metres to drive forward along the car's heading first (0 when it can back in at once).
        float forwardFirst = 0.0f;
        /// The rear axle's path, start to end (empty when forwardFirst > 0).
        std::vector<glm::vec3> path;
    };

    /// `rearAxle` the rear axle now and `heading` the car's nose (unit, flat); `goal` where the car's
    /// origin stops, `goalForward` the way its nose points when parked (unit, flat); `rearOffset`
    /// the rear axle's place along the nose from the origin (negative: behind it); `radius` the
    /// rear axle's turning radius to plan with.
    static Plan plan(const glm::vec3& rearAxle, const glm::vec3& heading, const glm::vec3& goal,
                     const glm::vec3& goalForward, float rearOffset, float radius);
};

}  // namespace zv
