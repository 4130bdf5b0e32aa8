#pragma once
// The driving camera's top-down view for parking: straight over the car at `height`, screen up
// being the car's nose. A roof, a bridge or a gate over the car would hide it, or take the camera
// inside it: lines cast up from over the car's roof (ChaseCameraCollision's, straight up) bring the
// camera down under whatever they meet at once, less the margin, and ease it back up once the car
// has left it.
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/cameras/ChaseCameraCollision.h"

namespace zv {
class Transform;
class World;
}  // namespace zv

namespace zv::game {

struct TopDownSettings {
    float height = 18.0f;    ///< metres over the car
    float castFrom = 2.0f;   ///< metres over the car where the lines up start: above its roof

    /// False with the first bad value named in `why`.
    bool validate(const char** why) const;
};

class TopDownCamera {
public:
    TopDownSettings settings;
    /// The margin, time constant, spread and layers of the lines; their ground clearance is unused.
    ChaseCollisionSettings& collisionSettings() { return collision_.settings; }

    /// The camera's pose this frame of `dt` seconds over `car`.
    void place(const World& world, const Transform& car, float dt, glm::vec3& position, glm::quat& rotation);
    /// Metres over the car the camera is held to, or infinity while nothing is over it.
    float heldHeight() const { return collision_.pulledIn() ? settings.castFrom + collision_.heldDistance() : kFree; }
    /// Forgets any roof (after a view switch or a respawn the camera starts clear).
    void reset() { collision_.reset(); }

private:
    static constexpr float kFree = std::numeric_limits<float>::infinity();
    ChaseCameraCollision collision_;
};

}  // namespace zv::game
