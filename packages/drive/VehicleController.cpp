/*
 * Turns one driver's command per physics step into torques, steering angles and tyre grip for four
 * wheels. onStart finds the body and wheels and sets ready_ only if everything checks out; until
 * then the step and the sound update do nothing. Each step, onPhysicsStep measures speed and slip
 * angle, picks a command source and hands the command to drive, then adds drift torque and air
 * drag to the body. drive works through direction, steering, engine, brakes and assists in that
 * order, because later stages rework the motor and brake values of earlier ones. onUpdate only
 * turns the results kept by the last step into sound.
 */
#include "packages/drive/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "packages/drive/DrivePreset.h"
#include "packages/drive/DriverInputReader.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/VehicleDriver.h"
#include "packages/drive/VehicleSettings.h"
#include "packages/drive/Angles.h"

namespace zv {

namespace {
constexpr float kRpmToRadS = 6.28318531f / 60.0f;
constexpr float kDiffLock = 0.6f;            // share of the torque the differential may move to the slower wheel
constexpr float kDiffClutchTorque = 600.0f;  // N m the differential's clutch can hold a spinning wheel back with
}  // namespace

WheelCollider* VehicleController::wheel(int slot) const {
    return slot >= 0 && slot < 4 ? wheels_[static_cast<size_t>(slot)] : nullptr;
}

RigidBody* VehicleController::body() const { return body_; }

// Looks the body up when onStart has not cached it yet, so other components can ask at any time.
// The speed includes sideways and vertical motion, unlike forwardSpeed.
float VehicleController::currentSpeed() const {
    const RigidBody* b = body_ ? body_ : gameObject().getComponent<RigidBody>();
    return b ? glm::length(b->velocity) * 3.6f : 0.0f;
}

float VehicleController::forwardSpeed() const {
    const RigidBody* b = body_ ? body_ : gameObject().getComponent<RigidBody>();
    return b ? glm::dot(b->velocity, transform().forward()) : 0.0f;
}

// The same object is held twice: the component reference tells whether it still exists, and the
// raw pointer gives the driver interface. driver() tests the first before handing out the second,
// so set and clear them together.
void VehicleController::takeDriver(Component& component, VehicleDriver& driver) {
    driverComponent_ = &component;
    driver_ = &driver;
}

// Compared by address, so a driver that has already been replaced cannot throw out its successor.
void VehicleController::dropDriver(const VehicleDriver& driver) {
    if (driver_ != &driver) return;
    driverComponent_.reset();
    driver_ = nullptr;
}

VehicleDriver* VehicleController::driver() const { return driverComponent_ ? driver_ : nullptr; }

// Also discards a pending override. The driver holding the car, the applied preset and the engine
// speed are left as they are.
void VehicleController::resetDrive() {
    gearbox_.reset();
    steering_.reset();
    pedals_.reset();
    assists_.reset();
    override_.reset();
}

void VehicleController::onStart() {
    body_ = gameObject().getComponent<RigidBody>();
    if (!body_) {
        log::errorf("VehicleController on '{}': the object has no RigidBody; the car cannot drive", gameObject().name());
        return;
    }
    std::string error;
    if (!engine.valid(error) || !AutomaticGearbox::validate(gearbox, error)) {
        log::errorf("VehicleController on '{}': {}", gameObject().name(), error);
        return;
    }
    // Must come before measureGeometry, which dereferences all four wheel pointers without a
    // check.
    findWheels();
    if (std::count(wheels_.begin(), wheels_.end(), nullptr) > 0) {
        log::errorf("VehicleController on '{}': needs four WheelColliders (front and rear, left and right)",
                    gameObject().name());
        return;
    }
    measureGeometry();
    // Slot order is front left, front right, rear left, rear right. AllWheels passes both tests,
    // so all four entries become true.
    driven_ = {driveType != DriveType::RearWheels, driveType != DriveType::RearWheels,
               driveType != DriveType::FrontWheels, driveType != DriveType::FrontWheels};
    resetDrive();
    sound_.attach(gameObject(), engineClip, skidClip);
    ready_ = true;
}

// Wheels set by the designer keep their slots. The others are sorted by position: at or ahead of
// their mean local z is front, negative local x is left. With four unassigned wheels at z 1.3,
// 1.3, -1.3 and -1.3 the mean is 0, which gives two front and two rear. The first wheel found for
// a slot keeps it, and a slot nobody fills stays null for onStart to report.
void VehicleController::findWheels() {
    wheels_ = {frontLeftWheel.get(), frontRightWheel.get(), rearLeftWheel.get(), rearRightWheel.get()};
    if (std::count(wheels_.begin(), wheels_.end(), nullptr) == 0) return;
    std::vector<WheelCollider*> all = gameObject().getComponentsInChildren<WheelCollider>();
    std::erase_if(all, [&](WheelCollider* w) { return std::find(wheels_.begin(), wheels_.end(), w) != wheels_.end(); });
    if (all.empty()) return;
    float meanZ = 0.0f;
    for (WheelCollider* w : all) meanZ += transform().inverseTransformPoint(w->transform().position()).z;
    meanZ /= static_cast<float>(all.size());
    for (WheelCollider* w : all) {
        const glm::vec3 p = transform().inverseTransformPoint(w->transform().position());
        const size_t slot = (p.z >= meanZ ? 0u : 2u) + (p.x < 0.0f ? 0u : 1u);
        if (!wheels_[slot]) wheels_[slot] = w;
    }
}

// Averages the left and right wheelbase and the front and rear track. The 0.5 m floor keeps the
// yaw calculation in drive from dividing by zero or a negative length.
void VehicleController::measureGeometry() {
    auto local = [&](size_t i) { return transform().inverseTransformPoint(wheels_[i]->transform().position()); };
    const glm::vec3 fl = local(kFrontLeft), fr = local(kFrontRight), rl = local(kRearLeft), rr = local(kRearRight);
    wheelbase_ = std::max(0.5f, 0.5f * ((fl.z + fr.z) - (rl.z + rr.z)));
    track_ = std::max(0.5f, 0.5f * ((fr.x - fl.x) + (rr.x - rl.x)));
}

// Runs only when the preset index or the handbrake state changes, so a new gripScale takes effect
// at the next such change. The friction is copied afresh from the preset before it is scaled;
// scaling the wheel's current values instead would compound the factors with each handbrake pull.
void VehicleController::applyPreset(const DrivePreset& p, bool handbrake) {
    const int index = VehicleSettings::of(world()).presetIndex();
    if (index == appliedPreset_ && handbrake == rearGripCut_) return;
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider& w = *wheels_[i];
        const bool front = i < 2;
        w.forwardFriction = front ? p.frontForward : p.rearForward;
        w.sidewaysFriction = front ? p.frontSideways : p.rearSideways;
        w.forwardFriction.stiffness *= gripScale;
        w.sidewaysFriction.stiffness *= gripScale;
        if (!front && handbrake) w.sidewaysFriction.stiffness *= p.handbrakeRearGrip;
    }
    appliedPreset_ = index;
    rearGripCut_ = handbrake;
}

DriveCommand VehicleController::playerCommand(float forward) {
    const Input* input = world().service<Input>();
    if (!canControl || !playerInput || inputSuspended || !input) {
        // Forgets the pedal mapping's state, so control returns from a fresh start rather than
        // from the direction held before the input was cut.
        pedals_.reset();
        return DriveCommand{0.0f, 0.0f, 1.0f, false};
    }
    return pedalCommand(DriverInputReader::read(*input, OnScreenDriveInput::of(world()), VehicleSettings::of(world())),
                        forward);
}

DriveCommand VehicleController::pedalCommand(const DriverPedals& p, float forward) {
    DriveCommand c = pedals_.map(p.accelerate, p.brake, forward, p.steer, p.handbrake);
    // A driver that regulates its own speed sets this flag to keep its part throttle out of the
    // creep control in drive.
    c.rawThrottle = p.holdsOwnSpeed;
    return c;
}

void VehicleController::onPhysicsStep() {
    if (!ready_ || !body_) return;
    const float dt = world().time().fixedDelta();
    const glm::vec3 v = body_->velocity;
    const glm::vec3 nose = transform().forward();
    const glm::vec3 right = transform().right();
    forwardSpeed_ = glm::dot(v, nose);
    speedKmh_ = glm::length(v) * 3.6f;
    const float lateral = glm::dot(v, right);
    // The forward speed's magnitude is used so that reversing straight reads 0 rather than 180
    // degrees. Moving 10 m/s forward and 10 m/s to the right gives 45. Below 2 m/s on both axes
    // the angle would be mostly noise, so it is 0.
    slipAngle_ = std::fabs(forwardSpeed_) > 2.0f || std::fabs(lateral) > 2.0f
                     ? std::atan2(lateral, std::fabs(forwardSpeed_)) * kRadToDeg
                     : 0.0f;

    DriveCommand cmd;
    VehicleDriver* other = driver();
    // An override comes first and is used up by this step; next comes a driver that is enabled and
    // willing, then the player. Testing other first also guarantees that driverComponent_ still
    // refers to a live component when it is dereferenced.
    if (override_) {
        cmd = *override_;
        override_.reset();
    } else if (other && driverComponent_->isActiveAndEnabled() && other->wantsToDrive()) {
        cmd = pedalCommand(other->pedals(*this), forwardSpeed_);
    } else {
        cmd = playerCommand(forwardSpeed_);
    }
    const DrivePreset& preset = DrivePresets::of(world()).forIndex(VehicleSettings::of(world()).presetIndex());
    drive(cmd, preset, dt);

    // Drift assist: past the preset's slide angle, turn the nose back towards the travel.
    if (preset.driftAssist > 0.0f && preset.driftAngleLimit > 0.0f && forwardSpeed_ > 3.0f) {
        // Only the part beyond the limit remains: a slip of -25 degrees with a limit of 15 gives
        // -10, and anything within the limit gives 0.
        const float excess = slipAngle_ - std::clamp(slipAngle_, -preset.driftAngleLimit, preset.driftAngleLimit);
        if (excess != 0.0f) {
            // A slide to the left of the nose (negative) needs a turn to the left (negative yaw).
            const float yawRate = glm::dot(body_->angularVelocity, transform().up());
            const float inertia = body_->mass * 1.8f;  // about a car's yaw inertia, kg m^2
            // A spring on the excess angle plus a damper on the yaw rate. The damper acts only
            // while the car turns against the wanted correction, so it stops a growing slide but
            // does not slow the recovery. An excess of -10 degrees alone asks for about -1.75
            // rad/s^2 before the driftAssist factor.
            const float torque = preset.driftAssist * inertia * (10.0f * excess / kRadToDeg - 2.0f * yawRate * (excess * yawRate < 0.0f ? 1.0f : 0.0f));
            body_->addTorque(transform().up() * torque);
        }
    }
    // Air drag against the motion.
    const float speed = glm::length(v);
    if (speed > 0.1f) body_->addForce(-dragCoefficient * speed * v);
}

void VehicleController::drive(DriveCommand cmd, const DrivePreset& preset, float dt) {
    cmd.throttle = std::clamp(cmd.throttle, -1.0f, 1.0f);
    cmd.brake = std::clamp(cmd.brake, 0.0f, 1.0f);

    // Direction: a wish against the gear selects the other direction near standstill, or brakes.
    const int wanted = cmd.throttle > 0.02f ? 1 : (cmd.throttle < -0.02f ? -1 : 0);
    // At 5 m/s forwards a throttle of -0.8 becomes a brake of 0.8 with no throttle; once the car
    // is below 1 m/s the same wish selects reverse.
    if (wanted != 0 && wanted != gearbox_.direction()) {
        if (std::fabs(forwardSpeed_) < 1.0f) {
            gearbox_.selectDirection(wanted);
        } else {
            cmd.brake = std::max(cmd.brake, std::fabs(cmd.throttle));
            cmd.throttle = 0.0f;
        }
    }
    float throttle = std::fabs(cmd.throttle);
    const float along = forwardSpeed_ * static_cast<float>(gearbox_.direction());  // speed in the gear's direction

    // Creeping: at parking speed part throttle asks for a speed, so a car edges into a bay.
    if (preset.creepSpeed > 0.0f && !cmd.rawThrottle && throttle > 0.0f && throttle < 0.6f && along < preset.creepSpeed + 0.5f) {
        // With a creepSpeed of 2 m/s, a throttle of 0.3 asks for 1 m/s. At 0.5 m/s the error of
        // 0.5 gives a throttle of 0.15; at 1.5 m/s the throttle is 0 and the brake is at least
        // 0.15. The throttle never exceeds what the driver asked for.
        const float target = throttle / 0.6f * preset.creepSpeed;
        const float error = target - along;
        throttle = std::clamp(error * 0.3f, 0.0f, throttle);
        if (error < -0.4f) cmd.brake = std::max(cmd.brake, std::min(0.3f, -error * 0.3f));
    }
    // Holding still with nothing pressed.
    if (throttle < 0.02f && std::fabs(forwardSpeed_) < 0.4f) cmd.brake = std::max(cmd.brake, 0.25f);

    handbrake_ = cmd.handbrake;
    applyPreset(preset, cmd.handbrake);

    // Steering, with the counter-steer assist turning the wheels into a slide.
    float steer = steering_.update(cmd.steer, preset, dt);
    const float lock = SteeringResponse::lockAt(preset, speedKmh_);
    // Kept apart from steer because the stability assist further down needs the driver's own wish,
    // without the counter-steer. Dividing the slip by the lock turns degrees into a share of full
    // steering: 10 degrees at a strength of 0.5 and a lock of 30 adds about 0.17.
    float wheelSteer = steer;
    if (preset.counterSteer > 0.0f && forwardSpeed_ > 4.0f && std::fabs(slipAngle_) > 4.0f)
        wheelSteer = std::clamp(steer + preset.counterSteer * slipAngle_ / lock, -1.0f, 1.0f);
    float leftAngle, rightAngle;
    SteeringResponse::ackermann(wheelSteer * lock, wheelbase_, track_, leftAngle, rightAngle);
    wheels_[kFrontLeft]->steerAngle = leftAngle;
    wheels_[kFrontRight]->steerAngle = rightAngle;
    wheels_[kRearLeft]->steerAngle = 0.0f;
    wheels_[kRearRight]->steerAngle = 0.0f;

    // Engine and gearbox.
    // Each driven axle has a limited-slip differential: the engine follows the slower wheel more
    // than the faster one, and the faster one gets less of the torque.
    int drivenCount = 0;
    float wheelRpm = 0.0f;
    std::array<float, 4> split{};
    for (size_t axle = 0; axle < 4; axle += 2) {
        if (!driven_[axle]) continue;
        const float a = wheels_[axle]->rpm(), b = wheels_[axle + 1]->rpm();
        // Weighted by load: a wheel in the air or barely touching spins freely and says little
        // about the engine's speed.
        WheelHit ha, hb;
        const float la = wheels_[axle]->getGroundHit(ha) ? std::max(0.0f, ha.force) : 0.0f;
        const float lb = wheels_[axle + 1]->getGroundHit(hb) ? std::max(0.0f, hb.force) : 0.0f;
        // A wheel at 100 rpm carrying 3000 N beside an unloaded one at 900 rpm gives 100 rpm. With
        // next to no load on either wheel the plain mean avoids a division by zero.
        wheelRpm += la + lb > 1.0f ? (a * la + b * lb) / (la + lb) : 0.5f * (a + b);
        // With a at 100 rpm and b at 400, the bias is 0.6 x 300 / 550, about 0.33, so a gets 66%
        // of the axle's torque and b 34%. The shares always add up to 1. The added 50 rpm keeps
        // small differences near standstill from swinging the split.
        const float bias = kDiffLock * std::clamp((b - a) / (std::fabs(a) + std::fabs(b) + 50.0f), -1.0f, 1.0f);
        split[axle] = 0.5f + 0.5f * bias;
        split[axle + 1] = 0.5f - 0.5f * bias;
        drivenCount += 2;
    }
    const int axles = drivenCount / 2;
    wheelRpm /= static_cast<float>(std::max(1, axles));
    // Shift on the road speed: spinning wheels must not drive the box into top gear.
    const float radius = wheels_[driven_[kRearLeft] ? kRearLeft : kFrontLeft]->radius;
    const float roadRpm = std::fabs(forwardSpeed_) / (6.28318531f * std::max(0.05f, radius)) * 60.0f;
    // On a 0.3 m wheel, 10 m/s is about 318 rpm, so the gearbox sees at most about 687 however
    // fast the wheels spin. The extra 50 rpm leaves some reading at rest.
    gearbox_.update(gearbox, std::min(std::fabs(wheelRpm), roadRpm * 2.0f + 50.0f), throttle, dt);
    const float ratio = gearbox_.totalRatio(gearbox);
    const float fromWheels = wheelRpm * ratio;
    // The clutch slips below the launch speed, so the engine can pull away from rest.
    const float launch = engine.idleRpm + throttle * (engine.peakRpm * 0.6f - engine.idleRpm);
    const float rpm = std::max({fromWheels, engine.idleRpm, throttle > 0.0f ? launch : 0.0f});
    // Eases towards the new speed by at most 15000 rpm per second, or 300 rpm in a 0.02 s step.
    // The torque below is taken from the unsmoothed rpm; this value serves engine braking and the
    // sound.
    engineRpm_ += std::clamp(std::min(rpm, engine.limitRpm * 1.03f) - engineRpm_, -15000.0f * dt, 15000.0f * dt);

    // Reverse runs out at maxReverseSpeed: the drive fades over the last few km/h below it.
    if (gearbox_.direction() < 0) {
        constexpr float kReverseFadeKmh = 3.0f;
        // With a limit of 22 km/h, reversing at 20.5 leaves half the throttle and at 22 none,
        // which also lets the engine braking below act.
        throttle *= std::clamp((maxReverseSpeed - std::max(0.0f, -forwardSpeed_) * 3.6f) / kReverseFadeKmh, 0.0f, 1.0f);
    }
    float axleTorque = 0.0f;
    if (!gearbox_.shifting() && throttle > 0.0f)
        axleTorque = engine.torqueAt(rpm) * throttle * preset.torqueScale * std::fabs(ratio) * driveEfficiency;
    const float sign = static_cast<float>(gearbox_.direction());

    std::array<float, 4> motor{}, brake{};
    for (size_t i = 0; i < 4; ++i) {
        // Each driven axle gets an equal part and split divides it between its two wheels, so the
        // four values add up to axleTorque. The sign comes from the gearbox direction, which is
        // why the torque uses the ratio's magnitude.
        if (driven_[i]) motor[i] = sign * axleTorque * split[i] / static_cast<float>(std::max(1, axles));
        brake[i] = cmd.brake * maxBrakeTorque * (i < 2 ? 1.0f : rearBrakeShare);
    }
    // The differential's clutch holds back a wheel that spins much faster than its partner.
    for (size_t axle = 0; axle < 4; axle += 2) {
        if (!driven_[axle]) continue;
        const float a = std::fabs(wheels_[axle]->rpm()), b = std::fabs(wheels_[axle + 1]->rpm());
        const size_t fast = a > b ? axle : axle + 1;
        // Wheels at 130 and 100 rpm give 0.15, and after the 0.1 allowance for normal cornering 30
        // N m of braking. At 400 against 100 rpm the full 600 applies.
        const float excess = (std::max(a, b) - std::min(a, b)) / (std::min(a, b) + 100.0f);
        brake[fast] += kDiffClutchTorque * std::clamp(excess - 0.1f, 0.0f, 1.0f);
    }
    // Engine braking on a closed throttle.
    if (throttle < 0.02f && std::fabs(forwardSpeed_) > 1.0f) {
        // With a maxTorque of 300, a total ratio of 10 and the engine at half its limit, two
        // driven wheels each get 90 N m.
        const float share = std::clamp(engineRpm_ / engine.limitRpm, 0.0f, 1.0f);
        for (size_t i = 0; i < 4; ++i)
            if (driven_[i])
                brake[i] += 0.12f * engine.maxTorque * std::fabs(ratio) * share / static_cast<float>(drivenCount);
    }
    std::array<WheelReading, 4> readings{};
    float slide = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        WheelHit hit;
        readings[i].present = true;
        readings[i].grounded = wheels_[i]->getGroundHit(hit);
        readings[i].forwardSlip = hit.forwardSlip;
        if (readings[i].grounded) {
            const float spinSpeed = std::fabs(wheels_[i]->rpm() * kRpmToRadS * wheels_[i]->radius);
            const float groundSpeed = glm::dot(body_->velocity, hit.forwardDir);
            slide = std::max(slide, sound_.wheelSlide(hit.sidewaysSlip, wheels_[i]->rpm(), spinSpeed, groundSpeed));
        }
    }
    slide_ = slide;
    // The assists work on the motor and brake values before these reach the wheels, so each one
    // sees what the previous one left.
    if (preset.antiLock) assists_.antiLock(readings, brake, dt);
    if (preset.tractionControl) assists_.traction(readings, motor, brake, preset.tractionSlip, dt);
    if (preset.stability > 0.0f) {
        const float centre = steer * lock / kRadToDeg;
        // The yaw rate a car without slip would have at this steering angle, capped at what 0.9 g
        // of sideways grip allows. At 20 m/s, 10 degrees on a 2.6 m wheelbase would ask for 1.36
        // rad/s but is cut to 0.44.
        float wantedYaw = forwardSpeed_ * std::tan(centre) / wheelbase_;
        const float limit = 0.9f * 9.81f / std::max(1.0f, std::fabs(forwardSpeed_));
        wantedYaw = std::clamp(wantedYaw, -limit, limit);
        const float yaw = glm::dot(body_->angularVelocity, transform().up());
        const float keep = assists_.stability(yaw, wantedYaw, forwardSpeed_, preset.stability, maxBrakeTorque * 0.6f, brake);
        for (float& m : motor) m *= keep;
    }
    // The handbrake locks the rear and declutches it.
    if (cmd.handbrake) {
        // Comes after the assists, so neither anti-lock nor stability can ease the handbrake off.
        for (size_t i = 2; i < 4; ++i) {
            brake[i] += handbrakeTorque;
            motor[i] = 0.0f;
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        wheels_[i]->motorTorque = motor[i];
        wheels_[i]->brakeTorque = brake[i];
    }
    throttle_ = throttle;
    // The brake command after direction handling, not the wheel torque: engine braking, the
    // assists and the handbrake do not show in it.
    brake_ = cmd.brake;
}

void VehicleController::onUpdate() {
    if (!ready_) return;
    // 0 at idle and 1 at the limit: 3800 rpm between 800 and 6800 gives 0.5.
    const float share = (engineRpm_ - engine.idleRpm) / std::max(1.0f, engine.limitRpm - engine.idleRpm);
    sound_.update(share, throttle_, slide_, world().time().delta());
}

}  // namespace zv
