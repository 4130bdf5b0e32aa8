#pragma once
// The player vehicle's controller, on the object with the car's RigidBody (tagged "Player" for the
// player's car). Every physics step it reads the driver (the player's devices, or a VehicleDriver
// such as the autopilot that has taken the car, through the same pedals), runs the engine through its torque
// curve and the automatic gearbox, steers the front wheels with a speed-sensitive lock, brakes with
// anti-lock, holds the rear with the handbrake, lets the traction and stability assists step in,
// and sets the four WheelColliders' torques, angles and tyre grip from the behaviour preset in
// VehicleSettings. It also pushes against the car with air drag and plays the engine and tyre loops.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "packages/drive/AutomaticGearbox.h"
#include "packages/drive/DriveAssists.h"
#include "packages/drive/DriveCommand.h"
#include "packages/drive/EngineTorqueCurve.h"
#include "packages/drive/PedalMapper.h"
#include "packages/drive/SteeringResponse.h"
#include "packages/drive/VehicleSound.h"

namespace zv {

class AudioClip;
class RigidBody;
class VehicleDriver;
class WheelCollider;
struct DrivePreset;
struct DriverPedals;

class VehicleController : public Component {
public:
    enum class DriveType { RearWheels = 0, FrontWheels = 1, AllWheels = 2 };

    // ---- designer-set fields ----
    /// The wheels; any left empty are found among the car's WheelColliders by where they sit
    /// (front = larger local z, left = smaller local x).
    Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    DriveType driveType = DriveType::RearWheels;
    EngineTorqueCurve engine;
    GearboxSetup gearbox;
    /// Share of the engine's torque that reaches the wheels.
    float driveEfficiency = 0.9f;
    /// Service brake at full pedal, N m per front wheel; the rear wheels get rearBrakeShare of it.
    float maxBrakeTorque = 2000.0f;
    float rearBrakeShare = 0.65f;
    /// Handbrake on each rear wheel, N m.
    float handbrakeTorque = 4000.0f;
    /// Top speed backwards, km/h: the drive fades out over the last 3 km/h below it, as a
    /// car's reverse gear runs out of revs.
    float maxReverseSpeed = 22.0f;
    /// Air drag: force = dragCoefficient x speed^2, N per (m/s)^2 (half the air density x Cd x area).
    float dragCoefficient = 0.5f;
    /// Multiplies every tyre's grip (1 dry road; lower for wet or ice).
    float gripScale = 1.0f;
    /// When false the player's input is ignored and the car brakes to a stop (cut-scenes).
    bool canControl = true;
    /// False for cars the player never drives (the chase's fleeing car): only a driver that took
    /// them (their VehicleAutopilot) drives them, and they hold still without it.
    bool playerInput = true;
    /// Set by the game while a screen covers the level (objective, pause, a result): the player's
    /// input is ignored and the car brakes as with canControl false. Kept apart from canControl so
    /// that a screen closing never hands control back in the middle of a cut-scene.
    bool inputSuspended = false;
    /// Engine and tyre loops (content paths); either may be empty.
    std::shared_ptr<AudioClip> engineClip;
    std::shared_ptr<AudioClip> skidClip;

    // ---- what other components read ----
    /// Speed in km/h, never negative: the body's velocity now x 3.6 (0 without a body).
    float currentSpeed() const;
    /// Speed along the car's nose now, m/s (negative while reversing).
    float forwardSpeed() const;
    /// Steering now, -1 full left .. 1 full right.
    float steerInput() const { return steering_.value(); }
    /// The last step's command after direction handling: throttle 0..1, brake 0..1, handbrake.
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    bool handbrakeInput() const { return handbrake_; }
    /// -1 reverse, 1.. forward gears.
    int gear() const { return gearbox_.gear(); }
    /// The way the pedals drive now, as a player reads it off the R on the dashboard: +1 the
    /// accelerator drives forward, -1 the brake pedal drives backwards (see PedalMapper).
    int pedalDirection() const { return pedals_.direction(); }
    /// Engine speed, rpm.
    float engineRpm() const { return engineRpm_; }
    /// Angle between the car's nose and its direction of travel, degrees (positive: sliding to
    /// the right of the nose); 0 below 2 m/s.
    float slipAngle() const { return slipAngle_; }
    /// The preset index applied to the tyres now (0..3).
    int appliedPreset() const { return appliedPreset_; }
    /// The front axle to rear axle distance and the track, metres (from the wheels at start).
    float wheelbase() const { return wheelbase_; }
    float track() const { return track_; }
    /// The wheel in a slot (see WheelSlot), or nullptr.
    WheelCollider* wheel(int slot) const;
    /// The car's RigidBody, or nullptr.
    RigidBody* body() const;
    const DriveAssists& assists() const { return assists_; }
    const VehicleSound& sound() const { return sound_; }

    /// Drives with this command for the next physics step only, in place of the player
    /// (tests, scripted moments). Called before the step.
    void overrideCommand(const DriveCommand& c) { override_ = c; }
    /// `driver` (a component, such as the autopilot) drives the car from the next physics step on,
    /// in place of the player's devices, whenever it is active and wants to drive. One driver at a
    /// time: a later one replaces it. The controller holds it by a safe reference.
    void takeDriver(Component& component, VehicleDriver& driver);
    /// Lets go of `driver` if it is the one holding the car.
    void dropDriver(const VehicleDriver& driver);
    /// The driver holding the car, or nullptr.
    VehicleDriver* driver() const;
    /// Back to a standing start: first gear, centred steering, no assists' memory.
    void resetDrive();

    /// Finds the body and wheels and checks the engine and gearbox (one error line when unusable).
    void onStart() override;
    /// Every physics step: reads the driver and sets the wheels' torques, angles and grip.
    void onPhysicsStep() override;
    /// Every frame: the engine and tyre sounds.
    void onUpdate() override;

private:
    void findWheels();
    void measureGeometry();
    void applyPreset(const DrivePreset& preset, bool handbrake);
    DriveCommand playerCommand(float forward);
    DriveCommand pedalCommand(const DriverPedals& p, float forward);
    void drive(DriveCommand cmd, const DrivePreset& preset, float dt);

    RigidBody* body_ = nullptr;
    std::array<WheelCollider*, 4> wheels_{};
    std::array<bool, 4> driven_{};
    bool ready_ = false;
    float wheelbase_ = 2.6f;
    float track_ = 1.6f;

    AutomaticGearbox gearbox_;
    SteeringResponse steering_;
    PedalMapper pedals_;
    DriveAssists assists_;
    VehicleSound sound_;
    std::optional<DriveCommand> override_;
    Ref<Component> driverComponent_;
    VehicleDriver* driver_ = nullptr;

    int appliedPreset_ = -1;
    bool rearGripCut_ = false;
    float speedKmh_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    float engineRpm_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool handbrake_ = false;
    float slipAngle_ = 0.0f;
    float slide_ = 0.0f;
};

}  // namespace zv
