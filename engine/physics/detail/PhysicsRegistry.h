#pragma once
// Which physics components are enabled in each World, and which physics scene (if any) simulates
// that World. Components report here from their enable / disable hooks and destructors; the scene
// takes every component already enabled when it attaches.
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
    };

    /// Called from the components' hooks. `silently` (destructors, teardown) sends no events.
    static void add(Collider& c);
    static void remove(Collider& c, bool silently);
    static void add(RigidBody& b);
    static void remove(RigidBody& b, bool silently);
    static void add(WheelCollider& w);
    static void remove(WheelCollider& w, bool silently);

    /// Binds a scene to its world; returns the members enabled so far.
    static Members& attach(World& world, PhysicsScene& scene);
    static void detach(World& world, PhysicsScene& scene);
};

}  // namespace zv::detail
