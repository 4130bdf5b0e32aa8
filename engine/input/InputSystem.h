#pragma once
// The input module's part of the frame: first in every frame it reads the devices' events (when
// the game has a window), hands them to Input and updates its state; a window-close request asks
// the application to quit. It owns the world's input state, which the module provides to the world.
#include <memory>
#include <string>

#include "engine/app/Services.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/input/PlayerControls.h"
#include "engine/scene/FrameSystem.h"

namespace zv {

class InputSystem : public FrameSystem {
public:
    /// `pollDevices` is false in headless runs (only injected input arrives); when true it polls SDL's
    /// events and, once startDevices was called, starts SDL's gamepad and sensor subsystems (and
    /// stops them and the devices when destroyed). `app` may be null.
    InputSystem(AppControl* app, bool pollDevices);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Opens the gamepads (with the mappings of `gamepadMappingsFile`, empty for none) and the tilt
    /// sensor from the second frame on: SDL's controller start scans every input device, which the
    /// first picture on screen need not wait for. Pads connected before are found then.
    void startDevices(const std::string& gamepadMappingsFile);
    /// True once the gamepad and sensor subsystems were started.
    bool devicesStarted() const { return devicesStarted_; }

    /// Called first in each frame: polls SDL's events, then Input::update with the real frame time.
    void input(World& world) override;
    /// The input state this system keeps up to date (provided to the world as its Input).
    Input& state() { return input_; }
    /// The injector this system provides to the application (tests and scripts drive input with it).
    InjectedInput& injector() { return injector_; }
    /// The device the player used last, watching every event of this input from the start.
    InputDeviceTracker& tracker() { return tracker_; }
    /// The player's controls, once keepControls() gave them their store.
    PlayerControls& controls() { return controls_; }
    /// Reads the player's controls from `store` (null: nothing is kept), applies them to the
    /// input, and keeps the store for their later changes.
    void keepControls(std::unique_ptr<ControlsStore> store);

private:
    void startDevicesNow();
    Input input_;
    AppControl* app_;
    bool poll_;
    bool subsystems_ = false;
    bool devicesWanted_ = false, devicesStarted_ = false;
    std::string mappingsFile_;
    long frames_ = 0;  // frames this system has read input for
    InjectedInput injector_;
    InputDeviceTracker tracker_{input_};
    std::unique_ptr<ControlsStore> controlsStore_;
    PlayerControls controls_;  // after its store: gone before it
};

}  // namespace zv
