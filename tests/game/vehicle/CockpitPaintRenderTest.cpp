// The player's car seen from the driver's seat as the renderer draws it: no body paint shows inside.
// The lower body's top runs across the cabin at the glass's foot and the pillars and door mirrors
// are painted, so the interior must cover all of them; only the bonnet, through the windscreen,
// may be red. Only the car is drawn (the ground is a collider without a mesh) over the plain sky.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/GameplayCameraSwitch.h"
#include "game/vehicle/SteeringWheelRotation.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/vehicle/PlayerCarRenderRig.h"

namespace zv::game {
namespace {

bool isPaint(const glm::vec3& c) { return c.r > 0.4f && c.r > c.g + 0.25f && c.r > c.b + 0.25f; }

TEST(CockpitPaintRender, NoBodyPaintShowsFromTheDriversSeatBesideOrUnderTheDashboard) {
    registerAllTypes();
    log::setEchoToStderr(false);
    zv::testing::RenderWindow rw(640, 360);
    if (!rw.ready()) GTEST_SKIP() << rw.why;

    Input input;
    test::PlayerCarRenderRig rig(rw, 0.05f, &input);
    World& world = rig.world();
    GameObject* car = rig.car();
    ASSERT_NE(car, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    GameObject& camObject = world.createObject("MainCamera");
    camObject.setTag("MainCamera");
    Camera& cam = camObject.addComponent<Camera>();
    auto& view = camObject.addComponent<GameplayCameraSwitch>();
    view.target = car;
    world.frame(1.0 / 60.0);
    view.SetView(GameplayCameraSwitch::Cockpit);
    car->getComponent<SteeringWheelRotation>()->controlled = false;
    for (int i = 0; i < 30; ++i) world.frame(1.0 / 60.0);  // settled on its springs
    const zv::testing::Frame frame = rw.read();
    const glm::vec2 size(static_cast<float>(frame.w), static_cast<float>(frame.h));
    const glm::mat4 toWorld = car->transform().localToWorld();
    auto screenOf = [&](const glm::vec3& local) { return cam.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1)), size); };

    // Under the windscreen's foot (0.99 m up, 0.80 m ahead of the axles' midpoint) the driver sees
    // only the inside: not a pixel of paint there.
    const float footRow = std::max(screenOf({-0.75f, 0.99f, 0.80f}).y, screenOf({0.75f, 0.99f, 0.80f}).y);
    ASSERT_GT(footRow, 0.0f);
    ASSERT_LT(footRow, size.y * 0.8f) << "the windscreen's foot is not in the picture";
    int paintBelow = 0, firstX = -1, firstY = -1;
    for (int y = static_cast<int>(footRow) + 3; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x)
            if (isPaint(frame.at(x, y)) && paintBelow++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(paintBelow, 0) << "paint under the dashboard's line, first at " << firstX << ", " << firstY;

    // The door mirrors beside the windscreen's foot are glass in a dark housing from inside.
    struct Mirror {
        const char* side;
        glm::vec3 at;
    };
    for (const Mirror& m : {Mirror{"left", {-0.84f, 1.05f, 0.64f}}, Mirror{"right", {0.84f, 1.05f, 0.64f}}}) {
        const glm::vec3 s = screenOf(m.at);
        if (s.z <= 0.0f || s.x < 6 || s.x >= size.x - 6 || s.y < 6 || s.y >= size.y - 6) continue;  // out of the picture
        int paint = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) paint += isPaint(frame.at(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy));
        EXPECT_EQ(paint, 0) << "the " << m.side << " door mirror shows its paint at " << s.x << ", " << s.y;
    }

}

}  // namespace
}  // namespace zv::game
