/*
 * Keeps a label's hint in step with the device last used and the current bindings. An update picks
 * the text for the device, replaces each {action} or {first|second} with the name of its control,
 * and writes the label. The work is redone only when the device or the binding revision changes.
 */
#include "game/gameplay/DeviceHints.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace zv::game {

namespace {

// The set lasts for the whole run and is shared by all labels, so a misspelt name is logged once
// however often the text is rebuilt.
void reportUnknown(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) log::errorf("hints: there is no action named '{}'", name);
}

/// The pad's two directions of one stick axis ("leftx-" and "leftx+") read better as the stick.
std::string stickName(const PadControl& a, const PadControl& b) {
    // Both must be axis bindings with the same index but different kinds, that is, opposite
    // directions; an empty result tells pair() to name them separately.
    if (!a.isAxis() || a.index != b.index || a.kind == b.kind) return {};
    switch (a.index) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: return "Left stick";
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: return "Right stick";
        default: return {};
    }
}

std::string one(const std::string& name, const ActionMap& map, bool gamepad) {
    int i = map.find(name);
    if (i < 0) {
        reportUnknown(name);
        return "?";
    }
    return map.hint(i, gamepad ? BindDevice::Gamepad : BindDevice::Keyboard);
}

// Only the first pad binding of each action is compared. Unknown names skip the stick test and
// reach one(), which reports them and yields "?".
std::string pair(const std::string& first, const std::string& second, const ActionMap& map, bool gamepad) {
    int a = map.find(first), b = map.find(second);
    if (gamepad && a >= 0 && b >= 0) {
        std::string stick = stickName(map.actions()[a].pad[0], map.actions()[b].pad[0]);
        if (!stick.empty()) return stick;
    }
    return one(first, map, gamepad) + " / " + one(second, map, gamepad);
}

}  // namespace

// An empty gamepad or touch text falls back to the keyboard text, as does any other device.
const std::string& DeviceHints::textFor(InputDevice device) const {
    if (device == InputDevice::Gamepad && !gamepadText.empty()) return gamepadText;
    if (device == InputDevice::Touch && !touchText.empty()) return touchText;
    return keyboardText;
}

std::string DeviceHints::fillIn(const std::string& text, const ActionMap& map, bool gamepad) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // With no complete brace pair left, the rest is copied as it stands, so an unclosed "{"
        // shows literally and the loop ends.
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        // In "Press {camera} now" the braces are at 6 and 13, so this takes 6 characters from 7,
        // "camera", and the scan resumes at 14.
        std::string inside = text.substr(open + 1, close - open - 1);
        size_t bar = inside.find('|');
        out += bar == std::string::npos ? one(inside, map, gamepad)
                                        : pair(inside.substr(0, bar), inside.substr(bar + 1), map, gamepad);
        at = close + 1;
    }
    return out;
}

void DeviceHints::onUpdate() {
    ui::Text* t = label.get();
    if (!t) return;
    const InputDeviceTracker* tracker = world().service<InputDeviceTracker>();
    const InputDevice device = tracker ? tracker->last() : InputDevice::None;
    const Input* input = world().service<Input>();
    if (!input) return;  // no input in this world: nothing to name
    const ActionMap& map = input->actions();
    if (device == shown_ && map.revision() == revision_) return;
    shown_ = device;
    revision_ = map.revision();
    // Pad names are used only when there is a gamepad text; the keyboard fallback keeps keyboard
    // names even with a pad in hand.
    std::string text = fillIn(textFor(device), map, device == InputDevice::Gamepad && !gamepadText.empty());
    if (t->text != text) t->text = text;
}

}  // namespace zv::game
