#include "engine/input/InjectedInput.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace zv {

void InjectedInput::setKey(std::string_view keyName, bool down) {
    SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) {
        log::errorf("input: cannot inject key '{}': SDL knows no key by that name", keyName);
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.timestamp = SDL_GetTicks();
    input_.handleEvent(e);
}

void InjectedInput::holdAxis(std::string_view axisName, float value) { input_.holdAxis(axisName, value); }

void InjectedInput::releaseAxis(std::string_view axisName) { input_.releaseAxis(axisName); }

void InjectedInput::setPointer(float x, float y, bool down) {
    int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (x != x_ || y != y_) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = ix;
        m.motion.y = iy;
        m.motion.xrel = static_cast<int>(std::lround(x - x_));
        m.motion.yrel = static_cast<int>(std::lround(y - y_));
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

}  // namespace zv
