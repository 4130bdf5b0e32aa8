#include "engine/physics/detail/PhysicsRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/GameObject.h"

namespace zv::detail {

namespace {
std::unordered_map<const World*, PhysicsRegistry::Members>& table() {
    static std::unordered_map<const World*, PhysicsRegistry::Members> t;
    return t;
}

template <class T>
void erase(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

void dropIfEmpty(const World* w) {
    auto it = table().find(w);
    if (it == table().end()) return;
    const auto& m = it->second;
    if (!m.scene && m.colliders.empty() && m.bodies.empty() && m.wheels.empty()) table().erase(it);
}
}  // namespace

void PhysicsRegistry::add(Collider& c) {
    auto& m = table()[&c.world()];
    if (std::find(m.colliders.begin(), m.colliders.end(), &c) != m.colliders.end()) return;
    m.colliders.push_back(&c);
    if (m.scene) m.scene->colliderAdded(c);
}

void PhysicsRegistry::remove(Collider& c, bool silently) {
    auto it = table().find(&c.world());
    if (it == table().end()) return;
    auto& m = it->second;
    if (std::find(m.colliders.begin(), m.colliders.end(), &c) == m.colliders.end()) return;
    erase(m.colliders, &c);
    if (m.scene) m.scene->colliderRemoved(c, silently);
    dropIfEmpty(&c.world());
}

void PhysicsRegistry::add(RigidBody& b) {
    auto& m = table()[&b.world()];
    if (std::find(m.bodies.begin(), m.bodies.end(), &b) != m.bodies.end()) return;
    m.bodies.push_back(&b);
    if (m.scene) m.scene->bodyAdded(b);
}

void PhysicsRegistry::remove(RigidBody& b, bool silently) {
    auto it = table().find(&b.world());
    if (it == table().end()) return;
    auto& m = it->second;
    if (std::find(m.bodies.begin(), m.bodies.end(), &b) == m.bodies.end()) return;
    erase(m.bodies, &b);
    if (m.scene) m.scene->bodyRemoved(b, silently);
    dropIfEmpty(&b.world());
}

void PhysicsRegistry::add(WheelCollider& w) {
    auto& m = table()[&w.world()];
    if (std::find(m.wheels.begin(), m.wheels.end(), &w) != m.wheels.end()) return;
    m.wheels.push_back(&w);
    if (m.scene) m.scene->wheelAdded(w);
}

void PhysicsRegistry::remove(WheelCollider& w, bool silently) {
    auto it = table().find(&w.world());
    if (it == table().end()) return;
    auto& m = it->second;
    if (std::find(m.wheels.begin(), m.wheels.end(), &w) == m.wheels.end()) return;
    erase(m.wheels, &w);
    if (m.scene) m.scene->wheelRemoved(w, silently);
    dropIfEmpty(&w.world());
}

PhysicsRegistry::Members& PhysicsRegistry::attach(World& world, PhysicsScene& scene) {
    auto& m = table()[&world];
    m.scene = &scene;
    return m;
}

void PhysicsRegistry::detach(World& world, PhysicsScene& scene) {
    auto it = table().find(&world);
    if (it == table().end() || it->second.scene != &scene) return;
    it->second.scene = nullptr;
    dropIfEmpty(&world);
}

}  // namespace zv::detail
