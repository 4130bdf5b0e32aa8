/*
 * Once per frame, drains SDL's event queue into the world's Input, updates it, and passes a
 * window-close request on to the app.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace zv {

InputSystem::InputSystem(AppControl* app, bool pollDevices) : app_(app), poll_(pollDevices), injector_(input_) {}

InputSystem::~InputSystem() {
    if (!devicesStarted_) return;
    // Devices close while their SDL subsystems still run; those are released only if the start
    // succeeded, since SDL counts each init.
    input_.stopDevices();
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void InputSystem::startDevices(const std::string& gamepadMappingsFile) {
    if (!poll_) return;
    devicesWanted_ = true;
    mappingsFile_ = gamepadMappingsFile;
}

void InputSystem::startDevicesNow() {
    // Set before the attempt, so a failed start is not retried every frame.
    devicesStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0) subsystems_ = true;
    else log::warningf("input: gamepads and sensors are unavailable: {}", SDL_GetError());
    input_.startDevices(mappingsFile_);
}

void InputSystem::keepControls(std::unique_ptr<ControlsStore> store) {
    controlsStore_ = std::move(store);
    controls_.attach(input_, controlsStore_.get());
}

void InputSystem::input(World& world) {
    // The first call only counts itself, so devices requested at set-up open on the second.
    if (devicesWanted_ && !devicesStarted_ && frames_ > 0) startDevicesNow();
    ++frames_;
    if (poll_ && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.handleEvent(e);
    }
    // Unscaled time keeps key ramps moving at normal speed when the world's clock is slowed.
    input_.update(world.time().unscaledDelta());
    if (input_.quitRequested()) {
        if (app_) app_->requestQuit(0);
        else log::warning("input: the window asked to close but nothing listens for quitting");
    }
}

}  // namespace zv
