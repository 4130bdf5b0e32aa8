// The cockpit view of the player's car: through a whole turn of the wheel each way, both hands and
// the wrist halves of both forearms lie beyond the near plane, and steering gently both hands are
// on the screen. With the far views' near plane (0.3 m) the forearms were cut away and a hand
// vanished as it came back over the wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/GameplayCameraSwitch.h"
#include "game/vehicle/Hands.h"
#include "game/vehicle/SteeringWheelRotation.h"

namespace zv::game {
namespace {

TEST(CockpitViewTest, BothHandsAreSeenOnTheWheelThroughAFullTurn) {
    registerAllTypes();
    log::setEchoToStderr(false);
    auto library = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
    World world(library);
    Input input;
    world.services().provide<Input>(&input);
    const auto prefsFile = std::filesystem::temp_directory_path() / ("zv-cockpit-view-" + std::to_string(::getpid()) + ".bin");
    PreferencesStore prefs(prefsFile);  // the car's paint and wheels are read from it
    world.services().provide<PreferencesStore>(&prefs);
    GameObject* car = world.instantiate("prefabs/vehicle/player_car.json", {0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    GameObject& camObject = world.createObject("MainCamera");
    camObject.setTag("MainCamera");
    Camera& cam = camObject.addComponent<Camera>();
    const float farViewsNear = cam.nearClip;
    auto& sw = camObject.addComponent<GameplayCameraSwitch>();
    sw.target = car;
    world.frame(1.0 / 60.0);
    sw.SetView(GameplayCameraSwitch::Cockpit);

    auto* wheel = car->getComponent<SteeringWheelRotation>();
    ASSERT_NE(wheel, nullptr);
    wheel->controlled = false;  // the angle is set here, as the driver would turn it
    GameObject* pivot = world.findPath("/PlayerCar/Cockpit/SteeringWheel");
    ASSERT_NE(pivot, nullptr);
    const glm::quat rest = pivot->transform().localRotation();
    struct Arm {
        const char* hand;
        const char* forearm;
    };
    const std::string torso = "/PlayerCar/Cockpit/Driver/Torso/";
    const Arm arms[] = {{"RightUpperArm/RightForearm/RightHand", "RightUpperArm/RightForearm"},
                        {"LeftUpperArm/LeftForearm/LeftHand", "LeftUpperArm/LeftForearm"}};
    const glm::vec2 screen(1280, 720);
    for (int a = -340; a <= 340; a += 10) {
        const float angle = static_cast<float>(a);
        pivot->transform().setLocalRotation(rest * quatFromEuler({0, angle, 0}));
        wheel->steerWheelAngle = angle;
        world.frame(1.0 / 60.0);
        ASSERT_FLOAT_EQ(cam.nearClip, sw.cockpitNearClip);
        for (const Arm& arm : arms) {
            GameObject* hand = world.findPath(torso + arm.hand);
            GameObject* forearm = world.findPath(torso + arm.forearm);
            ASSERT_TRUE(hand && forearm) << arm.hand;
            const glm::vec3 h = hand->transform().position();
            const glm::vec3 wrist = (forearm->transform().position() + h) * 0.5f;  // the forearm's wrist half
            for (const glm::vec3& p : {h, wrist}) {
                const glm::vec3 s = cam.worldToScreenPoint(p, screen);
                EXPECT_GT(s.z, cam.nearClip + 0.02f) << arm.hand << " at " << a << " degrees";
            }
            // Steering gently (the wheel within a twelfth of a turn), both hands are in the picture;
            // further round they follow the rim down past the bottom edge, as a driver's do.
            if (std::abs(a) <= 30) {
                const glm::vec3 s = cam.worldToScreenPoint(h, screen);
                EXPECT_TRUE(s.x > 0 && s.x < screen.x && s.y > 0 && s.y < screen.y)
                    << arm.hand << " off the screen at " << a << " degrees: " << s.x << ", " << s.y;
            }
        }
    }
    // The chase view draws with the camera's own near plane again.
    sw.SetView(GameplayCameraSwitch::Chase);
    EXPECT_FLOAT_EQ(cam.nearClip, farViewsNear);
    log::setEchoToStderr(true);
    std::error_code ec;
    std::filesystem::remove(prefsFile, ec);
}

}  // namespace
}  // namespace zv::game
