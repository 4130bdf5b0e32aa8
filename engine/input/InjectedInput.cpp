#include "engine/input/InjectedInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace zv {
namespace {

Uint16 modifierBit(SDL_Keycode key) {
    switch (key) {
        case SDLK_LALT: return KMOD_LALT;
        case SDLK_RALT: return KMOD_RALT;
        case SDLK_LCTRL: return KMOD_LCTRL;
        case SDLK_RCTRL: return KMOD_RCTRL;
        case SDLK_LSHIFT: return KMOD_LSHIFT;
        case SDLK_RSHIFT: return KMOD_RSHIFT;
        default: return 0;
    }
}

// SDL's own names, case as SDL writes them: "a", "dpup", "leftshoulder"; "leftx", "righttrigger".
SDL_GameControllerButton padButton(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

SDL_GameControllerAxis padAxis(std::string_view name) {
    return SDL_GameControllerGetAxisFromString(std::string(name).c_str());
}

}  // namespace

void InjectedInput::setKey(std::string_view keyName, bool down) {
    SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) {
        log::errorf("input: cannot inject key '{}': SDL knows no key by that name", keyName);
        return;
    }
    // Held modifier keys go with the keys pressed after them, as from a keyboard (Alt+Enter).
    Uint16 bit = modifierBit(key);
    if (down) modifiers_ = static_cast<Uint16>(modifiers_ | bit);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = modifiers_;
    e.key.timestamp = SDL_GetTicks();
    input_.handleEvent(e);
    if (!down) modifiers_ = static_cast<Uint16>(modifiers_ & ~bit);
}

void InjectedInput::holdAxis(std::string_view axisName, float value) { input_.holdAxis(axisName, value); }

void InjectedInput::releaseAxis(std::string_view axisName) { input_.releaseAxis(axisName); }

bool InjectedInput::knowsKey(std::string_view keyName) const {
    return SDL_GetKeyFromName(std::string(keyName).c_str()) != SDLK_UNKNOWN;
}

bool InjectedInput::knowsAxis(std::string_view axisName) const { return input_.canHoldAxis(axisName); }

void InjectedInput::setPointer(float x, float y, bool down) {
    int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (x != x_ || y != y_) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = ix;
        m.motion.y = iy;
        // Whole pixels from the last whole-pixel position: many small moves add up to the full distance.
        m.motion.xrel = ix - static_cast<int>(std::lround(x_));
        m.motion.yrel = iy - static_cast<int>(std::lround(y_));
        m.motion.state = down_ ? SDL_BUTTON_LMASK : 0;
        input_.handleEvent(m);
        x_ = x;
        y_ = y;
    }
    if (down != down_) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = ix;
        b.button.y = iy;
        input_.handleEvent(b);
        down_ = down;
    }
}

bool InjectedInput::knowsPadButton(std::string_view button) const {
    return padButton(button) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool InjectedInput::knowsPadAxis(std::string_view axis) const { return padAxis(axis) != SDL_CONTROLLER_AXIS_INVALID; }

void InjectedInput::setPadButton(std::string_view button, bool down) {
    const SDL_GameControllerButton b = padButton(button);
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
        log::errorf("input: cannot inject pad button '{}': SDL knows no button by that name", button);
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = input_.firstGamepadId();
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.cbutton.timestamp = SDL_GetTicks();
    input_.handleEvent(e);
}

void InjectedInput::setPadAxis(std::string_view axis, float value) {
    const SDL_GameControllerAxis a = padAxis(axis);
    if (a == SDL_CONTROLLER_AXIS_INVALID || !std::isfinite(value)) {
        log::errorf("input: cannot inject pad axis '{}' at {}", axis, value);
        return;
    }
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = input_.firstGamepadId();
    e.caxis.axis = static_cast<Uint8>(a);
    // SDL's raw range: -32768..32767, full deflection either way reading as -1 and 1.
    e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    e.caxis.timestamp = SDL_GetTicks();
    input_.handleEvent(e);
}

void InjectedInput::setMouseButton(int button, bool down) {
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.button = static_cast<Uint8>(button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_RIGHT);
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = static_cast<int>(std::lround(x_));
    b.button.y = static_cast<int>(std::lround(y_));
    input_.handleEvent(b);
}

}  // namespace zv
