#include "game/vehicle/WheelMeshFollower.h"

#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace zv::game {

void WheelMeshFollower::onLateUpdate() {
    WheelCollider* w = wheel.get();
    if (!w) return;
    glm::vec3 position;
    glm::quat rotation;
    w->getWorldPose(position, rotation);
    // The wheel model's outer face is +x; a left wheel shows it turned half round.
    if (leftSide) rotation = rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    transform().setPositionAndRotation(position, rotation);
}

}  // namespace zv::game
