/*
 * Keeps the lists of enabled colliders, bodies and wheels inside a service of their world and
 * passes each change on to the scene bound there, if there is one. Without a scene the lists just
 * grow and shrink, and a scene that attaches later reads them. Adding creates the service on
 * demand, while removing only looks it up.
 */
#include "engine/physics/detail/PhysicsRegistry.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::detail {

namespace {
PhysicsRegistry::Members& membersOf(World& world) { return world.services().obtain<PhysicsRegistry::Members>(); }

template <class T>
void erase(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// A bound scene keeps a pointer to this object, so it has to hear of the end before the memory
// goes.
PhysicsRegistry::Members::~Members() {
    if (scene) scene->worldGone();
}

PhysicsRegistry::Members* PhysicsRegistry::of(const World& world) { return world.service<Members>(); }

void PhysicsRegistry::add(Collider& c) {
    auto& m = membersOf(c.world());
    // A repeated add is dropped here; passing it on would give the collider a second id and queue
    // it again.
    if (std::find(m.colliders.begin(), m.colliders.end(), &c) != m.colliders.end()) return;
    m.colliders.push_back(&c);
    if (m.scene) m.scene->colliderAdded(c);
}

void PhysicsRegistry::remove(Collider& c, bool silently) {
    Members* found = of(c.world());
    if (!found) return;
    auto& m = *found;
    if (std::find(m.colliders.begin(), m.colliders.end(), &c) == m.colliders.end()) return;
    // The entry leaves the list before the scene is told, so the list no longer holds the collider
    // while the scene tears down its part.
    erase(m.colliders, &c);
    if (m.scene) m.scene->colliderRemoved(c, silently);
}

void PhysicsRegistry::add(RigidBody& b) {
    auto& m = membersOf(b.world());
    if (std::find(m.bodies.begin(), m.bodies.end(), &b) != m.bodies.end()) return;
    m.bodies.push_back(&b);
    if (m.scene) m.scene->bodyAdded(b);
}

void PhysicsRegistry::remove(RigidBody& b, bool silently) {
    Members* found = of(b.world());
    if (!found) return;
    auto& m = *found;
    if (std::find(m.bodies.begin(), m.bodies.end(), &b) == m.bodies.end()) return;
    erase(m.bodies, &b);
    if (m.scene) m.scene->bodyRemoved(b, silently);
}

void PhysicsRegistry::add(WheelCollider& w) {
    auto& m = membersOf(w.world());
    if (std::find(m.wheels.begin(), m.wheels.end(), &w) != m.wheels.end()) return;
    m.wheels.push_back(&w);
    if (m.scene) m.scene->wheelAdded(w);
}

void PhysicsRegistry::remove(WheelCollider& w, bool silently) {
    Members* found = of(w.world());
    if (!found) return;
    auto& m = *found;
    if (std::find(m.wheels.begin(), m.wheels.end(), &w) == m.wheels.end()) return;
    erase(m.wheels, &w);
    if (m.scene) m.scene->wheelRemoved(w, silently);
}

PhysicsRegistry::Members& PhysicsRegistry::attach(World& world, PhysicsScene& scene) {
    auto& m = membersOf(world);
    m.scene = &scene;
    return m;
}

void PhysicsRegistry::detach(Members& members, PhysicsScene& scene) {
    // Another scene may have attached to the same world since; its binding must survive the old
    // scene's detach.
    if (members.scene == &scene) members.scene = nullptr;
}

}  // namespace zv::detail
