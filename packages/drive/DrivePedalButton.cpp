/*
 * Turns fingers on a rectangle into a share of the world's OnScreenDriveInput: onUpdate and
 * onDisabled both go through write, which presses or releases only when the state flips, so a
 * button held for 60 frames still counts as one holder.
 */
#include "packages/drive/DrivePedalButton.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/TouchPoints.h"

namespace zv {

void DrivePedalButton::write(bool on) {
    if (on != held_) {
        OnScreenDriveInput& s = OnScreenDriveInput::of(world());
        if (on) s.press(static_cast<int>(action));
        else s.release(static_cast<int>(action));
    }
    held_ = on;
    if (auto* g = gameObject().getComponent<ui::Graphic>()) g->setTint(on ? glm::vec4(0.7f, 0.7f, 0.7f, 1.0f) : glm::vec4(1.0f));
}

void DrivePedalButton::onUpdate() {
    const Input* input = world().service<Input>();
    // Without an Input service the button reads as not held.
    write(input && TouchPoints::anyInside(gameObject(), TouchPoints::held(*input)));
}

void DrivePedalButton::onDisabled() { write(false); }

}  // namespace zv
