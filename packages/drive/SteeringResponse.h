#pragma once
// The steering between the driver's wish and the front wheels: it moves at a limited rate
// (faster back to centre than away from it), narrows its lock as speed grows, and gives the inner
// front wheel more angle than the outer one (Ackermann) so the car turns without scrubbing.
namespace zv {

struct DrivePreset;

class SteeringResponse {
public:
    /// Once per physics step: moves the steer value towards `wish` (-1..1) over `dt` seconds.
    /// Returns the new steer value.
    float update(float wish, const DrivePreset& preset, float dt);
    /// The steer value now, -1 full left .. 1 full right.
    float value() const { return value_; }
    void reset() { value_ = 0.0f; }

    /// Lock at a speed, degrees: maxSteerAngle at rest narrowing to highSpeedSteerAngle at the
    /// preset's steerLimitSpeed (km/h) and beyond.
    static float lockAt(const DrivePreset& preset, float speedKmh);
    /// The two front wheel angles (degrees, positive right) for a centre-line angle, given the
    /// wheelbase and track in metres.
    static void ackermann(float centreDegrees, float wheelbase, float track, float& leftDegrees, float& rightDegrees);

private:
    float value_ = 0.0f;
};

}  // namespace zv
