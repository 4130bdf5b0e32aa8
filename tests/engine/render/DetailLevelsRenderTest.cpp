// What the renderer sends for parts with detail levels: far parts are instances of the coarse
// model in one draw, and their shadows are cast by the same model (the frame's triangles count
// both passes).
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "tests/engine/render/QualityTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zv {
namespace {

class DetailLevelsRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        if (!gl_.ready()) GTEST_SKIP() << gl_.why;
        gl_.addTo(world_);
        auto& camObj = world_.createObject("camera");
        camObj.setTag("MainCamera");
        camera_ = &camObj.addComponent<Camera>();
        auto& sun = world_.createObject("sun").addComponent<Light>();
        sun.type = Light::Type::Directional;
        sun.shadows = true;
        sun.transform().lookAt({0.4f, -1.0f, 0.3f});
        material_->setColor({0.8f, 0.4f, 0.2f, 1.0f});
        // Three spheres in a row, each with a box as its level from 20 m.
        for (int i = 0; i < 3; ++i) {
            GameObject& o = world_.createObject("ball");
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = sphere_;
            r.setSharedMaterial(material_);
            std::string error;
            ASSERT_TRUE(r.setDetailLevels({DetailLevel{box_, 20.0f}}, error)) << error;
            o.transform().setPosition({static_cast<float>(i) * 2.0f - 2.0f, 1.0f, 0.0f});
        }
    }
    void TearDown() override {
        if (gl_.ready()) gl_.removeFrom(world_);
    }
    /// Draws from `metres` in front of the row (the camera a little above it, looking at it).
    const Renderer::Stats& drawFrom(float metres) {
        camera_->transform().setPosition({0.0f, 2.0f, -metres});
        camera_->transform().lookAt({0.0f, 1.0f, 0.0f});
        world_.frame(1.0 / 60.0);
        world_.frame(1.0 / 60.0);
        return gl_.renderer->stats();
    }
    static int64_t triangles(const Mesh& m) { return static_cast<int64_t>(m.indexCount() / 3); }

    testing::RenderWindow gl_{320, 180};
    World world_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Mesh> sphere_ = primitives::sphere(0.5f, 24, 16);
    std::shared_ptr<Mesh> box_ = primitives::box({1, 1, 1});
    std::shared_ptr<Material> material_ = std::make_shared<Material>("Ball");
};

TEST_F(DetailLevelsRenderTest, ShadowCastersDrawTheLevelTheirPartIsDrawnAt) {
    zv::test::useShippedQuality(world_).set(3);  // sun shadows
    ASSERT_TRUE(Quality::of(world_).level().shadows);
    const float scale = Quality::of(world_).level().detailScale;
    struct Case {
        float metres;
        bool coarse;
    };
    // The nearest ball's near side is (metres - 0.5) away; the switch is at 20 m times the preset's scale.
    const Case cases[] = {{8.0f, false}, {20.0f * scale + 2.0f, true}, {20.0f * scale - 2.0f, false}, {60.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.metres << " m");
        const Renderer::Stats& s = drawFrom(c.metres);
        const int64_t each = c.coarse ? triangles(*box_) : triangles(*sphere_);
        EXPECT_EQ(s.objectsDrawn, 3);
        EXPECT_EQ(s.shadowDrawCalls, 1) << "the three casters are one draw";
        EXPECT_EQ(s.triangles, 2 * 3 * each) << "drawn and cast at the same level";
    }
}

TEST_F(DetailLevelsRenderTest, FarPartsAreInstancesOfTheCoarseModelInOneDraw) {
    zv::test::useShippedQuality(world_).set(0);  // no shadows
    const Renderer::Stats& nearBy = drawFrom(5.0f);
    const int nearCalls = nearBy.drawCalls;
    EXPECT_EQ(nearBy.triangles, 3 * triangles(*sphere_));
    const Renderer::Stats& far = drawFrom(80.0f);
    EXPECT_EQ(far.triangles, 3 * triangles(*box_));
    EXPECT_EQ(far.drawCalls, nearCalls) << "one batch of boxes where there was one of spheres";
}

}  // namespace
}  // namespace zv
