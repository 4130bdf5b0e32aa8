#pragma once
// A world whose only system is the input module's, fed by injected input and synthesised events
// the way a headless run is; every test starts from a fresh input state (the system's own).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace zv::testing {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::clearHistory();
        world.services().provide<Input>(&system.state());
        world.addSystem(&system);
    }

    /// Runs `count` frames of 1/60 s.
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(1.0 / 60.0);
    }
    Input& input() { return system.state(); }
    InputInjector& inject() { return system.injector(); }

    static SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 7) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event padAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 7) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    AppControl app;
    InputSystem system{&app, false};  // owns the world's input, fresh for every test
    World world;
};

}  // namespace zv::testing
