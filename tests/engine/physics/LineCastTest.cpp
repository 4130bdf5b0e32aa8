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
        const bool got = Physics::lineCast(glm::vec3(0, 0, 0), glm::vec3(20, 0, 0), hit, c.mask, c.triggers);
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
    EXPECT_FALSE(Physics::lineCast(glm::vec3(0), glm::vec3(4, 0, 0), hit));
    EXPECT_FALSE(Physics::raycast(glm::vec3(0), glm::vec3(1, 0, 0), 4.4f, hit));
    ASSERT_TRUE(Physics::raycast(glm::vec3(0), glm::vec3(3, 0, 0), 4.6f, hit));  // direction need not be unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::raycast(glm::vec3(0), glm::vec3(0), 10.0f, hit));  // no direction
    EXPECT_FALSE(Physics::raycast(glm::vec3(0), glm::vec3(-1, 0, 0), 100.0f, hit));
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
    ASSERT_TRUE(Physics::lineCast(glm::vec3(0), glm::vec3(10, 0, 0), hit));
    EXPECT_EQ(hit.collider, bumper.getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidBody, &rb);
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    ASSERT_TRUE(Physics::lineCast(glm::vec3(0), glm::vec3(10, 0, 0), hit, ~(1u << 6)));
    EXPECT_EQ(hit.collider, cabin.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}
