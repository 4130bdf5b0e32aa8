// Trigger enter and exit callbacks: one per collider pair, to both sides, and what happens when a
// collider inside a trigger is disabled, deactivated or destroyed.
#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::ContactRecorder;
using zv::test::PhysicsRig;

namespace {

struct TriggerScene {
    PhysicsRig rig;
    GameObject* gate = nullptr;
    ContactRecorder* gateLog = nullptr;
    GameObject* sled = nullptr;
    RigidBody* sledBody = nullptr;
    ContactRecorder* sledLog = nullptr;

    /// A 2 m trigger box at the origin and a weightless body with two child boxes 1 m apart,
    /// starting at `startX` and moving along +x at 4 m/s.
    explicit TriggerScene(float startX) {
        gate = &rig.world->createObject("gate");
        auto& box = gate->addComponent<BoxCollider>();
        box.size = glm::vec3(2.0f);
        box.isTrigger = true;
        gateLog = &gate->addComponent<ContactRecorder>();

        sled = &rig.world->createObject("sled");
        sled->transform().setPosition(glm::vec3(startX, 0, 0));
        for (float dx : {-0.5f, 0.5f}) {
            GameObject& part = rig.world->createObject(dx < 0 ? "rear" : "front", sled);
            part.transform().setLocalPosition(glm::vec3(dx, 0, 0));
            part.addComponent<BoxCollider>().size = glm::vec3(0.4f);
        }
        sledBody = &sled->addComponent<RigidBody>();
        sledBody->useGravity = false;
        sledBody->velocity = glm::vec3(4, 0, 0);
        sledLog = &sled->addComponent<ContactRecorder>();
    }
};

}  // namespace

TEST(Trigger, TwoColliderBodyPassingThroughGivesTwoEntersAndTwoExitsOnEachSide) {
    TriggerScene s(-5.0f);
    s.rig.run(1.0);  // front part inside, rear part about to enter
    EXPECT_GE(s.gateLog->enters, 1);
    EXPECT_EQ(s.gateLog->exits, 0);
    s.rig.run(2.0);  // through and out
    EXPECT_EQ(s.gateLog->enters, 2);
    EXPECT_EQ(s.gateLog->exits, 2);
    EXPECT_EQ(s.sledLog->enters, 2);
    EXPECT_EQ(s.sledLog->exits, 2);
    // The front collider goes in first and leaves first; each event names the other collider.
    ASSERT_EQ(s.gateLog->log.size(), 4u);
    EXPECT_EQ(s.gateLog->log[0], "enter:front");
    EXPECT_EQ(s.gateLog->log[1], "enter:rear");
    EXPECT_EQ(s.gateLog->log[2], "exit:front");
    EXPECT_EQ(s.gateLog->log[3], "exit:rear");
    EXPECT_EQ(s.sledLog->log[0], "enter:gate");
    EXPECT_TRUE(s.sledLog->collisions.empty());  // a trigger never collides
    EXPECT_NEAR(s.sled->transform().position().x, 7.0f, 0.01f);
}

TEST(Trigger, ReportsExitsAtOnceWhenTheObjectInsideGoesAway) {
    enum class How { Deactivate, Destroy, DisableOneCollider };
    struct Case {
        How how;
        int gateExits;  // the trigger's side
        int sledExits;  // the leaving side (only while still active)
    };
    const Case cases[] = {{How::Deactivate, 2, 0}, {How::Destroy, 2, 0}, {How::DisableOneCollider, 1, 1}};
    for (const auto& c : cases) {
        TriggerScene s(0.0f);
        s.sledBody->velocity = glm::vec3(0.0f);
        s.rig.run(0.1);
        ASSERT_EQ(s.gateLog->enters, 2);
        switch (c.how) {
            case How::Deactivate: s.sled->setActive(false); break;
            case How::Destroy: s.rig.world->destroy(*s.sled, true); break;
            case How::DisableOneCollider: s.sled->transform().child(0)->gameObject().getComponent<BoxCollider>()->setEnabled(false); break;
        }
        // Delivered during the call, before any further step.
        EXPECT_EQ(s.gateLog->exits, c.gateExits) << static_cast<int>(c.how);
        s.rig.run(0.5);
        EXPECT_EQ(s.gateLog->exits, c.gateExits) << static_cast<int>(c.how);
        EXPECT_EQ(s.gateLog->enters, 2) << static_cast<int>(c.how);
        if (c.how != How::Destroy) {
            EXPECT_EQ(s.sledLog->exits, c.sledExits) << static_cast<int>(c.how);
        }
    }
}

TEST(Trigger, ObjectReactivatedInsideEntersAgain) {
    TriggerScene s(0.0f);
    s.sledBody->velocity = glm::vec3(0.0f);
    s.rig.run(0.1);
    s.sled->setActive(false);
    s.rig.run(0.1);
    s.sled->setActive(true);
    s.rig.run(0.1);
    EXPECT_EQ(s.gateLog->enters, 4);
    EXPECT_EQ(s.gateLog->exits, 2);
}

TEST(Trigger, DisabledTriggerLetsTheOthersKnow) {
    TriggerScene s(0.0f);
    s.sledBody->velocity = glm::vec3(0.0f);
    s.rig.run(0.1);
    s.gate->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(s.sledLog->exits, 2);
    EXPECT_EQ(s.gateLog->exits, 2);  // the trigger's object is still active
    s.rig.run(0.5);
    EXPECT_EQ(s.sledLog->enters, 2);
}

TEST(Trigger, LayersOutsideTheMatrixDoNotReport) {
    TriggerScene s(-2.0f);
    Physics::setLayerCollision(0, 5, false);
    for (Transform* t : s.sled->transform().children()) t->gameObject().setLayer(5);
    s.sled->setLayer(5);
    s.rig.run(2.0);
    EXPECT_EQ(s.gateLog->enters, 0);
    Physics::resetLayerCollisions();
}
