#pragma once
// The player vehicle's settings for the whole run: which on-screen controls steer it, the
// behaviour preset every controller follows and whether it accelerates by itself. Each world owns
// one (a service of the world, made by the drive module from the run's settings); the game's
// control-scheme and mode components write it, the controllers and the on-screen controls read it
// every step, so a change takes effect at once.
namespace zv {

class World;

class VehicleSettings {
public:
    /// The settings of `world`; a world that has none yet gets them with their first values.
    static VehicleSettings& of(World& world);

    /// Steer with the on-screen steering wheel (the player drags it round; it springs back).
    bool steeringWheelControl = false;
    /// Steer by tilting the device (or its stand-in). With both flags off: on-screen buttons.
    bool tiltControl = false;
    /// 0 simulator, 1 sport, 2 loose, 3 drift (see DrivePreset). Out-of-range values use the nearest.
    int behaviourPreset = 0;
    /// Auto race: the car accelerates by itself; the brake pedal still brakes and reverses.
    bool autoAccelerate = false;

    /// Tilt steering: the roll, in degrees, that gives full lock.
    float tiltFullLockDegrees = 25.0f;
    /// Tilt steering: roll below this many degrees counts as straight.
    float tiltDeadZoneDegrees = 2.0f;
    /// Tilt steering: the smallest steer share once past the dead zone (anti-dead zone, 0..1).
    float tiltMinimumSteer = 0.08f;
    /// Tilt steering: the roll, in degrees, that counts as level (set by calibrateTilt()).
    float tiltNeutralDegrees = 0.0f;

    /// Takes the current roll reading as level. Called by a calibrate button.
    void calibrateTilt(float currentRollDegrees) { tiltNeutralDegrees = currentRollDegrees; }
    /// The preset index clamped to 0..3.
    int presetIndex() const;
    /// Everything back to its first value (tests, a fresh run).
    void reset() { *this = VehicleSettings(); }
};

}  // namespace zv
