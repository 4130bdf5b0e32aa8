// Skid marks: the bump values, the mark rule, strips that join, break and face up, and the pool
// that holds every mark of the scene: fixed size, oldest reused, fading over the lifetime.
#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/SkidMarkPool.h"
#include "game/vehicle/SkidMarks.h"

namespace zv::game::test {
namespace {

using SkidMarksTest = VehicleWorldTest;

TEST_F(SkidMarksTest, BumpFromTheDropOfTheContactForce) {
    struct Case {
        float drop;
        bool bump;
        float pitch, volume;  // after the call; a drop below the range keeps the last pitch and volume
    };
    const Case cases[] = {{11000, true, 0.5f, 0.4f}, {20000, true, 1.0f, 0.6f}, {3000, false, 1.0f, 0.6f},
                          {-5000, false, 1.0f, 0.6f}, {4000, false, 1.0f, 0.6f}, {7500, true, 0.25f, 0.3f}};
    skidMarks& s = world_->createObject("Wheel").addComponent<skidMarks>();
    for (const Case& c : cases) {
        s.BumpPlay(c.drop);
        EXPECT_EQ(s.bump, c.bump) << c.drop;
        EXPECT_NEAR(s.bumpPitch, c.pitch, 1e-5f) << c.drop;
        EXPECT_NEAR(s.bumpVolume, c.volume, 1e-5f) << c.drop;
    }
}

TEST_F(SkidMarksTest, WhichWheelsMark) {
    struct Case {
        bool grounded;
        float slip;
        bool rear;
        float rpm, throttle;
        bool onSomething, marks;
    };
    const Case cases[] = {
        {true, 5.5f, false, 900, 0, true, true},     // the threshold itself marks
        {true, -6.0f, false, 900, 0, true, true},    // either direction
        {true, 5.49f, false, 900, 1, true, false},
        {true, 0, true, 100, 1, true, true},          // a rear wheel spinning up under throttle
        {true, 0, true, 100, 0, true, false},         // no throttle
        {true, 0, false, 100, 1, true, false},        // a front wheel
        {true, 0, true, 150, 1, true, false},         // at minToSlip
        {true, 0, true, 100, 1, false, false},        // on nothing
        {false, 9.0f, true, 100, 1, true, false},     // in the air: never
    };
    for (const Case& c : cases)
        EXPECT_EQ(skidMarks::marks(c.grounded, c.slip, 5.5f, c.rear, c.rpm, 150, c.throttle, c.onSomething), c.marks)
            << "slip " << c.slip << " rpm " << c.rpm << " rear " << c.rear << " grounded " << c.grounded;
}

TEST_F(SkidMarksTest, DestroyAfterRemovesItsObjectOnTime) {
    struct Case {
        float destroyTime;
        int aliveAfter, goneAfter;  // frames of 1/60 s
    };
    const Case cases[] = {{0.0f, 0, 1}, {0.5f, 29, 31}};
    for (const Case& c : cases) {
        GameObject& o = world_->createObject("Mark");
        o.addComponent<destroyAfter>().destroyTime = c.destroyTime;
        Ref<GameObject> ref(&o);
        frames(c.aliveAfter);
        EXPECT_TRUE(ref) << c.destroyTime;
        frames(c.goneAfter - c.aliveAfter);
        EXPECT_FALSE(ref) << c.destroyTime;
    }
}

class StripTest : public VehicleWorldTest {
protected:
    void SetUp() override {
        VehicleWorldTest::SetUp();
        wheel_ = &world_->createObject("Wheel").addComponent<skidMarks>();
        frame();
    }
    SkidMarkPool& pool() { return SkidMarkPool::of(*world_); }
    /// Corners of quad `q` of chunk 0.
    glm::vec3 corner(int q, int k) { return pool().chunkMesh(0)->vertices()[static_cast<size_t>(q * 4 + k)]; }
    glm::vec3 faceNormal(int q) {
        const Mesh* m = pool().chunkMesh(0);
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        const size_t i = static_cast<size_t>(q) * 6;
        return glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    }
    skidMarks* wheel_ = nullptr;
};

TEST_F(StripTest, QuadsJoinAndTheFirstHasNoArea) {
    wheel_->layAt({0, 0, 0});
    wheel_->layAt({0, 0, 0.3f});
    // Quad 0 only starts the strip; quad 1 runs from its edge to the new one, 0.4 m wide, 1 cm up.
    EXPECT_LT(glm::length(faceNormal(0)), 1e-9f);
    EXPECT_EQ(corner(1, 0), glm::vec3(0.2f, 0.01f, 0));
    EXPECT_EQ(corner(1, 1), glm::vec3(-0.2f, 0.01f, 0));
    EXPECT_EQ(corner(1, 2), glm::vec3(-0.2f, 0.01f, 0.3f));
    EXPECT_EQ(corner(1, 3), glm::vec3(0.2f, 0.01f, 0.3f));
    EXPECT_GT(faceNormal(1).y, 0.0f);
    EXPECT_EQ(pool().chunkMesh(0)->uv()[4 + 2], glm::vec2(0, 1));  // v runs along the strip
    EXPECT_EQ(pool().liveQuads(), 2);
}

TEST_F(StripTest, AJumpOfMoreThanAMetreStartsANewStrip) {
    wheel_->layAt({0, 0, 0});
    wheel_->layAt({0, 0, 0.5f});
    wheel_->layAt({0, 0, 1.8f});
    EXPECT_LT(glm::length(faceNormal(2)), 1e-9f) << "no quad stretched across the gap";
    EXPECT_TRUE(wheel_->stripRunning());
}

TEST_F(StripTest, MarksLaidReversingStillFaceUp) {
    wheel_->layAt({0, 0, 0});
    wheel_->layAt({0, 0, -0.3f});
    wheel_->layAt({0, 0, -0.6f});
    EXPECT_GT(faceNormal(1).y, 0.0f);
    EXPECT_GT(faceNormal(2).y, 0.0f);
    EXPECT_EQ(pool().chunkMesh(0)->normals()[4], glm::vec3(0, 1, 0));
}

TEST_F(StripTest, ThePoolIsFixedReusesTheOldestAndFadesOverTheLifetime) {
    SkidMarkPool& p = pool();
    p.chunkCount = 3;
    p.quadsPerChunk = 4;
    const glm::vec3 q[4] = {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 1}, {1, 0, 1}};
    for (int k = 0; k < 30; ++k) p.addQuad(q, {0, 1, 0});
    EXPECT_EQ(p.capacity(), 12);
    EXPECT_LE(p.liveQuads(), 12);
    EXPECT_GE(p.liveQuads(), 9);  // the ring never drops more than one chunk
    for (int c = 0; c < 3; ++c) EXPECT_EQ(p.chunkMesh(c)->vertexCount(), 16u);
    frame();
    EXPECT_NEAR(p.chunkAlpha(0), 1.0f, 0.01f);
    for (int k = 0; k < 150; ++k) frame();  // 2.5 s
    EXPECT_NEAR(p.chunkAlpha(0), 0.5f, 0.02f);
    // Half faded: the opaque default mark is half way to the road's colour.
    EXPECT_NEAR(p.chunkColor(0).r, (0.08f + 0.42f) * 0.5f, 0.01f);
    for (int k = 0; k < 160; ++k) frame();  // past 5 s
    EXPECT_EQ(p.liveQuads(), 0);
    EXPECT_EQ(p.visibleChunks(), 0);
}

TEST_F(StripTest, EachQuadIsAPartialUpdateOfItsFourVertices) {
    wheel_->layAt({0, 0, 0});
    const Mesh* m = pool().chunkMesh(0);
    wheel_->layAt({0, 0, 0.3f});
    // The mesh was built whole once; each quad after that is a four-vertex partial update.
    EXPECT_EQ(m->pendingCount(), 8u);
    EXPECT_EQ(m->pendingFirst(), 0u);
}

// The pool a scene carries is the one the wheels use, looked up once; when it goes, the next mark
// finds no stale pool but makes a new one on a root object "SkidMarks".
TEST_F(SkidMarksTest, ThePoolIsTheScenesOwnAndOneIsMadeWhenItGoes) {
    GameObject& placed = world_->createObject("PlacedPool");
    placed.setActive(false);  // an inactive pool still counts: it is the scene's
    SkidMarkPool& own = placed.addComponent<SkidMarkPool>();
    skidMarks& wheel = world_->createObject("Wheel").addComponent<skidMarks>();
    frame();
    wheel.layAt({0, 0, 0});
    wheel.layAt({0, 0, 0.3f});
    EXPECT_EQ(&SkidMarkPool::of(*world_), &own);
    EXPECT_EQ(own.liveQuads(), 2);

    world_->destroy(placed);
    frame();  // the pool and its object are gone
    wheel.layAt({0, 0, 0.6f});
    SkidMarkPool* made = &SkidMarkPool::of(*world_);
    EXPECT_EQ(made->gameObject().name(), "SkidMarks");
    EXPECT_EQ(made->liveQuads(), 1);
    EXPECT_EQ(world_->findObjectOfType<SkidMarkPool>(true), made);

    // A pool removed from its object is dead at once, though freed only at the end of the frame:
    // the next mark already goes to a new pool.
    world_->destroy(*made, true);
    wheel.layAt({0, 0, 0.9f});
    SkidMarkPool& again = SkidMarkPool::of(*world_);
    EXPECT_TRUE(again.alive());
    EXPECT_EQ(again.liveQuads(), 1);
    frame();
    EXPECT_EQ(&SkidMarkPool::of(*world_), &again);
}

}  // namespace
}  // namespace zv::game::test
