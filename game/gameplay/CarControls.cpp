#include "game/gameplay/CarControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerControls.h"
#include "engine/scene/World.h"
#include "game/gameplay/ImpactSparks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/drive/VehicleSettings.h"

namespace zv::game {

void CarControls::onCreated() { Instance = this; }

void CarControls::onStart() {
    // The settings outlive the scene: a previous one may have left auto race accelerating the car.
    VehicleSettings::of(world()).autoAccelerate = false;
    setSimpleButtonsControls();
}

void CarControls::onLateUpdate() {
    // Late, when every hit of this frame is known.
    if (!player_) player_ = world().findWithTag("Player");
    GameObject* car = player_.get();
    ImpactSparks* sparks = car ? car->getComponent<ImpactSparks>() : nullptr;
    const PlayerControls* controls = world().service<PlayerControls>();  // none: the stock feel, vibrating
    if (!sparks || (controls && !controls->feel().vibration)) return;
    const float strength = rumbleStrength(sparks->impactThisFrame());
    if (strength <= 0.0f) return;
    if (Input* input = world().service<Input>())
        input->rumble(strength, static_cast<uint32_t>(std::lround(rumbleLongestMs * (0.4f + 0.6f * strength))));
}

float CarControls::rumbleStrength(float speed) const {
    if (!(speed >= rumbleMinImpactSpeed) || speed <= 0.0f) return 0.0f;
    const float span = std::max(rumbleFullImpactSpeed - rumbleMinImpactSpeed, 0.01f);
    // A light knock is still felt: a quarter at the least speed.
    return std::clamp(0.25f + 0.75f * (speed - rumbleMinImpactSpeed) / span, 0.0f, 1.0f);
}

void CarControls::showIcon(const std::shared_ptr<Texture>& icon, const char* name) {
    if (ui::Image* img = controlImage.get()) img->sprite = icon;
    if (ui::Text* t = controlLabel.get()) t->text = name;
}

void CarControls::changeControls() {
    ++currentControl;
    const int last = autoRaceFeatureIntegrated ? 3 : 2;
    if (currentControl > last) currentControl = 0;
    log::info(fmt::format("current control : {}", currentControl));
    switch (currentControl) {
        case 0:
            setSimpleButtonsControls();
            if (autoRaceFeatureIntegrated) setAutoRace(false);
            break;
        case 1: setSteeringControls(); break;
        case 2: setAccelerometerControls(); break;
        default: setAutoRace(true); break;
    }
}

void CarControls::setSimpleButtonsControls() {
    VehicleSettings& s = VehicleSettings::of(world());
    s.steeringWheelControl = false;
    s.tiltControl = false;
    showIcon(simpleuttons, "BUTTONS");
}

void CarControls::setSteeringControls() {
    VehicleSettings& s = VehicleSettings::of(world());
    s.steeringWheelControl = true;
    s.tiltControl = false;
    showIcon(steering, "WHEEL");
}

void CarControls::setAccelerometerControls() {
    VehicleSettings& s = VehicleSettings::of(world());
    s.tiltControl = true;
    s.steeringWheelControl = false;
    showIcon(mobileTilt, "TILT");
}

void CarControls::setAutoRace(bool on) {
    if (GameObject* b = raceButton.get()) b->setActive(!on);
    if (GameObject* b = secondBreakButton.get()) b->setActive(on);
    isAutoRace = on;
    if (ui::Text* t = controlLabel.get()) {
        if (on) t->text = "AUTO";
        else if (t->text == "AUTO") t->text = "TILT";  // auto race keeps tilt steering
    }
    // The car accelerates by itself while auto race is on; the brake still brakes and reverses.
    VehicleSettings::of(world()).autoAccelerate = on;
}

}  // namespace zv::game
