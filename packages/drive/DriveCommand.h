#pragma once
// What a driver (the player's devices, on-screen controls or the autopilot) asks of a car for one
// physics step, after the pedals were turned into a direction.
namespace zv {

struct DriveCommand {
    /// -1 full left .. 1 full right.
    float steer = 0.0f;
    /// -1..1: the share of the engine asked for; the sign is the wanted direction (negative reverses).
    float throttle = 0.0f;
    /// 0..1 of the service brake.
    float brake = 0.0f;
    /// Locks the rear wheels.
    bool handbrake = false;
    /// The throttle is a share of the engine as it stands: no creeping help at parking speed
    /// (the autopilot holds its own speed).
    bool rawThrottle = false;
};

}  // namespace zv
