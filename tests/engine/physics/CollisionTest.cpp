// Collision-begin callbacks: who is told, contact points and the approach velocity.
#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::ContactRecorder;
using zv::test::PhysicsRig;

// Runs bodies into each other and checks what each ContactRecorder was told. The first test closes
// two balls head-on and compares both sides' reports, which mirror each other. The second drops a
// crate whose only collider sits on a child, to show which objects get the callback and which
// object the ground is told about. Callbacks arrive while the rig steps its world, so recorders go
// on before the run.
TEST(Collision, HeadOnRelativeVelocityIsTheApproachSpeed) {
    struct Case {
        float va, vb, massA, massB;
    };
    const Case cases[] = {{3.0f, -2.0f, 1.0f, 1.0f}, {10.0f, 0.0f, 5.0f, 1.0f}, {0.5f, -0.5f, 2.0f, 3.0f}};
    for (const auto& c : cases) {
        PhysicsRig rig;
        RigidBody& a = rig.ball(glm::vec3(-2, 0, 0), 0.5f, c.massA);
        RigidBody& b = rig.ball(glm::vec3(2, 0, 0), 0.5f, c.massB);
        a.gameObject().setName("a");
        b.gameObject().setName("b");
        a.useGravity = b.useGravity = false;
        a.velocity = glm::vec3(c.va, 0, 0);
        b.velocity = glm::vec3(c.vb, 0, 0);
        auto& logA = a.gameObject().addComponent<ContactRecorder>();
        auto& logB = b.gameObject().addComponent<ContactRecorder>();
        SCOPED_TRACE(c.va);
        // The surfaces start 3 m apart (centres 4 m, radii 0.5 m each), so they meet after 3 /
        // closing speed and the run goes on a third longer. For 3 and -2 that is contact at 0.6 s
        // of 0.8 s.
        rig.run(4.0 / (c.va - c.vb));
        ASSERT_EQ(logA.collisions.size(), 1u);
        ASSERT_EQ(logB.collisions.size(), 1u);
        const float expected = c.va - c.vb;
        const Collision& ca = logA.collisions[0];
        EXPECT_NEAR(ca.relativeVelocity.x, -expected, 0.05f * expected);  // b comes at a along -x
        EXPECT_NEAR(logB.collisions[0].relativeVelocity.x, expected, 0.05f * expected);
        EXPECT_EQ(ca.gameObject, &b.gameObject());
        EXPECT_EQ(ca.rigidBody, &b);
        EXPECT_EQ(ca.collider, b.gameObject().getComponent<SphereCollider>());
        ASSERT_FALSE(ca.contacts.empty());
        EXPECT_NEAR(ca.contacts[0].normal.x, -1.0f, 1e-3f);  // from b towards a
        EXPECT_EQ(ca.contacts[0].thisCollider, a.gameObject().getComponent<SphereCollider>());
        EXPECT_EQ(ca.contacts[0].otherCollider, ca.collider);
    }
}

TEST(Collision, ChildColliderReportsToItselfAndToItsBodyAndStaticGroundNamesItsOwnObject) {
    PhysicsRig rig;
    GameObject& ground = rig.staticBox("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    auto& groundLog = ground.addComponent<ContactRecorder>();
    GameObject& crate = rig.world->createObject("crate");
    crate.transform().setPosition(glm::vec3(0, 1, 0));
    auto& crateBody = crate.addComponent<RigidBody>();
    auto& crateLog = crate.addComponent<ContactRecorder>();
    // The crate has a body but no collider of its own; the foot's box supplies its shape, so both
    // objects should hear of the one contact.
    GameObject& foot = rig.world->createObject("foot", &crate);
    foot.addComponent<BoxCollider>().size = glm::vec3(0.5f);
    auto& footLog = foot.addComponent<ContactRecorder>();
    rig.run(2.0);
    ASSERT_EQ(crateLog.collisions.size(), 1u);  // once: resting contact does not begin again
    ASSERT_EQ(footLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(crateLog.collisions[0].gameObject, &ground);
    EXPECT_EQ(crateLog.collisions[0].rigidBody, nullptr);
    EXPECT_EQ(groundLog.collisions[0].gameObject, &crate);  // the body's object, not the child's
    EXPECT_EQ(groundLog.collisions[0].rigidBody, &crateBody);
    EXPECT_EQ(groundLog.collisions[0].collider, foot.getComponent<BoxCollider>());
    // The box's underside starts at y = 0.75, so it lands at about sqrt(2 * 9.81 * 0.75) = 3.8
    // m/s. The sign is positive because, seen from the crate, the ground comes up.
    EXPECT_GT(crateLog.collisions[0].relativeVelocity.y, 3.0f);  // it fell about 0.75 m
    EXPECT_NEAR(crateLog.collisions[0].contacts[0].normal.y, 1.0f, 1e-3f);
}
