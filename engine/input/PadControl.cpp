/*
 * Converts a gamepad control to text and back. padControlName writes the name used in files and
 * parsePadControl reads it, so both must keep the same sign rule: a stick direction ends in "+" or
 * "-", a trigger carries no sign. padControlLabel builds the player's text from the two label
 * functions at the top, and nothing here reads that text back.
 */
#include "engine/input/PadControl.h"

namespace zv {

namespace {
// Naming and parsing both ask this, which keeps them agreed on the axes that go without a sign.
bool isTrigger(int axis) { return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT; }

const char* buttonLabel(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Left stick press";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Right stick press";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad right";
        case SDL_CONTROLLER_BUTTON_MISC1: return "Share";
        case SDL_CONTROLLER_BUTTON_PADDLE1: return "Paddle 1";
        case SDL_CONTROLLER_BUTTON_PADDLE2: return "Paddle 2";
        case SDL_CONTROLLER_BUTTON_PADDLE3: return "Paddle 3";
        case SDL_CONTROLLER_BUTTON_PADDLE4: return "Paddle 4";
        case SDL_CONTROLLER_BUTTON_TOUCHPAD: return "Touchpad";
        default: return "?";
    }
}

// For triggers `positive` makes no difference, since they move one way only.
std::string axisLabel(int axis, bool positive) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return positive ? "Left stick right" : "Left stick left";
        case SDL_CONTROLLER_AXIS_LEFTY: return positive ? "Left stick down" : "Left stick up";  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: return positive ? "Right stick right" : "Right stick left";
        case SDL_CONTROLLER_AXIS_RIGHTY: return positive ? "Right stick down" : "Right stick up";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "RT";
        default: return "?";
    }
}
}  // namespace

std::string padControlName(const PadControl& c) {
    switch (c.kind) {
        case PadControl::Kind::None: return {};
        case PadControl::Kind::Button: {
            // SDL returns null for an index it does not know; a std::string must not be built from
            // null, so that case becomes an empty name.
            const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.index));
            return n ? n : std::string();
        }
        // Takes both axis kinds: the left stick's x axis with AxisMinus gives "leftx-".
        default: {
            const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(c.index));
            if (!n) return {};
            if (isTrigger(c.index)) return n;
            return std::string(n) + (c.kind == PadControl::Kind::AxisPlus ? "+" : "-");
        }
    }
}

std::optional<PadControl> parsePadControl(std::string_view name) {
    // s.back() below needs at least one character.
    if (name.empty()) return std::nullopt;
    std::string s(name);
    // Buttons are tried first and need the whole name to match, so "leftx-" falls through to the
    // sign check.
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(s.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return PadControl::button(b);
    char sign = s.back();
    if (sign == '+' || sign == '-') {
        SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(s.substr(0, s.size() - 1).c_str());
        // A signed trigger such as "lefttrigger+" is refused, as padControlName does not write
        // that form.
        if (a == SDL_CONTROLLER_AXIS_INVALID || isTrigger(a)) return std::nullopt;
        return PadControl::axis(a, sign == '+');
    }
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(s.c_str());
    // A bare "leftx" is refused because it does not say which way the stick goes.
    if (a != SDL_CONTROLLER_AXIS_INVALID && isTrigger(a)) return PadControl::axis(a, true);
    return std::nullopt;
}

std::string padControlLabel(const PadControl& c) {
    switch (c.kind) {
        case PadControl::Kind::None: return "-";
        case PadControl::Kind::Button: return buttonLabel(c.index);
        default: return axisLabel(c.index, c.kind == PadControl::Kind::AxisPlus);
    }
}

}  // namespace zv
