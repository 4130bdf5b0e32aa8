/*
 * Restores the starting pose on each activation, then turns and moves the object every frame.
 */
#include "game/gameplay/missions/CutSceneMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

void CutSceneMover::onEnabled() {
    // Recorded once only, as later activations find the object wherever the last run left it.
    if (!hasHome_) {
        homePosition_ = transform().localPosition();
        homeRotation_ = transform().localRotation();
        hasHome_ = true;
    }
    transform().setLocalPosition(homePosition_);
    transform().setLocalRotation(homeRotation_);
}

void CutSceneMover::onUpdate() {
    const float dt = world().time().delta();
    if (turnRate != 0.0f) transform().rotate({0.0f, turnRate * dt, 0.0f});
    // The velocity turns with the object's heading relative to where it started.
    const glm::quat turned = transform().localRotation() * glm::inverse(homeRotation_);
    // From an unrotated start, a 90 degree turn carries (0, 0, 10) to (10, 0, 0).
    transform().setLocalPosition(transform().localPosition() + turned * velocity * dt);
}

}  // namespace zv::game
