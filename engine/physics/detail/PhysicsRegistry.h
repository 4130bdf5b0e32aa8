#pragma once
// Which physics components are enabled in each World, and which physics scene (if any) simulates
// that World: one Members per world, kept as a service of that world. Components report here from
// their enable / disable hooks and destructors; the scene takes every component already enabled
// when it attaches.
#include <vector>

namespace zv {
class World;
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace zv

namespace zv::detail {

class PhysicsScene;

class PhysicsRegistry {
public:
    struct Members {
        std::vector<Collider*> colliders;
        std::vector<RigidBody*> bodies;
        std::vector<WheelCollider*> wheels;
        PhysicsScene* scene = nullptr;

        Members() = default;
        Members(const Members&) = delete;
        Members& operator=(const Members&) = delete;
        /// Goes with its world, after the world's objects: the scene, which may outlive the world,
        /// forgets it.
        ~Members();
    };

    /// Called from the components' hooks. `silently` (destructors, teardown) sends no events.
    static void add(Collider& c);
    static void remove(Collider& c, bool silently);
    static void add(RigidBody& b);
    static void remove(RigidBody& b, bool silently);
    static void add(WheelCollider& w);
    static void remove(WheelCollider& w, bool silently);

    /// Binds a scene to its world; returns the members enabled so far (valid while the world lives).
    static Members& attach(World& world, PhysicsScene& scene);
    /// Unbinds the scene (when it is still the one bound there).
    static void detach(Members& members, PhysicsScene& scene);
    /// The members of `world`, or nullptr when no physics component or scene was ever in it.
    static Members* of(const World& world);
};

}  // namespace zv::detail
