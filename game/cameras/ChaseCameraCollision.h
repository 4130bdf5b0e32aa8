#pragma once
// Keeps the chase camera out of walls, buildings and parked cars. Each frame three lines are cast
// from the look-at point over the car towards where the rig wants the camera (one down the middle,
// one either side, a cheap stand-in for a sphere the size of the lens): a wide obstacle met by two
// or more of them pulls the camera in to the hit less a margin at once, and once the view clears it
// eases back out. Something met by one line only is thin (a lamp post, a sign): it passes through
// the view without moving the camera, unless it stands where the camera would be. The camera is
// also kept a little above the ground under it, so that a low pitch never looks up through the road.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace zv {
class World;
}

namespace zv {
class World;
}

namespace zv::game {

struct ChaseCollisionSettings {
    float probeSpread = 0.3f;      ///< metres from the middle line to each side line
    float margin = 0.35f;          ///< metres kept between the camera and what it met
    float easeOutSeconds = 0.45f;  ///< time constant of the way back out once the view clears
    float groundClearance = 0.4f;  ///< metres the camera stays above the ground under it
    /// The layers whose colliders stop the camera (bit i = layer i): everything but the player's car
    /// (layer 8), which the camera looks at. Triggers never stop it.
    std::uint32_t obstacleLayers = ~(1u << 8);

    /// False with the first bad value named in `why`.
    bool validate(const char** why) const;
};

class ChaseCameraCollision {
public:
    ChaseCollisionSettings settings;

    /// The camera position for this frame of `dt` seconds: `wanted` (where the rig put it) moved
    /// along the line from `pivot` as far as the obstacles of `world`'s physics allow.
    glm::vec3 resolve(const World& world, const glm::vec3& pivot, const glm::vec3& wanted, float dt);

    /// Metres from the pivot the camera is held to, or infinity while nothing holds it in.
    float heldDistance() const { return held_; }
    bool pulledIn() const { return held_ != kFree; }
    /// Forgets any pull (after a view switch or a respawn the camera starts clear).
    void reset() { held_ = kFree; }

private:
    static constexpr float kFree = std::numeric_limits<float>::infinity();
    /// The distance along `dir` the obstacles leave free this frame, at most `wantedDistance`.
    float clearDistance(const World& world, const glm::vec3& pivot, const glm::vec3& dir, float wantedDistance) const;
    glm::vec3 aboveGround(const World& world, const glm::vec3& pivot, glm::vec3 wanted) const;

    float held_ = kFree;
};

}  // namespace zv::game
