#pragma once
// Someone other than the player's devices at a car's pedals: the autopilot, a scripted moment.
// A driver takes the car with VehicleController::takeDriver and is asked for its pedals every
// physics step while it wants to drive; the controller treats them exactly as the player's keys
// (the same pedal-to-direction rules, the same gearbox), so a driver sees the car as a player does.
#include "packages/drive/DriverInputReader.h"

namespace zv {

class VehicleController;

class VehicleDriver {
public:
    virtual ~VehicleDriver() = default;
    /// False lets the player drive again (the driver keeps the car and may take it back later).
    virtual bool wantsToDrive() const = 0;
    /// The pedals, steering and handbrake for the coming physics step.
    virtual DriverPedals pedals(const VehicleController& car) = 0;
};

}  // namespace zv
