/*
 * Decides each frame, from the car's pose rather than from trigger events, whether the player's
 * car is parked, and adds up the time it stays so. carInBay runs the tests in turn: speed,
 * heading, then the footprint's four corners. One failing frame empties held_, so the hold must be
 * unbroken. A full hold sets completed_, which ends all further checks, and reports to the results
 * handler.
 */
#include "game/gameplay/parking/ParkingLevelBay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/parking/HoldFill.h"

namespace zv::game {

namespace {
constexpr float kMsToKmh = 3.6f;

/// The car's body box: the collider on its part tagged "VehicleBody", else its first box.
const BoxCollider* bodyBox(const GameObject& car) {
    const BoxCollider* first = nullptr;
    for (const BoxCollider* box : car.getComponentsInChildren<BoxCollider>()) {
        // Trigger boxes are volumes for detection, not bodywork, so they must not set the
        // footprint.
        if (box->isTrigger) continue;
        if (box->gameObject().compareTag("VehicleBody")) return box;
        if (!first) first = box;
    }
    return first;
}
}  // namespace

void ParkingLevelBay::onStart() { showHold(false); }

void ParkingLevelBay::showHold(bool shown) {
    if (GameObject* p = Parking.get()) p->setActive(shown);
}

bool ParkingLevelBay::carInBay() const {
    const GameObject* car = world().findWithTag("Player");
    if (!car) return false;
    const RigidBody* body = car->getComponent<RigidBody>();
    // Velocity is scaled to km/h first: a limit of 1.5 km/h is about 0.42 m/s. A car without a
    // rigid body skips this test.
    if (body && glm::length(body->velocity) * kMsToKmh > maxSpeed) return false;

    // Angle between the car's nose and the bay's axis, on the ground.
    const Transform& bay = transform();
    glm::vec3 nose = bay.inverseTransformDirection(car->transform().forward());
    nose.y = 0.0f;
    // A nose pointing straight up or down has no heading on the ground, and normalising it would
    // divide by nearly zero.
    if (glm::length(nose) < 1e-4f) return false;
    nose = glm::normalize(nose);
    // Comparing cosines avoids an acos: for 20 degrees maxCos is about 0.94, so nose.z of 0.97 is
    // forward, -0.97 is back and 0.5 is neither.
    const float maxCos = std::cos(glm::radians(maxAngle));
    const bool forward = nose.z >= maxCos;
    const bool back = -nose.z >= maxCos;
    if (facing == NoseForward ? !forward : facing == NoseBack ? !back : !(forward || back)) return false;

    // Every corner of the body's footprint inside the lines.
    const BoxCollider* box = bodyBox(*car);
    if (!box) return false;
    const Transform& part = box->transform();
    const glm::vec3 half = box->size * 0.5f;
    const std::array<glm::vec2, 4> corners{glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    return std::all_of(corners.begin(), corners.end(), [&](const glm::vec2& c) {
        // Corner of the box's underside, taken from the part's space through the world into the
        // bay's, where the lines lie at plus and minus halfWidth and halfLength. Height is
        // ignored.
        const glm::vec3 local = box->center + glm::vec3(c.x * half.x, -half.y, c.y * half.z);
        const glm::vec3 p = bay.inverseTransformPoint(part.transformPoint(local));
        return std::abs(p.x) <= halfWidth && std::abs(p.z) <= halfLength;
    });
}

void ParkingLevelBay::onUpdate() {
    if (completed_) return;
    const GameplayButtonsHandler* results = GameplayButtonsHandler::Instance.get();
    parked_ = !(results && results->levelLost()) && carInBay();
    if (!parked_) {
        // held_ above zero means the indicator is on, so it is switched only when a stay begins or
        // ends.
        if (held_ > 0.0f) showHold(false);
        held_ = 0.0f;
        return;
    }
    if (held_ == 0.0f) showHold(true);
    held_ += world().time().delta();
    const float fill = holdFill(held_, holdSeconds);
    if (GameObject* p = Parking.get())
        if (auto* image = p->getComponent<ui::Image>()) image->fillAmount = fill;
    if (fill < 1.0f) return;
    completed_ = true;
    showHold(false);
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelCompleted();
}

}  // namespace zv::game
