// The vehicle module: registers the car family, the steering wheel and the driver's hands, the
// wheel models that follow their colliders, skid marks, impact sounds, brake lights and the
// dashboard needle with the scene files. Designer references the components cannot work
// without are required, so `zelvora --check` reports them.
#include "engine/app/Module.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "packages/drive/VehicleController.h"
#include "game/cameras/CarCameraControl.h"
#include "game/cameras/MouseLook2.h"
#include "game/vehicle/BrakeLights.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CollisionSound.h"
#include "game/vehicle/Hands.h"
#include "game/vehicle/Help.h"
#include "game/vehicle/SkidMarkPool.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/SpeedometerNeedle.h"
#include "game/vehicle/SteeringWheelRotation.h"
#include "game/vehicle/WheelMeshFollower.h"

namespace zv::game {
namespace {

// Each string is a literal separate from the member pointer beside it, so renaming a C++ member
// leaves the registered name as it was.
void registerCarFamily(TypeRegistry& reg) {
    reg.add<car>("car", [](TypeBuilder<car>& t) {
        t.field("controlled", &car::controlled);
        t.field("fourWheelDrive", &car::fourWheelDrive);
        t.field("centerOfMass", &car::centerOfMass, Required);
        t.field("steerWheel", &car::steerWheel);
        t.field("steerAngle", &car::steerAngle);
        t.field("cams", &car::cams, Required);
        t.field("backLights", &car::backLights, Required);
        t.field("hands", &car::hands, Required);
        t.field("color", &car::color);
        t.field("Cdrag", &car::Cdrag);
        t.field("maxTorque", &car::maxTorque);
        t.field("maxBrakeTorque", &car::maxBrakeTorque);
        t.field("MaxWheelRotateAngle", &car::MaxWheelRotateAngle);
        t.field("lowestSpeedAtSteer", &car::lowestSpeedAtSteer);
        t.field("lowSpeedSteerAngle", &car::lowSpeedSteerAngle);
        t.field("highSpeedSteerAngle", &car::highSpeedSteerAngle);
        t.field("steerWheelRotateFactor", &car::steerWheelRotateFactor);
        // Two sets of four wheel references follow, told apart by spelling alone. Keep each string
        // beside the member of the same name, as a swap between two members of one type would
        // still compile.
        t.field("WheelFrontRight", &car::WheelFrontRight, Required);
        t.field("WheelFrontLeft", &car::WheelFrontLeft, Required);
        t.field("WheelRearRight", &car::WheelRearRight, Required);
        t.field("WheelRearLeft", &car::WheelRearLeft, Required);
        t.field("wheelFR", &car::wheelFR, Required);
        t.field("wheelFL", &car::wheelFL, Required);
        t.field("wheelRR", &car::wheelRR, Required);
        t.field("wheelRL", &car::wheelRL, Required);
        t.method("SteerWheelControl", &car::SteerWheelControl);
    });
    reg.add<cameraControl>("cameraControl", [](TypeBuilder<cameraControl>& t) {
        t.field("car1", &cameraControl::car1, Required);
        t.field("target", &cameraControl::target, Required);
        t.field("xSpeed", &cameraControl::xSpeed);
        t.field("ySpeed", &cameraControl::ySpeed);
        t.field("zoomSpeed", &cameraControl::zoomSpeed);
        t.field("minValueY", &cameraControl::minValueY);
        t.field("maxValueY", &cameraControl::maxValueY);
        t.field("smoothTime", &cameraControl::smoothTime);
        t.field("distance", &cameraControl::distance);
    });
    // Registered by name alone, with no builder, so no field of it is exposed here.
    reg.add<help>("help");
    reg.add<MouseLook2>("MouseLook2", [](TypeBuilder<MouseLook2>& t) {
        t.field("axes", &MouseLook2::axes);
        t.field("sensitivityX", &MouseLook2::sensitivityX);
        t.field("sensitivityY", &MouseLook2::sensitivityY);
        t.field("minimumX", &MouseLook2::minimumX);
        t.field("maximumX", &MouseLook2::maximumX);
        t.field("minimumY", &MouseLook2::minimumY);
        t.field("maximumY", &MouseLook2::maximumY);
        t.field("rotationY", &MouseLook2::rotationY);
    });
}

void registerWheelAndMarks(TypeRegistry& reg) {
    reg.add<SteeringWheelRotation>("SteeringWheelRotation", [](TypeBuilder<SteeringWheelRotation>& t) {
        // Divides the speed in m/s to give the blend between the two steer angles. At 22.5 m/s the
        // default 45 gives 0.5, so full input means 16.5 degrees between 32 and 1, which the code
        // multiplies by 10 for a wheel target of 165 degrees before the random offset.
        t.field("lowestSpeedAtSteer", &SteeringWheelRotation::lowestSpeedAtSteer);
        // The blend timer returns to 0 after each completed update, so this acts per frame: at 1.0
        // and 60 frames a second the wheel closes about 1/60 of the remaining gap each frame.
        t.field("steerWheelRotateFactor", &SteeringWheelRotation::steerWheelRotateFactor);
        t.field("lowSpeedSteerAngle", &SteeringWheelRotation::lowSpeedSteerAngle);
        t.field("highSpeedSteerAngle", &SteeringWheelRotation::highSpeedSteerAngle);
        // Required although the code tolerates it unset: the angle would still be published, but
        // no wheel would turn.
        t.field("steerWheel", &SteeringWheelRotation::steerWheel, Required);
        t.field("controlled", &SteeringWheelRotation::controlled);
        // Not required, since onStart() searches this object and its ancestors; with no body found
        // the speed counts as 0.
        t.field("RB", &SteeringWheelRotation::RB);
        // A direct call skips the `controlled` test, which sits in onUpdate().
        t.method("SteerWheelControl", &SteeringWheelRotation::SteerWheelControl);
    });
    reg.add<hands>("hands", [](TypeBuilder<hands>& t) {
        t.field("leftIkTarget", &hands::leftIkTarget, Required);
        t.field("leftIkTarget2", &hands::leftIkTarget2, Required);
        t.field("leftIkTarget3", &hands::leftIkTarget3, Required);
        t.field("leftIkTarget4", &hands::leftIkTarget4, Required);
        t.field("leftIkTarget5", &hands::leftIkTarget5, Required);
        t.field("rightIkTarget", &hands::rightIkTarget, Required);
        t.field("rightIkTarget2", &hands::rightIkTarget2, Required);
        t.field("rightIkTarget3", &hands::rightIkTarget3, Required);
        t.field("rightIkTarget4", &hands::rightIkTarget4, Required);
        t.field("rightIkTarget5", &hands::rightIkTarget5, Required);
        t.field("hintLeft", &hands::hintLeft, Required);
        t.field("hintRight", &hands::hintRight, Required);
        t.field("shoulderReach", &hands::shoulderReach);
    });
    reg.add<skidMarks>("skidMarks", [](TypeBuilder<skidMarks>& t) {
        // The two bump forces can be tuned here, but the volume range they map to is private and
        // unregistered, so it stays at 0.2 to 0.6.
        t.field("bumpMinForce", &skidMarks::bumpMinForce);
        t.field("bumpMaxForse", &skidMarks::bumpMaxForse);
        // Left optional because an unset car means the marks are not gated at all.
        t.field("car1", &skidMarks::car1);
        t.field("minToSlip", &skidMarks::minToSlip);
        t.field("rear", &skidMarks::rear);
        t.field("skidAt", &skidMarks::skidAt);
        t.field("markWidth", &skidMarks::markWidth);
        t.field("markLift", &skidMarks::markLift);
        // Used only while the pool has no material of its own, so the first wheel to lay a mark
        // with one set decides for all wheels.
        t.field("skidMaterial", &skidMarks::skidMaterial);
        t.field("skidSmoke", &skidMarks::skidSmoke);
        // Must exceed the distance covered in one physics step. At 60 steps a second the default 1
        // m is passed above 60 m/s, where each quad would restart the strip and have no area.
        t.field("maxStep", &skidMarks::maxStep);
    });
    reg.add<destroyAfter>("destroyAfter", [](TypeBuilder<destroyAfter>& t) { t.field("destroyTime", &destroyAfter::destroyTime); });
    // A pool placed in the scene is found before one is created, so these fields tune it; a pool
    // made on first use runs on the defaults.
    reg.add<SkidMarkPool>("SkidMarkPool", [](TypeBuilder<SkidMarkPool>& t) {
        // This and `quadsPerChunk` size the meshes when the first quad is laid, and values below 1
        // are raised to 1 there.
        t.field("chunkCount", &SkidMarkPool::chunkCount);
        t.field("quadsPerChunk", &SkidMarkPool::quadsPerChunk);
        // Four wheels at 60 steps a second lay 240 quads a second, filling 100 quads in about 0.42
        // s, just before the default 0.45 s closes the chunk; with fewer wheels sliding, the time
        // limit closes it first.
        t.field("chunkSeconds", &SkidMarkPool::chunkSeconds);
        // Measured from a chunk's newest quad: with 5 s, an age of 1.25 s leaves strength 0.75. A
        // value of 0 or less hides a chunk at the next update.
        t.field("lifetime", &SkidMarkPool::lifetime);
        t.field("material", &SkidMarkPool::material);
        t.field("fadeTo", &SkidMarkPool::fadeTo);
    });
    reg.add<collisionSound>("collisionSound", [](TypeBuilder<collisionSound>& t) {
        t.field("masterMixer", &collisionSound::masterMixer, Required);
        t.field("middleSound", &collisionSound::middleSound, Required);
        t.field("greatSound", &collisionSound::greatSound, Required);
        t.field("middleDamage", &collisionSound::middleDamage);
        t.field("greatDamage", &collisionSound::greatDamage);
    });
    reg.add<SpeedometerNeedle>("SpeedometerNeedle", [](TypeBuilder<SpeedometerNeedle>& t) {
        // Optional: onStart() looks for a body up the hierarchy, and without one the needle rests
        // at `zeroAngle`.
        t.field("body", &SpeedometerNeedle::body);
        // With the defaults 50 km/h is a quarter of the scale, so the needle stands at -120 + 240
        // * 0.25 = -60 degrees. A scale of 0 or less keeps it at `zeroAngle`.
        t.field("fullScale", &SpeedometerNeedle::fullScale);
        t.field("zeroAngle", &SpeedometerNeedle::zeroAngle);
        t.field("sweep", &SpeedometerNeedle::sweep);
    });
}

void registerCarParts(TypeRegistry& reg) {
    reg.add<BrakeLights>("BrakeLights", [](TypeBuilder<BrakeLights>& t) {
        t.field("lights", &BrakeLights::lights, Required);
        t.field("materialIndex", &BrakeLights::materialIndex);
        t.field("vehicle", &BrakeLights::vehicle);
        t.field("restEmission", &BrakeLights::restEmission);
        t.field("brakeEmission", &BrakeLights::brakeEmission);
        t.field("threshold", &BrakeLights::threshold);
    });
    reg.add<WheelMeshFollower>("WheelMeshFollower", [](TypeBuilder<WheelMeshFollower>& t) {
        // Without a collider the follower returns early each frame and the mesh stays where it was
        // placed.
        t.field("wheel", &WheelMeshFollower::wheel, Required);
        t.field("leftSide", &WheelMeshFollower::leftSide);
    });
}

// The one place that calls the three groups: a new group function has to be added here, or its
// types never reach the registry.
void registerVehicleTypes() {
    auto& reg = TypeRegistry::global();
    registerCarParts(reg);
    registerCarFamily(reg);
    registerWheelAndMarks(reg);
}

// Built during static initialisation, this passes the module's name and function pointer on;
// nothing else in the file refers to registerVehicleTypes(), so removing it would leave all these
// types unregistered.
const ModuleRegistration kModule{"vehicle", &registerVehicleTypes};

}  // namespace
}  // namespace zv::game
