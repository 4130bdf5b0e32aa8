#include "packages/drive/ReverseParkPlanner.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
constexpr int kArcPoints = 24;
// Lined up: the car's heading within about 17 degrees of the space's axis.
constexpr float kLinedUp = 0.3f;
// Beside the spot by less than this (metres) is straight behind it.
constexpr float kStraightBehind = 0.3f;
// The steepest the S turns the car across the lane before it straightens up, radians.
constexpr float kMaxSwing = 1.0471976f;  // 60 degrees

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

ReverseParkPlanner::Plan ReverseParkPlanner::plan(const glm::vec3& rearAxle, const glm::vec3& heading,
                                                  const glm::vec3& goal, const glm::vec3& goalForward, float rearOffset,
                                                  float radius) {
    Plan out;
    const glm::vec3 flatP = flat(rearAxle), flatG = flat(goal);
    const glm::vec3 d = goalForward;  // out of the bay, into the aisle
    // The aisle direction the car faces, square to the bay's axis.
    glm::vec3 a = heading - d * glm::dot(heading, d);
    const float len = glm::length(a);
    if (len < kLinedUp) {
        // Lined up with the space's axis: along the kerb, or straight behind it.
        const glm::vec3 facing = glm::dot(heading, d) >= 0.0f ? d : -d;
        const glm::vec3 end = flatG + facing * rearOffset;
        const glm::vec3 side = flatP - end - facing * glm::dot(flatP - end, facing);
        if (glm::length(side) >= kStraightBehind) return parallel(rearAxle, goal, facing, rearOffset, radius);
        out.legs.push_back({-1, {flatP, end}});
        return out;
    }
    const glm::vec3 end = flatG + d * rearOffset;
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
    Leg leg;
    leg.path.push_back(flatP);
    for (int i = 0; i <= kArcPoints; ++i) {
        const float t = 1.5707963f * static_cast<float>(i) / kArcPoints;
        leg.path.push_back(centre + radius * (d * std::cos(t) - a * std::sin(t)));
    }
    leg.path.push_back(end);
    out.legs.push_back(std::move(leg));
    return out;
}

ReverseParkPlanner::Plan ReverseParkPlanner::parallel(const glm::vec3& rearAxle, const glm::vec3& goal,
                                                      const glm::vec3& f, float rearOffset, float radius) {
    Plan out;
    out.parallel = true;
    const glm::vec3 flatP = flat(rearAxle);
    const glm::vec3 spot = flat(goal) + f * rearOffset;   // the rear axle parked
    const glm::vec3 deep = spot - f * kParallelOvershoot;  // where the S ends
    glm::vec3 n = flatP - deep - f * glm::dot(flatP - deep, f);
    const float y = glm::length(n);  // how far out from the kerb line
    n /= y;
    // The S: an arc of angle th turning the tail towards the kerb, a straight of m across, and the
    // opposite arc straightening up: y = 2R(1 - cos th) + m sin th, x = 2R sin th + m cos th.
    const float R = radius;
    float th, m = 0.0f;
    if (y <= 2.0f * R * (1.0f - std::cos(kMaxSwing))) {
        th = std::acos(std::clamp(1.0f - y / (2.0f * R), -1.0f, 1.0f));
    } else {
        th = kMaxSwing;
        m = (y - 2.0f * R * (1.0f - std::cos(th))) / std::sin(th);
    }
    const float x = 2.0f * R * std::sin(th) + m * std::cos(th);
    const float along = glm::dot(flatP - deep, f);  // how far ahead of the end of the S
    if (along < x) {
        out.forwardFirst = x - along + 0.3f;
        return out;
    }
    const glm::vec3 start = deep + f * x + n * y;
    Leg back;
    back.path.push_back(flatP);
    // First arc about a centre on the kerb side of the start.
    const glm::vec3 c1 = start - n * R;
    for (int i = 0; i <= kArcPoints; ++i) {
        const float t = th * static_cast<float>(i) / kArcPoints;
        back.path.push_back(c1 + R * (n * std::cos(t) - f * std::sin(t)));
    }
    // The second arc, written from its end at `deep` outwards and walked back.
    const glm::vec3 c2 = deep + n * R;
    for (int i = kArcPoints; i >= 0; --i) {
        const float t = th * static_cast<float>(i) / kArcPoints;
        back.path.push_back(c2 + R * (-n * std::cos(t) + f * std::sin(t)));
    }
    out.legs.push_back(std::move(back));
    out.legs.push_back({1, {deep, spot}});
    return out;
}

}  // namespace zv
