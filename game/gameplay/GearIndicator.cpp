/*
 * Turns the gear, forward speed and throttle of the car tagged "Player" into one letter and its
 * colour on each update.
 */
#include "game/gameplay/GearIndicator.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

namespace {
constexpr float kStandingSpeed = 0.5f;  // m/s
constexpr float kPedalPressed = 0.05f;
}  // namespace

char GearIndicator::letter(int gear, float forwardSpeed, float throttle) {
    // Reverse is tested first, so a car standing still in a reverse gear shows R, not N.
    if (gear < 0) return 'R';
    // Both conditions are needed: at 0.3 m/s with throttle 0.2 the letter is already D.
    if (std::fabs(forwardSpeed) < kStandingSpeed && throttle < kPedalPressed) return 'N';
    return 'D';
}

void GearIndicator::onUpdate() {
    ui::Text* t = label.get();
    if (!t) return;
    // Looked up again as long as the reference is empty, so the car may appear after the
    // indicator.
    if (!car_)
        if (GameObject* player = world().findWithTag("Player")) car_ = player->getComponent<VehicleController>();
    const VehicleController* c = car_.get();
    const char g = c ? letter(c->gear(), c->forwardSpeed(), c->throttleInput()) : 'N';
    t->text = std::string(1, g);
    t->color = g == 'R' ? reverseColor : driveColor;
}

}  // namespace zv::game
