// The drive module starts a run's vehicle settings from the run's settings ("drivePreset",
// "driveControls") in the world it starts in; another world keeps its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Module.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "packages/drive/VehicleSettings.h"

namespace zv {
namespace {

// Creates the drive module's system for one world and checks that world's vehicle settings against
// a second world's. The module is found by name in a list kept in a static, so the returned
// reference stays valid, and a build without it throws. No frame is run: creating the system has
// to be enough.
const ModuleInfo& driveModule() {
    static const std::vector<ModuleInfo> modules = registeredModules();
    for (const ModuleInfo& m : modules)
        if (m.name == "drive") return m;
    throw std::logic_error("no drive module linked");
}

std::shared_ptr<SceneLibrary> shippedContent() {
    return std::make_shared<SceneLibrary>(std::filesystem::path(ZV_SOURCE_DIR) / "content");
}

TEST(DriveModule, TheRunsSettingsStartTheVehicleSettingsOfItsWorldOnly) {
    struct Case {
        const char* controls;
        bool wheel, tilt;
    };
    // The two control flags follow the text; "buttons" and "joystick" both leave them off.
    for (const Case c : {Case{"buttons", false, false}, Case{"wheel", true, false}, Case{"tilt", false, true},
                         Case{"joystick", false, false}}) {
        SCOPED_TRACE(c.controls);
        World run(shippedContent()), other(shippedContent());
        // Preset 2 differs from the run's 3, so a setting that leaked into this world would show.
        VehicleSettings::of(other).behaviourPreset = 2;
        Settings settings;
        settings.set("drivePreset", 3);
        settings.set("driveControls", c.controls);
        AppContext ctx;
        ctx.headless = true;
        ctx.world = &run;
        ctx.settings = &settings;
        ASSERT_NE(driveModule().createSystem, nullptr);
        // The context holds plain pointers to the world and the settings; the system is declared
        // last and so destroyed before them.
        auto system = driveModule().createSystem(ctx);

        const VehicleSettings& started = VehicleSettings::of(run);
        EXPECT_EQ(started.behaviourPreset, 3);
        EXPECT_EQ(started.steeringWheelControl, c.wheel);
        EXPECT_EQ(started.tiltControl, c.tilt);
        EXPECT_EQ(VehicleSettings::of(other).behaviourPreset, 2);
        EXPECT_FALSE(VehicleSettings::of(other).steeringWheelControl);
        EXPECT_FALSE(VehicleSettings::of(other).tiltControl);
    }
}

}  // namespace
}  // namespace zv
