#pragma once
// Plans the rear axle's path for backing into a space, the way a driver does it, as legs driven one
// after the other with a stop and a change of gear between them. Two kinds of space:
//  - a bay square to the aisle: from the aisle, straight back to where a full-lock arc begins,
//    round the arc so the car comes out of it lined up with the bay's axis at its mouth, then
//    straight back to the parked spot (one leg, in reverse);
//  - a space along the kerb (the car already lies along the space's axis, beside it): past the
//    space, back on an S of two opposite arcs into it, a little deeper than the spot, then forward
//    to the spot, straightening up (two legs: reverse, then forward).
// Positions on the ground (y ignored), metres.
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class ReverseParkPlanner {
public:
    /// How far past the spot the reverse S goes before the car pulls forward onto it, metres.
    static constexpr float kParallelOvershoot = 0.6f;

    struct Leg {
        /// +1 forward, -1 reverse.
        int direction = -1;
        /// The rear axle's path along this leg, start to end.
        std::vector<glm::vec3> path;
    };
    struct Plan {
        /// Metres to drive forward along the car's heading first (0 when it can back in at once).
        float forwardFirst = 0.0f;
        /// The legs, in driving order (empty when forwardFirst > 0).
        std::vector<Leg> legs;
        /// True for a space along the kerb (the S and the pull forward).
        bool parallel = false;
    };

    /// `rearAxle` the rear axle now and `heading` the car's nose (unit, flat); `goal` where the car's
    /// origin stops, `goalForward` the space's axis (unit, flat): for a bay the way the parked car's
    /// nose points, for a space along the kerb either way (the car ends facing the way it came);
    /// `rearOffset` the rear axle's place along the nose from the origin (negative: behind it);
    /// `radius` the rear axle's turning radius to plan with.
    static Plan plan(const glm::vec3& rearAxle, const glm::vec3& heading, const glm::vec3& goal,
                     const glm::vec3& goalForward, float rearOffset, float radius);

private:
    static Plan parallel(const glm::vec3& rearAxle, const glm::vec3& goal, const glm::vec3& facing, float rearOffset,
                         float radius);
};

}  // namespace zv
