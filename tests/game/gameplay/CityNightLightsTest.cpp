// The city at night as the renderer draws it: the street lamps far down an avenue light the road
// under them as the near ones do, and the road between two lamps stays darker.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/QualityTestSupport.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv::game {
namespace {

using zv::testing::luminance;

TEST(CityNightLights, LampsFarDownTheAvenueLightTheRoadUnderThem) {
    registerAllTypes();
    log::setEchoToStderr(false);
    zv::testing::RenderWindow rw(960, 540);
    if (!rw.ready()) GTEST_SKIP() << rw.why;
    // The lowest preset (what a new player gets) and the finer one the game was tuned on.
    for (int preset : {0, 3}) {
        SCOPED_TRACE(preset);
        World world(std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"));
        zv::test::useShippedQuality(world).set(preset);
        rw.addTo(world);
        ASSERT_TRUE(world.loadSceneNow("CityPreviewNight"));
        world.frame(1.0 / 60.0);  // the night switches turn the lamps on
        // Nothing is painted under the lamps: the lamps' own light is what is measured.
        // High over the avenue at x = 0, looking north along it; its east lamps hang over x = 4.8.
        Camera* cam = Camera::main(world);
        ASSERT_NE(cam, nullptr);
        cam->transform().setPosition({0, 40, -70});
        cam->transform().lookAt({0, 0, 60});
        world.frame(1.0 / 60.0);
        world.frame(1.0 / 60.0);
        zv::testing::Frame f = rw.read();
        glm::vec2 size(f.w, f.h);
        auto at = [&](float z) { return luminance(f.mean(cam->worldToScreenPoint({4.0f, 0.0f, z}, size), 2)); };
        // The lamp at z = 100 is 175 m away, with more than sixteen of the city's lamps nearer the
        // camera; z = 70 is 30 m from it and from the one at z = 40, beyond both lamps' 16 m reach.
        float far = at(100.0f), between = at(70.0f), near = at(-40.0f);
        EXPECT_GT(far, between + 0.04f) << "far lamp " << far << ", between lamps " << between;
        EXPECT_GT(near, between + 0.04f) << "near lamp " << near;
        rw.removeFrom(world);
    }
    log::setEchoToStderr(true);
}

}  // namespace
}  // namespace zv::game
