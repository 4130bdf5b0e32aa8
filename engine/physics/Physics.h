#pragma once
// The physics module's public API: the components (rigid bodies, colliders, wheels), the system
// and the world queries. Units: metres, kilograms, seconds, newtons; angles in degrees unless a
// name says radians.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace zv {

class World;

/// Queries and settings of a world's physics (its physics system's scene). Every query returns
/// false when the world has no physics system.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    /// The nearest collider on the segment from `from` to `to` whose object's layer is in
    /// `layerMask` (bit i = layer i). Triggers are skipped unless `hitTriggers`.
    static bool lineCast(const World& world, const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                         uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    /// The same along a direction (need not be unit length) for up to `maxDistance` metres.
    static bool raycast(const World& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    /// Whether objects on layers a and b (0..31) collide and overlap triggers; all do at start.
    /// Applies to every physics world.
    static void setLayerCollision(int a, int b, bool collide);
    static bool getLayerCollision(int a, int b);
    /// Makes every layer collide with every other again.
    static void resetLayerCollisions();

    /// World gravity, m/s^2 (default 0, -9.81, 0).
    static void setGravity(const World& world, const glm::vec3& g);
    static glm::vec3 gravity(const World& world);
};

}  // namespace zv
