/*
 * Moves a camera round its subject by computing the whole pose anew from the elapsed game time, so
 * no error builds up and a moving car is followed. onEnabled restarts the clock, picks the subject
 * and places the camera at once; onLateUpdate advances the clock and places it again.
 */
#include "game/gameplay/parking/CutsceneRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

void CutsceneRig::onEnabled() {
    elapsed_ = 0.0f;
    subject_ = focus ? focus.get() : world().findWithTag("Player");
    place();
}

void CutsceneRig::onLateUpdate() {
    elapsed_ += world().time().delta();
    place();
}

float CutsceneRig::progress() const {
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(elapsed_ / duration, 0.0f, 1.0f);
}

void CutsceneRig::place() {
    Camera* cam = rigCamera.get();
    GameObject* subject = subject_.get();
    if (!cam || !subject) return;
    const float t = progress();
    // Halfway, t = 0.5 gives 0.25 * 2 = 0.5; with the default settings that is 105 degrees, 7.75 m
    // away and 2.7 m up.
    const float eased = t * t * (3.0f - 2.0f * t);  // slow start and stop
    const float angle = glm::radians(startAngle + sweepDegrees * eased);
    const float distance = startDistance + (endDistance - startDistance) * eased;
    const float height = startHeight + (endHeight - startHeight) * eased;

    // The car's nose and right along the ground.
    const Transform& car = subject->transform();
    glm::vec3 nose = car.forward();
    nose.y = 0.0f;
    // A car pointing straight up or down has no direction along the ground, so world +z is used
    // instead of normalizing a near-zero vector.
    nose = glm::length(nose) > 1e-4f ? glm::normalize(nose) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right(nose.z, 0.0f, -nose.x);
    const glm::vec3 centre = car.position();
    const glm::vec3 offset = (nose * std::cos(angle) + right * std::sin(angle)) * distance;
    Transform& eye = cam->transform();
    eye.setPosition(centre + offset + glm::vec3(0.0f, height, 0.0f));
    eye.lookAt(centre + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace zv::game
