// The player's car seen from behind as the renderer draws it: its rear lenses shine brighter red
// under the brake pedal than while the car rolls off the throttle, and glow a little throughout.
// Only the car is drawn (the ground is a collider without a mesh) and the camera keeps the same
// place behind it, so the two frames differ in the car's lenses alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/vehicle/PlayerCarRenderRig.h"
#include "engine/scene/World.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {
namespace {

// Pixels that turned brighter red from `before` to `after` (the lenses lighting up), and pixels that
// turned darker by as much (anything else changing between the two frames).
struct Change {
    int brighterRed = 0, darker = 0;
};
Change compare(const zv::testing::Frame& before, const zv::testing::Frame& after) {
    Change c;
    for (int y = 0; y < before.h; ++y)
        for (int x = 0; x < before.w; ++x) {
            const glm::vec3 a = before.at(x, y), b = after.at(x, y);
            const float step = zv::testing::luminance(b) - zv::testing::luminance(a);
            if (b.r - a.r > 0.15f && b.r > std::max(b.g, b.b) + 0.2f) ++c.brighterRed;
            if (step < -0.15f) ++c.darker;
        }
    return c;
}

TEST(BrakeLightsRender, LensesShineBrighterUnderTheBrakeThanWhileRolling) {
    registerAllTypes();
    log::setEchoToStderr(false);
    zv::testing::RenderWindow rw(640, 360);
    if (!rw.ready()) GTEST_SKIP() << rw.why;

    test::PlayerCarRenderRig rig(rw, 0.1f);
    World& world = rig.world();
    GameObject* car = rig.car();
    ASSERT_NE(car, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    auto* controller = car->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    auto& camObj = world.createObject("camera");
    camObj.setTag("MainCamera");
    camObj.addComponent<Camera>();

    // Drives `frames` frames under `command`, keeps the camera 6 m behind the car, returns the last frame.
    auto drive = [&](const DriveCommand& command, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->overrideCommand(command);
            const Transform& t = car->transform();
            camObj.transform().setPosition(t.position() - t.forward() * 6.0f + glm::vec3(0, 1.4f, 0));
            camObj.transform().lookAt(t.position() + glm::vec3(0, 0.6f, 0));
            world.frame(1.0 / 60.0);
        }
        return rw.read();
    };
    drive({0.0f, 0.6f, 0.0f, false}, 90);                                  // away from a standstill
    const zv::testing::Frame rolling = drive({0.0f, 0.0f, 0.0f, false}, 6);  // off the throttle
    const zv::testing::Frame braking = drive({0.0f, 0.0f, 1.0f, false}, 6);  // on the brake, still moving
    ASSERT_GT(glm::length(car->getComponent<RigidBody>()->velocity), 1.0f) << "the car stopped: it would hold on the brake";

    // The same car from the same place: what changes is the lenses, lit under the brake.
    const Change lit = compare(rolling, braking);
    EXPECT_GT(lit.brighterRed, 30) << "lens pixels lit by the brake";
    // The car dips its nose under the brake and its wheels turn on, so a few edges change too.
    EXPECT_LT(lit.darker, lit.brighterRed / 2) << "pixels that went darker: " << lit.darker;
    // And back off the brake, the lenses dim again.
    const zv::testing::Frame rollingAgain = drive({0.0f, 0.0f, 0.0f, false}, 6);
    EXPECT_GT(compare(rollingAgain, braking).brighterRed, 30) << "the lenses dim off the brake";

}

}  // namespace
}  // namespace zv::game
