// What a camera's pass sends to the driver: the layers its culling mask clears are not drawn (nor
// counted in the frame's triangles), and handing the opaque pass to the rasteriser half-way through
// (the software driver's overlap of sending and filling) draws the same picture, pixel for pixel,
// with one flush a camera, and never into a multisampled target.
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "tests/engine/render/QualityTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zv {
namespace {

class RenderPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        if (!gl_.ready()) GTEST_SKIP() << gl_.why;
        gl_.addTo(world_);
        zv::test::useShippedQuality(world_).set(0);  // the lightest preset: scaled, lit by the vertices
        auto& camObj = world_.createObject("camera");
        camObj.setTag("MainCamera");
        camera_ = &camObj.addComponent<Camera>();
        camObj.transform().setPosition({0, 6, -14});
        camObj.transform().lookAt({0, 0, 0});
        auto& sun = world_.createObject("sun").addComponent<Light>();
        sun.type = Light::Type::Directional;
        sun.transform().lookAt({0.4f, -1.0f, 0.3f});
    }
    void TearDown() override {
        if (gl_.ready()) gl_.removeFrom(world_);
    }
    /// A row of overlapping boxes in `kinds` materials (one batch each), on `layer`.
    void boxes(int count, int kinds, int layer) {
        for (int k = 0; k < kinds; ++k) {
            auto m = std::make_shared<Material>("Box" + std::to_string(k));
            m->setColor({0.2f + 0.15f * static_cast<float>(k % 5), 0.3f, 0.9f - 0.1f * static_cast<float>(k % 7), 1.0f});
            materials_.push_back(m);
        }
        for (int i = 0; i < count; ++i) {
            GameObject& o = world_.createObject("box");
            o.setLayer(layer);
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = box_;
            r.setSharedMaterial(materials_[materials_.size() - static_cast<size_t>(kinds) + static_cast<size_t>(i % kinds)]);
            o.transform().setPosition({static_cast<float>(i % 8) * 1.3f - 4.5f, 0.5f + static_cast<float>(i / 8) * 0.7f,
                                       static_cast<float>(i % 3) * 0.9f});
        }
    }
    testing::Frame draw() {
        world_.frame(1.0 / 60.0);
        world_.frame(1.0 / 60.0);
        return gl_.read();
    }

    testing::RenderWindow gl_{480, 270};
    World world_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Mesh> box_ = primitives::box({1, 1, 1});
    std::vector<std::shared_ptr<Material>> materials_;
};

TEST_F(RenderPassTest, TheLayersACameraLeavesOutAreNeitherDrawnNorCounted) {
    boxes(24, 6, 0);
    boxes(10, 2, 9);  // inside something: drawn only by the camera that takes layer 9
    struct Case {
        int mask;
        int drawn;
    };
    const Case cases[] = {{-1, 34}, {~(1 << 9), 24}, {1 << 9, 10}, {0, 0}};
    for (const Case& c : cases) {
        camera_->cullingMask = c.mask;
        draw();
        const Renderer::Stats& s = gl_.renderer->stats();
        EXPECT_EQ(s.objectsDrawn, c.drawn) << "mask " << c.mask;
        EXPECT_EQ(s.triangles, static_cast<int64_t>(c.drawn) * 12) << "mask " << c.mask;  // 12 a box, no shadows here
    }
}

TEST_F(RenderPassTest, FlushingTheOpaquePassHalfWayDrawsTheSamePicture) {
    boxes(40, 12, 0);
    auto groundMat = std::make_shared<Material>("Ground");
    groundMat->setColor({0.4f, 0.6f, 0.3f, 1.0f});
    auto& ground = world_.createObject("ground").addComponent<MeshRenderer>();
    ground.mesh = primitives::plane({40, 40}, 4);
    ground.setSharedMaterial(groundMat);

    gl_.renderer->setFlushesMidPass(false);
    const testing::Frame whole = draw();
    EXPECT_EQ(gl_.renderer->stats().midPassFlushes, 0);
    gl_.renderer->setFlushesMidPass(true);
    const testing::Frame split = draw();
    EXPECT_EQ(gl_.renderer->stats().midPassFlushes, 1) << "one flush for the one camera";
    ASSERT_EQ(whole.px.size(), split.px.size());
    EXPECT_TRUE(whole.px == split.px) << "the flush changed the picture";
    // Something was drawn: the boxes over the ground differ from the sky above them.
    EXPECT_NE(whole.mean(240, 200), whole.mean(240, 10));
    // A multisampled target is never split: its samples cost more to store and reload.
    zv::Quality::of(world_).set(3);
    draw();
    EXPECT_EQ(gl_.renderer->stats().midPassFlushes, 0) << "preset 3 draws with 4x MSAA";
}

}  // namespace
}  // namespace zv
