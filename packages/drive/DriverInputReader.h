#pragma once
// The player's wishes from every device at once: keyboard and gamepad always ("Vertical" for the
// pedals, "Horizontal" for steering, "Jump" for the handbrake), plus the on-screen controls the
// settings choose (buttons, the steering wheel or tilt) and auto race's accelerator.
namespace zv {

class Input;
class VehicleSettings;
struct OnScreenDriveInput;

/// Pedals 0..1, steer -1..1, as the player holds them.
struct DriverPedals {
    float accelerate = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
    /// The driver holds its own speed (the autopilot): part throttle is a share of the engine as
    /// it stands, with no creeping help at parking speed.
    bool holdsOwnSpeed = false;
};

class DriverInputReader {
public:
    /// Called every physics step by the player's controller.
    static DriverPedals read(const Input& input, const OnScreenDriveInput& screen, const VehicleSettings& settings);
    /// Tilt steering from a device's acceleration reading (in g, see Input::tilt()), -1..1, with
    /// the settings' neutral roll, dead zone, anti-dead zone and full-lock roll.
    static float tiltSteer(float tiltX, const VehicleSettings& settings);
};

}  // namespace zv
