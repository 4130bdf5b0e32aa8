#pragma once
// Moves its object at a steady velocity while it is active, in game time (so a slow-motion
// cut-scene moves it slowly): the car of the chase's intro and the intro camera's dolly. Every
// activation starts again from the pose the object had when it was first shown.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace zv::game {

class CutSceneMover : public Component {
public:
    /// Metres per second of game time, in the parent's axes (local position).
    glm::vec3 velocity{0.0f, 0.0f, 10.0f};
    /// Degrees per second of game time about the local up axis (a gentle curve).
    float turnRate = 0.0f;

    void onEnabled() override;
    void onUpdate() override;

private:
    bool hasHome_ = false;
    glm::vec3 homePosition_{0.0f};
    glm::quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace zv::game
