#include "game/gameplay/DeviceHints.h"

#include "engine/input/InputDeviceTracker.h"
#include "engine/ui/Text.h"

namespace zv::game {

const std::string& DeviceHints::textFor(InputDevice device) const {
    if (device == InputDevice::Gamepad && !gamepadText.empty()) return gamepadText;
    if (device == InputDevice::Touch && !touchText.empty()) return touchText;
    return keyboardText;
}

void DeviceHints::onUpdate() {
    ui::Text* t = label.get();
    if (!t) return;
    const std::string& text = textFor(InputDeviceTracker::instance().last());
    if (t->text != text) t->text = text;
}

}  // namespace zv::game
