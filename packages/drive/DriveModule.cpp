// The drive package's module: its component types and the "drive_to" script step.
#include <memory>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "packages/drive/DrivePedalButton.h"
#include "packages/drive/DrivePreset.h"
#include "packages/drive/DriveToStep.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/SteeringWheelControl.h"
#include "packages/drive/VehicleAutopilot.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleOnScreenControls.h"
#include "packages/drive/VehicleRecovery.h"
#include "packages/drive/VehicleSettings.h"

namespace zv {

namespace {

// Lets go of every on-screen control when a scene is replaced (its widgets go with it).
class DriveSystem : public FrameSystem {
public:
    // The holder counts live in a service of the world and not in the buttons, so a count left
    // over from the old scene would keep a pedal pressed in the new one. A button that still
    // believes it is held and lets go after the clear does no harm, because release() stops at
    // zero.
    void sceneLoaded(World& w) override {
        // Looks the service up without creating it: where no control has asked for the state yet,
        // there is nothing to let go.
        if (OnScreenDriveInput* s = w.service<OnScreenDriveInput>()) s->clear();
    }
};

// Names are paired with members by hand. Renaming a C++ member leaves its registered name as it
// was, while a new member stays unknown to the registry until it gets a line here.
void registerDriveTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<VehicleController>("VehicleController", [](TypeBuilder<VehicleController>& t) {
        t.field("frontLeftWheel", &VehicleController::frontLeftWheel);
        t.field("frontRightWheel", &VehicleController::frontRightWheel);
        t.field("rearLeftWheel", &VehicleController::rearLeftWheel);
        t.field("rearRightWheel", &VehicleController::rearRightWheel);
        t.field("driveType", &VehicleController::driveType);
        t.field("engine", &VehicleController::engine);
        t.field("gearbox", &VehicleController::gearbox);
        t.field("driveEfficiency", &VehicleController::driveEfficiency);
        t.field("maxBrakeTorque", &VehicleController::maxBrakeTorque);
        t.field("rearBrakeShare", &VehicleController::rearBrakeShare);
        t.field("handbrakeTorque", &VehicleController::handbrakeTorque);
        t.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
        t.field("dragCoefficient", &VehicleController::dragCoefficient);
        t.field("gripScale", &VehicleController::gripScale);
        t.field("canControl", &VehicleController::canControl);
        t.field("playerInput", &VehicleController::playerInput);
        t.field("engineClip", &VehicleController::engineClip);
        t.field("skidClip", &VehicleController::skidClip);
    });
    reg.add<VehicleRecovery>("VehicleRecovery",
                             [](TypeBuilder<VehicleRecovery>& t) { t.field("settings", &VehicleRecovery::settings); });
    reg.add<VehicleAutopilot>("VehicleAutopilot", [](TypeBuilder<VehicleAutopilot>& t) {
        t.field("target", &VehicleAutopilot::target);
        t.field("waypoints", &VehicleAutopilot::waypoints);
        t.field("loopWaypoints", &VehicleAutopilot::loopWaypoints);
        t.field("alignWithTarget", &VehicleAutopilot::alignWithTarget);
        t.field("reverseIntoTarget", &VehicleAutopilot::reverseIntoTarget);
        t.field("maxSpeed", &VehicleAutopilot::maxSpeed);
        t.field("maxReverseSpeed", &VehicleAutopilot::maxReverseSpeed);
        t.field("waypointRadius", &VehicleAutopilot::waypointRadius);
        t.field("stopTolerance", &VehicleAutopilot::stopTolerance);
        t.field("stopDeceleration", &VehicleAutopilot::stopDeceleration);
        t.field("cornerAcceleration", &VehicleAutopilot::cornerAcceleration);
        t.method("Release", &VehicleAutopilot::Release);
    });
    reg.add<DrivePedalButton>("DrivePedalButton",
                              [](TypeBuilder<DrivePedalButton>& t) { t.field("action", &DrivePedalButton::action); });
    reg.add<SteeringWheelControl>("SteeringWheelControl", [](TypeBuilder<SteeringWheelControl>& t) {
        // These two members come from the base class, so a plain &ui::Graphic::color is not typed
        // as a member of SteeringWheelControl. The cast turns it into a pointer to member of the
        // derived class, matching the fields below.
        t.field("color", static_cast<glm::vec4 SteeringWheelControl::*>(&ui::Graphic::color));
        t.field("raycastTarget", static_cast<bool SteeringWheelControl::*>(&ui::Graphic::raycastTarget));
        t.field("maxAngle", &SteeringWheelControl::maxAngle);
        t.field("returnSpeed", &SteeringWheelControl::returnSpeed);
        t.field("sprite", &SteeringWheelControl::sprite);
    });
    reg.add<VehicleOnScreenControls>("VehicleOnScreenControls", [](TypeBuilder<VehicleOnScreenControls>& t) {
        t.field("pedalsGroup", &VehicleOnScreenControls::pedalsGroup);
        t.field("buttonsGroup", &VehicleOnScreenControls::buttonsGroup);
        t.field("steeringWheelGroup", &VehicleOnScreenControls::steeringWheelGroup);
        t.field("tiltGroup", &VehicleOnScreenControls::tiltGroup);
        t.field("createDefaultLayout", &VehicleOnScreenControls::createDefaultLayout);
        t.method("CalibrateTilt", &VehicleOnScreenControls::CalibrateTilt);
    });
    // Needs neither a world nor settings, so it sits with the types instead of in
    // createDriveSystem, where either may be null.
    DriveToStep::registerWithScriptRunner();
}

// Settings "drivePreset" and "driveControls" ("buttons", "wheel", "tilt") choose how the run
// starts (the game's own components change them later); handy for trying a preset from the
// command line: --set drivePreset=3.
std::unique_ptr<FrameSystem> createDriveSystem(AppContext& ctx) {
    // The behaviour presets of the run's content (content/drive/presets.json).
    std::string error;
    // The service is created before the file is read, so it exists even when loading fails.
    // DrivePresets::of then finds it, with default figures, and does not go looking for the
    // presets beside the program. A bad file is logged and the run goes on.
    if (ctx.world) {
        DrivePresets& presets = ctx.world->services().emplace<DrivePresets>();
        if (!presets.loadFromContent(ctx.world->library().contentRoot(), error))
            log::errorf("drive: {}; the cars drive on the preset defaults", error);
    }
    if (ctx.world && ctx.settings) {
        VehicleSettings& s = ctx.world->services().emplace<VehicleSettings>();
        // The current value is passed as the fallback, so leaving the setting out keeps the
        // default of VehicleSettings. The number is not checked here: DrivePresets::forIndex
        // clamps it on lookup, so 9 selects preset 3 and -1 selects preset 0.
        s.behaviourPreset = ctx.settings->getInt("drivePreset", s.behaviourPreset);
        const std::string controls = ctx.settings->getString("driveControls", "buttons");
        if (controls != "buttons" && controls != "wheel" && controls != "tilt")
            log::warningf("drive: driveControls '{}' is not one of buttons, wheel, tilt; using buttons", controls);
        // Buttons have no flag of their own: they are what DriverInputReader::read uses when both
        // flags are false. An unknown word matches neither comparison and so ends up there, as the
        // warning says. Both flags come from one string, so at most one is true after this.
        s.steeringWheelControl = controls == "wheel";
        s.tiltControl = controls == "tilt";
    }
    // The system carries no state; what it clears belongs to the world, which it is handed on each
    // scene load.
    return std::make_unique<DriveSystem>();
}

// Both functions have internal linkage and are reached from outside only through the pointers
// stored in this object, so removing it would cut the package off from the engine.
const ModuleRegistration kModule{"drive", &registerDriveTypes, &createDriveSystem};

}  // namespace

}  // namespace zv
