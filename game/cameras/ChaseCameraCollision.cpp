#include "game/cameras/ChaseCameraCollision.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"

namespace zv::game {

bool ChaseCollisionSettings::validate(const char** why) const {
    const auto bad = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (!(probeSpread >= 0.0f && probeSpread <= 2.0f)) return bad("collisionProbeSpread must be between 0 and 2 metres");
    if (!(margin >= 0.0f && margin <= 2.0f)) return bad("collisionMargin must be between 0 and 2 metres");
    if (!(easeOutSeconds > 0.0f && easeOutSeconds <= 10.0f)) return bad("collisionEaseOutSeconds must be above 0 and at most 10");
    if (!(groundClearance >= 0.0f && groundClearance <= 5.0f)) return bad("collisionGroundClearance must be between 0 and 5 metres");
    if (obstacleLayers == 0) return bad("collisionLayers names no layer");
    return true;
}

glm::vec3 ChaseCameraCollision::aboveGround(const World& world, const glm::vec3& pivot, glm::vec3 wanted) const {
    // Look down at the camera's spot from the pivot's height: whatever is met first is the floor
    // there (the road, a kerb, the roof of a parked car).
    const float top = std::max(pivot.y, wanted.y);
    const float floorSearch = settings.groundClearance + 0.05f;
    RaycastHit hit;
    const glm::vec3 from{wanted.x, top, wanted.z};
    const glm::vec3 to{wanted.x, wanted.y - floorSearch, wanted.z};
    if (Physics::lineCast(world, from, to, hit, settings.obstacleLayers) && hit.normal.y > 0.5f)
        wanted.y = std::max(wanted.y, hit.point.y + settings.groundClearance);
    return wanted;
}

float ChaseCameraCollision::clearDistance(const World& world, const glm::vec3& pivot, const glm::vec3& dir,
                                          float wantedDistance) const {
    const ChaseCollisionSettings& s = settings;
    glm::vec3 side = glm::cross(dir, glm::vec3(0, 1, 0));
    side = glm::length(side) > 1e-3f ? glm::normalize(side) : glm::vec3(1, 0, 0);
    // The lines reach a margin past the camera, so that a wall just behind it counts too.
    const float reach = wantedDistance + s.margin;
    const glm::vec3 offsets[3] = {glm::vec3(0.0f), side * s.probeSpread, -side * s.probeSpread};
    float nearest = reach;
    float middle = reach;
    int hits = 0;
    for (int i = 0; i < 3; ++i) {
        RaycastHit hit;
        const glm::vec3 from = pivot + offsets[i];
        if (!Physics::lineCast(world, from, from + dir * reach, hit, s.obstacleLayers)) continue;
        ++hits;
        nearest = std::min(nearest, hit.distance);
        if (i == 0) middle = hit.distance;
    }
    if (hits >= 2) return std::clamp(nearest - s.margin, 0.0f, wantedDistance);
    // One line only: a thin thing in the view is let pass; one where the camera would stand is not.
    if (hits == 1 && middle < reach && middle > wantedDistance - s.margin - s.probeSpread)
        return std::clamp(middle - s.margin, 0.0f, wantedDistance);
    return wantedDistance;
}

glm::vec3 ChaseCameraCollision::resolve(const World& world, const glm::vec3& pivot, const glm::vec3& wantedIn, float dt) {
    const glm::vec3 wanted = aboveGround(world, pivot, wantedIn);
    const glm::vec3 offset = wanted - pivot;
    const float wantedDistance = glm::length(offset);
    if (!(wantedDistance > 1e-4f) || !std::isfinite(wantedDistance)) return wanted;
    const glm::vec3 dir = offset / wantedDistance;
    const float clear = clearDistance(world, pivot, dir, wantedDistance);
    if (clear < std::min(held_, wantedDistance) - 1e-4f) {
        held_ = clear;  // in at once: the camera is never seen inside a wall
    } else if (held_ != kFree) {
        held_ += (clear - held_) * (1.0f - std::exp(-std::max(0.0f, dt) / settings.easeOutSeconds));
        // Out again and nothing in the way: the rig has the distance back.
        if (clear >= wantedDistance - 1e-3f && held_ >= wantedDistance - 0.01f) held_ = kFree;
    }
    return pivot + dir * std::min(held_, wantedDistance);
}

}  // namespace zv::game
