#pragma once
// Turns the player's two pedals into a wanted direction: the accelerator drives the way the car
// is going; holding the brake at a standstill selects reverse, and then the brake pedal drives
// backwards while the accelerator brakes (until the car stops and the accelerator takes it
// forward again).
#include "packages/drive/DriveCommand.h"

namespace zv {

class PedalMapper {
public:
    /// Speed (m/s) below which a held pedal may change direction.
    static constexpr float kStandstill = 0.6f;

    /// Called every physics step: `accelerate` and `brake` 0..1, `forwardSpeed` m/s along the car
    /// (negative backwards), `steer` -1..1, `handbrake` held. Returns the command for the step.
    DriveCommand map(float accelerate, float brake, float forwardSpeed, float steer, bool handbrake);
    /// +1 forward, -1 reverse: the direction the pedals currently drive.
    int direction() const { return direction_; }
    void reset() { direction_ = 1; }

private:
    int direction_ = 1;
};

}  // namespace zv
