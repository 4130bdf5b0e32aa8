// What a world draws is its own: the enabled cameras, lights and renderers and the scene's look
// (ambient, fog, sky) are kept per world, so a second world in the process (a test, a content
// check) neither adds to nor takes from the first one's frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Module.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

TEST(RenderRegistryTest, EachWorldListsOnlyWhatIsEnabledInIt) {
    registerAllTypes();
    World a, b;
    auto& camA = a.createObject("camera A").addComponent<Camera>();
    auto& lightA = a.createObject("lamp A").addComponent<Light>();
    auto& boxB = b.createObject("box B").addComponent<MeshRenderer>();
    const RenderRegistry& inA = RenderRegistry::of(a);
    const RenderRegistry& inB = RenderRegistry::of(b);
    EXPECT_EQ(inA.cameras, std::vector<Camera*>{&camA});
    EXPECT_EQ(inA.lights, std::vector<Light*>{&lightA});
    EXPECT_TRUE(inA.renderers.empty());
    EXPECT_TRUE(inB.cameras.empty());
    EXPECT_TRUE(inB.lights.empty());
    EXPECT_EQ(inB.renderers, std::vector<MeshRenderer*>{&boxB});
    EXPECT_EQ(Camera::main(a), &camA);
    EXPECT_EQ(Camera::main(b), nullptr) << "a world without a camera has no main camera, whatever another world has";

    // Disabled, destroyed, or gone with its whole world: it leaves its own world's lists only.
    lightA.setEnabled(false);
    EXPECT_TRUE(inA.lights.empty());
    b.destroy(boxB.gameObject(), true);
    EXPECT_TRUE(inB.renderers.empty());
    auto& camB = b.createObject("camera B").addComponent<Camera>();
    {
        World c;
        c.createObject("camera C").addComponent<Camera>();
    }
    EXPECT_EQ(inA.cameras, std::vector<Camera*>{&camA});
    EXPECT_EQ(inB.cameras, std::vector<Camera*>{&camB});
}

TEST(RenderRegistryTest, AnEnvironmentSetsTheLookOfItsOwnWorld) {
    registerAllTypes();
    World foggy, clear;
    RenderSettings::of(clear).fog = false;
    auto& env = foggy.createObject("Environment").addComponent<Environment>();
    env.fog = true;
    env.fogDensity = 0.05f;
    env.apply();
    EXPECT_TRUE(RenderSettings::of(foggy).fog);
    EXPECT_FLOAT_EQ(RenderSettings::of(foggy).fogDensity, 0.05f);
    EXPECT_FALSE(RenderSettings::of(clear).fog);
    EXPECT_FLOAT_EQ(RenderSettings::of(clear).fogDensity, RenderSettings{}.fogDensity);
}

TEST(RenderRegistryTest, ThePlayersFieldOfViewWidensTheDrivingCamerasOfItsOwnWorld) {
    registerAllTypes();
    World playing, other;
    auto driving = [](World& w) -> Camera& {
        auto& cam = w.createObject("driving").addComponent<Camera>();
        cam.fieldOfView = 60.0f;
        cam.followsPlayerFieldOfView = true;
        return cam;
    };
    Camera& here = driving(playing);
    Camera& there = driving(other);
    Camera::setPlayerFieldOfViewOffset(playing, 10.0f);
    EXPECT_FLOAT_EQ(here.effectiveFieldOfView(), 70.0f);
    EXPECT_FLOAT_EQ(there.effectiveFieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(driving(playing).effectiveFieldOfView(), 70.0f) << "a camera made later follows too";
    Camera::setPlayerFieldOfViewOffset(playing, 100.0f);
    EXPECT_FLOAT_EQ(Camera::playerFieldOfViewOffset(playing), 40.0f);
    EXPECT_FLOAT_EQ(Camera::playerFieldOfViewOffset(other), 0.0f);
}

}  // namespace
}  // namespace zv
