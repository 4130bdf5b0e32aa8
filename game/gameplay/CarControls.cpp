#include "game/gameplay/CarControls.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/drive/VehicleSettings.h"

namespace zv::game {

void CarControls::onCreated() { Instance = this; }

void CarControls::onStart() {
    // The settings are global: a previous scene may have left auto race accelerating the car.
    VehicleSettings::instance().autoAccelerate = false;
    setSimpleButtonsControls();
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
    VehicleSettings& s = VehicleSettings::instance();
    s.steeringWheelControl = false;
    s.tiltControl = false;
    showIcon(simpleuttons, "BUTTONS");
}

void CarControls::setSteeringControls() {
    VehicleSettings& s = VehicleSettings::instance();
    s.steeringWheelControl = true;
    s.tiltControl = false;
    showIcon(steering, "WHEEL");
}

void CarControls::setAccelerometerControls() {
    VehicleSettings& s = VehicleSettings::instance();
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
    VehicleSettings::instance().autoAccelerate = on;
}

}  // namespace zv::game
