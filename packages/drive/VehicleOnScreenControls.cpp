/*
 * Shows the touch controls that match the player's steering choice and can build a plain default
 * set when none is laid out. Building happens at most once, in onStart, and fills the same group
 * references a designer would set. From then on every frame compares the groups with the settings,
 * so a changed option takes effect without any notification.
 */
#include "packages/drive/VehicleOnScreenControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/drive/DrivePedalButton.h"
#include "packages/drive/SteeringWheelControl.h"
#include "packages/drive/VehicleSettings.h"

namespace zv {

namespace {
// The anchor doubles as the pivot, so position is the offset between the parent's corner and the
// element's same corner.
GameObject& element(World& world, GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    GameObject& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
}

// Anchored to the parent's full extent, so children can be placed against its corners.
GameObject& group(World& world, GameObject& parent, const char* name) {
    GameObject& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    return o;
}

void pedal(World& world, GameObject& parent, const char* name, DrivePedalButton::Action action, glm::vec2 anchor,
           glm::vec2 position, glm::vec2 size) {
    GameObject& o = element(world, parent, name, anchor, position, size);
    auto& img = o.addComponent<ui::Image>();
    img.color = {1.0f, 1.0f, 1.0f, 0.35f};
    o.addComponent<DrivePedalButton>().action = action;
}
}  // namespace

void VehicleOnScreenControls::buildDefaultLayout() {
    World& w = world();
    using A = DrivePedalButton::Action;
    GameObject& pedals = group(w, gameObject(), "Pedals");
    // The offsets leave gaps of 30: this pedal spans 60 to 280 from the right edge, and the brake
    // starts at 310.
    pedal(w, pedals, "Accelerate", A::Accelerate, {1, 0}, {-60, 60}, {220, 320});
    pedal(w, pedals, "Brake", A::Brake, {1, 0}, {-310, 60}, {220, 220});
    pedal(w, pedals, "Handbrake", A::Handbrake, {1, 0}, {-310, 310}, {220, 120});
    GameObject& buttons = group(w, gameObject(), "Buttons");
    pedal(w, buttons, "Left", A::Left, {0, 0}, {60, 60}, {240, 240});
    pedal(w, buttons, "Right", A::Right, {0, 0}, {330, 60}, {240, 240});
    GameObject& wheelGroup = group(w, gameObject(), "SteeringWheel");
    // Takes the same corner as the left and right buttons, which works because showGroups never
    // shows both groups together.
    GameObject& wheel = element(w, wheelGroup, "Wheel", {0, 0}, {60, 60}, {420, 420});
    wheel.addComponent<SteeringWheelControl>().color = {1.0f, 1.0f, 1.0f, 0.6f};
    pedalsGroup = Ref<GameObject>(&pedals);
    buttonsGroup = Ref<GameObject>(&buttons);
    steeringWheelGroup = Ref<GameObject>(&wheelGroup);
}

void VehicleOnScreenControls::CalibrateTilt() {
    const Input* input = world().service<Input>();
    if (!input) return;
    const float x = input->tilt().x;
    // The clamp keeps asin from returning NaN when sensor noise pushes x past 1. An x of 0.5
    // stores 30 degrees.
    VehicleSettings::of(world()).calibrateTilt(std::asin(std::fmax(-1.0f, std::fmin(1.0f, x))) * 57.2957795f);
}

void VehicleOnScreenControls::onStart() {
    // One assigned group among these three is enough to suppress the default layout.
    if (createDefaultLayout && !pedalsGroup && !buttonsGroup && !steeringWheelGroup) buildDefaultLayout();
    showGroups();
}

void VehicleOnScreenControls::onUpdate() { showGroups(); }

// Tilt wins over the steering wheel, and the buttons appear when neither is chosen. Empty groups
// are skipped, and setActive is called only on a real change because this runs every frame.
void VehicleOnScreenControls::showGroups() {
    const VehicleSettings& s = VehicleSettings::of(world());
    const bool tilt = s.tiltControl;
    const bool wheel = !tilt && s.steeringWheelControl;
    auto show = [](const Ref<GameObject>& g, bool on) {
        if (GameObject* o = g.get(); o && o->activeSelf() != on) o->setActive(on);
    };
    show(pedalsGroup, true);
    show(buttonsGroup, !tilt && !wheel);
    show(steeringWheelGroup, wheel);
    show(tiltGroup, tilt);
}

}  // namespace zv
