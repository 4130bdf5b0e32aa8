/*
 * Rotates the transform once per physics step and leaves it alone when all three weights are zero.
 */
#include "game/gameplay/TyreSpin.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace zv::game {

void TyreSpin::onPhysicsStep() {
    const float step = world().time().fixedDelta();
    if (x == 0.0f && y == 0.0f && z == 0.0f) return;
    transform().rotate(glm::vec3(x, y, z) * speed * step);
}

}  // namespace zv::game
