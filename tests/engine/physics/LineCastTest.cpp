// Line casts and ray casts: nearest hit, layer masks, triggers, compound parts.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::PhysicsRig;

namespace {
struct Targets {
    PhysicsRig rig;
    GameObject* nearWall;  // layer 2, at x = 5
    GameObject* farWall;   // layer 9, at x = 10
    GameObject* fog;       // trigger, layer 0, at x = 2
    Targets() {
        nearWall = &rig.staticBox("near", glm::vec3(5, 0, 0), glm::vec3(1, 4, 4));
        nearWall->setLayer(2);
        farWall = &rig.staticBox("far", glm::vec3(10, 0, 0), glm::vec3(1, 4, 4));
        farWall->setLayer(9);
        fog = &rig.staticBox("fog", glm::vec3(2, 0, 0), glm::vec3(1, 4, 4));
        fog->getComponent<BoxCollider>()->isTrigger = true;
    }
};
}  // namespace

TEST(LineCast, HitsTheNearestColliderInTheMask) {
    Targets t;
    struct Case {
        uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    const Case cases[] = {
        {Physics::kAllLayers, false, "near", 4.5f},
        {~(1u << 2), false, "far", 9.5f},
        {1u << 9, false, "far", 9.5f},
        {(1u << 3) | (1u << 4), false, nullptr, 0.0f},
        {Physics::kAllLayers, true, "fog", 1.5f},
        {1u << 2, true, "near", 4.5f},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool got = Physics::lineCast(*t.rig.world, glm::vec3(0, 0, 0), glm::vec3(20, 0, 0), hit, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        EXPECT_EQ(hit.rigidBody, nullptr);
    }
}

TEST(LineCast, StopsShortOfTheEndAndRaycastUsesDirectionAndDistance) {
    Targets t;
    RaycastHit hit;
    EXPECT_FALSE(Physics::lineCast(*t.rig.world, glm::vec3(0), glm::vec3(4, 0, 0), hit));
    EXPECT_FALSE(Physics::raycast(*t.rig.world, glm::vec3(0), glm::vec3(1, 0, 0), 4.4f, hit));
    ASSERT_TRUE(Physics::raycast(*t.rig.world, glm::vec3(0), glm::vec3(3, 0, 0), 4.6f, hit));  // direction need not be unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::raycast(*t.rig.world, glm::vec3(0), glm::vec3(0), 10.0f, hit));  // no direction
    EXPECT_FALSE(Physics::raycast(*t.rig.world, glm::vec3(0), glm::vec3(-1, 0, 0), 100.0f, hit));
}

TEST(LineCast, FindsThePartOfACompoundBodyAndItsLayer) {
    PhysicsRig rig;
    GameObject& car = rig.world->createObject("car");
    car.transform().setPosition(glm::vec3(5, 0, 0));
    auto& rb = car.addComponent<RigidBody>();
    rb.useGravity = false;
    GameObject& bumper = rig.world->createObject("bumper", &car);
    bumper.transform().setLocalPosition(glm::vec3(-1, 0, 0));
    bumper.addComponent<BoxCollider>().size = glm::vec3(0.2f, 1, 1);
    bumper.setLayer(6);
    GameObject& cabin = rig.world->createObject("cabin", &car);
    cabin.addComponent<BoxCollider>().size = glm::vec3(1, 1, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::lineCast(*rig.world, glm::vec3(0), glm::vec3(10, 0, 0), hit));
    EXPECT_EQ(hit.collider, bumper.getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidBody, &rb);
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    ASSERT_TRUE(Physics::lineCast(*rig.world, glm::vec3(0), glm::vec3(10, 0, 0), hit, ~(1u << 6)));
    EXPECT_EQ(hit.collider, cabin.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST(LineCast, EachWorldCastsAgainstItsOwnPhysics) {
    // Two worlds in one process, each with its physics system: a wall in one is not in the other,
    // whichever system was made last.
    PhysicsRig first;
    first.staticBox("first wall", glm::vec3(5, 0, 0), glm::vec3(1, 4, 4));
    PhysicsRig second;
    second.staticBox("second wall", glm::vec3(8, 0, 0), glm::vec3(1, 4, 4));
    RaycastHit hit;
    ASSERT_TRUE(Physics::lineCast(*first.world, glm::vec3(0), glm::vec3(20, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "first wall");
    ASSERT_TRUE(Physics::lineCast(*second.world, glm::vec3(0), glm::vec3(20, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "second wall");
    // A world without a physics system finds nothing, and has the standard gravity.
    World bare;
    EXPECT_FALSE(Physics::lineCast(bare, glm::vec3(0), glm::vec3(20, 0, 0), hit));
    Physics::setGravity(*second.world, glm::vec3(0, -3, 0));
    EXPECT_EQ(Physics::gravity(*second.world), glm::vec3(0, -3, 0));
    EXPECT_EQ(Physics::gravity(*first.world), glm::vec3(0, -9.81f, 0));
    EXPECT_EQ(Physics::gravity(bare), glm::vec3(0, -9.81f, 0));
}

TEST(LineCast, AWorldMayGoBeforeItsPhysicsSystem) {
    // The order a windowed run tears down in: the world's objects first, then the systems.
    auto world = std::make_unique<World>();
    auto physics = std::make_unique<PhysicsSystem>(*world);
    world->addSystem(physics.get());
    auto& wall = world->createObject("wall").addComponent<BoxCollider>();
    wall.size = glm::vec3(1, 4, 4);
    world->frame(1.0 / 60.0);
    RaycastHit hit;
    EXPECT_TRUE(Physics::lineCast(*world, glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), hit));
    world.reset();
    physics.reset();  // nothing left to unbind from: the sanitizer build sees any use of the world that is gone
}
