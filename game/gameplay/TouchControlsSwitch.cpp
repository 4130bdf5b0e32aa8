/*
 * Picks between two sets of objects from a mode read once at start and the last input device,
 * asked for every frame. onUpdate() works out the wanted state and calls apply() only when it
 * differs from showing_, so the objects are not switched again each frame.
 */
#include "game/gameplay/TouchControlsSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/AppSettings.h"

namespace zv::game {

TouchControlsSwitch::Mode TouchControlsSwitch::parseMode(const std::string& text) {
    if (text == "auto") return Mode::Auto;
    if (text == "always") return Mode::Always;
    if (text == "never") return Mode::Never;
    log::warningf("touchControls \"{}\" is not one of auto, always, never; using auto", text);
    return Mode::Auto;
}

bool TouchControlsSwitch::showsTouch(Mode mode, bool lastInputWasTouch) {
    return mode == Mode::Always || (mode == Mode::Auto && lastInputWasTouch);
}

void TouchControlsSwitch::onStart() {
    const Settings* s = AppSettings::of(world()).current();
    mode_ = s && s->has("touchControls") ? parseMode(s->getString("touchControls")) : Mode::Auto;
    // showing_ starts at -1, which equals neither 0 nor 1, so this first call sets both lists.
    onUpdate();
}

void TouchControlsSwitch::onUpdate() {
    const InputDeviceTracker* tracker = world().service<InputDeviceTracker>();
    // With no tracker, Auto counts as no touch.
    const bool touch = showsTouch(mode_, tracker && tracker->last() == InputDevice::Touch);
    if (showing_ != static_cast<int>(touch)) apply(touch);
}

void TouchControlsSwitch::apply(bool touch) {
    showing_ = touch ? 1 : 0;
    for (auto& o : touchOnly)
        if (GameObject* g = o.get()) g->setActive(touch);
    for (auto& o : withoutTouch)
        if (GameObject* g = o.get()) g->setActive(!touch);
}

}  // namespace zv::game
