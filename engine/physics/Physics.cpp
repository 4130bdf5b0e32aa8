/*
 * Forwards calls to the physics internals. Those that take a world look up its PhysicsScene and
 * cope with having none; layer collisions go to LayerMatrix without a world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace zv {

bool Physics::lineCast(const World& world, const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                       uint32_t layerMask, bool hitTriggers) {
    detail::PhysicsScene* s = detail::PhysicsScene::of(world);
    return s && s->lineCast(from, to, hit, layerMask, hitTriggers);
}

bool Physics::raycast(const World& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // A direction of almost no length cannot be normalised, so it counts as a miss and `hit` stays
    // untouched.
    if (len < 1e-9f || maxDistance <= 0.0f) return false;
    // Direction (0, 0, 2) with maxDistance 5 ends 5 metres along z.
    return lineCast(world, origin, origin + direction / len * maxDistance, hit, layerMask, hitTriggers);
}

void Physics::setLayerCollision(int a, int b, bool collide) { detail::LayerMatrix::set(a, b, collide); }
bool Physics::getLayerCollision(int a, int b) { return detail::LayerMatrix::collides(a, b); }
void Physics::resetLayerCollisions() { detail::LayerMatrix::reset(); }

void Physics::setGravity(const World& world, const glm::vec3& g) {
    // Without a scene the new value is dropped, and gravity() keeps reporting the default.
    if (detail::PhysicsScene* s = detail::PhysicsScene::of(world)) s->setGravity(g);
}

glm::vec3 Physics::gravity(const World& world) {
    detail::PhysicsScene* s = detail::PhysicsScene::of(world);
    return s ? s->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

}  // namespace zv
