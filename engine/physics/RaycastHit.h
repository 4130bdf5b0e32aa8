#pragma once
// The nearest thing a line or ray query met.
#include <glm/glm.hpp>

namespace zv {

class Collider;
class RigidBody;

struct RaycastHit {
    glm::vec3 point{0.0f};   ///< world position of the hit, metres
    glm::vec3 normal{0.0f};  ///< unit surface normal at the hit, facing the query's start
    float distance = 0.0f;   ///< metres from the start of the query
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  ///< the collider's rigid body, or nullptr for static colliders
};

}  // namespace zv
