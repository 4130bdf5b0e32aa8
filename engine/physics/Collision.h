#pragma once
// What a solid collider reports when it begins touching another one (Component::onCollisionBegin).
#include <glm/glm.hpp>
#include <vector>

namespace zv {

class Collider;
class GameObject;
class RigidBody;

/// One point of contact, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one (for a ball landing on the
    /// ground, the ball's contact normal points up).
    glm::vec3 normal{0.0f};
    /// Penetration depth in metres (0 when just touching).
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// Delivered to the components of the collider's object and of its rigid body's object. The
/// pointers are valid during the callback.
struct Collision {
    std::vector<ContactPoint> contacts;
    /// Velocity of the other party relative to this one at the first contact point, in m/s, taken
    /// just before the physics step that resolved the contact (the approach velocity).
    glm::vec3 relativeVelocity{0.0f};
    /// The object of the other collider's rigid body, or the other collider's own object when it has
    /// no rigid body.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
};

}  // namespace zv
