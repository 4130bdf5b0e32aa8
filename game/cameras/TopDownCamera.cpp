/*
 * Checks the top-down settings and works out the pose over the car, leaving the height to the
 * shared collision helper, which keeps state between frames.
 */
#include "game/cameras/TopDownCamera.h"

#include "engine/scene/Transform.h"

namespace zv::game {

bool TopDownSettings::validate(const char** why) const {
    const auto bad = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (!(height > 2.0f && height <= 100.0f)) return bad("topDownHeight must be above 2 and at most 100 metres");
    // At height 18, castFrom must be below 17, which keeps the line up longer than a metre. NaN
    // fails as well.
    if (!(castFrom >= 0.5f && castFrom < height - 1.0f))
        return bad("topDownCastFrom must be at least 0.5 metres and a metre or more under topDownHeight");
    return true;
}

void TopDownCamera::place(const World& world, const Transform& car, float dt, glm::vec3& position, glm::quat& rotation) {
    const glm::vec3 base = car.position();
    const glm::vec3 from = base + glm::vec3(0, settings.castFrom, 0);
    // The line starts at castFrom, so distances the helper holds are measured from there, not from
    // the car.
    position = collision_.resolve(world, from, base + glm::vec3(0, settings.height, 0), dt);
    rotation = quatFromEuler({90.0f, car.eulerAngles().y, 0.0f});  // screen up = the car's nose
}

}  // namespace zv::game
