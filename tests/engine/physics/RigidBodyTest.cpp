// Rigid bodies: falling and resting, teleports, kinematic pushes, layers, bad mesh input.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::PhysicsRig;

// Drives single bodies through short scenes and compares where they end up with values worked out
// by hand. Each scene has its own PhysicsRig, whose run() steps whole frames of 1/60 s, so forces
// and transforms set between runs take effect at known steps. The scenes cover resting contact,
// moves made through the transform, force modes, layer filtering, compound shapes and triangle
// meshes. The layer table is shared by all worlds, unlike the rest of a rig's state.
TEST(RigidBody, FallsAndComesToRestOnTheGround) {
    PhysicsRig rig;
    rig.staticBox("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    RigidBody& body = rig.ball(glm::vec3(0, 5, 0));
    GameObject& ball = body.gameObject();
    RigidBody* rb = &body;
    // Half a second of free fall covers about 1.2 m and reaches about 4.9 m/s, so the ball is near
    // y = 3.8 and still in the air.
    rig.run(0.5);
    EXPECT_LT(ball.transform().position().y, 4.0f);  // it fell
    EXPECT_LT(rb->velocity.y, -3.0f);
    rig.run(4.0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity), 0.01f);
}

TEST(RigidBody, BoxOnItsFaceSettlesFlat) {
    PhysicsRig rig;
    rig.staticBox("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    GameObject& crate = rig.world->createObject("crate");
    crate.transform().setPosition(glm::vec3(0, 2, 0));
    crate.transform().setEulerAngles(glm::vec3(0, 30, 0));
    crate.addComponent<BoxCollider>().size = glm::vec3(1, 0.5f, 2);
    crate.addComponent<RigidBody>().mass = 50;
    rig.run(3.0);
    // Half the 0.5 m height, as the ground's top face is at y = 0. The 30 degree yaw does not tilt
    // the up axis, so it must still point straight up.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::dot(crate.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
}

TEST(RigidBody, TeleportThroughTheTransformIsPushedIntoTheSimulation) {
    PhysicsRig rig;
    RigidBody& body = rig.ball(glm::vec3(0, 0, 0));
    GameObject& ball = body.gameObject();
    RigidBody* rb = &body;
    rb->useGravity = false;
    // Stepping first puts the ball into the simulation at its old place, so the move below has to
    // override a pose the simulation already holds.
    rig.run(0.1);
    ball.transform().setPosition(glm::vec3(10, 3, -2));
    rb->velocity = glm::vec3(1, 0, 0);
    rig.run(1.0);
    // From x = 10 at 1 m/s for 1 s gives 11; y and z keep the teleported values because gravity is
    // off.
    EXPECT_NEAR(ball.transform().position().x, 11.0f, 0.02f);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().z, -2.0f, 1e-4f);
}

TEST(RigidBody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsRig rig;
    GameObject& pusher = rig.world->createObject("pusher");
    pusher.addComponent<BoxCollider>().size = glm::vec3(1, 1, 1);
    auto& prb = pusher.addComponent<RigidBody>();
    prb.isKinematic = true;
    RigidBody& ballBody = rig.ball(glm::vec3(2, 0, 0));
    GameObject& ball = ballBody.gameObject();
    ballBody.useGravity = false;
    for (int i = 0; i < 120; ++i) {
        // 0.025 m per frame at 60 frames a second. The pusher's face is 0.5 m ahead of its centre
        // and reaches the ball's near side at x = 1.5 when i = 40.
        pusher.transform().setPosition(glm::vec3(0.025f * static_cast<float>(i), 0, 0));  // 1.5 m/s
        rig.run(1.0 / 60.0);
    }
    // The last position set is 0.025 * 119 = 2.975.
    EXPECT_NEAR(pusher.transform().position().x, 2.975f, 1e-4f);  // not moved by the simulation
    EXPECT_GT(ball.transform().position().x, 3.4f);                // pushed ahead of it
    EXPECT_GT(ballBody.velocity.x, 1.0f);
}

TEST(RigidBody, ForcesAndImpulsesFollowTheirModes) {
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 applied;
        float expectedSpeedAfterOneSecond;
        bool everyStep;
    };
    const Case cases[] = {
        {ForceMode::Force, 2.0f, {4, 0, 0}, 2.0f, true},           // a = F / m
        {ForceMode::Acceleration, 2.0f, {4, 0, 0}, 4.0f, true},    // mass ignored
        {ForceMode::Impulse, 2.0f, {4, 0, 0}, 2.0f, false},        // dv = J / m once
        {ForceMode::VelocityChange, 2.0f, {4, 0, 0}, 4.0f, false}, // dv once, mass ignored
    };
    for (const auto& c : cases) {
        PhysicsRig rig;
        RigidBody* rb = &rig.ball(glm::vec3(0), 0.5f, c.mass);
        rb->useGravity = false;
        rb->angularDrag = 0.0f;
        for (int i = 0; i < 60; ++i) {
            // A force or acceleration acts for one step and has to be applied again before each:
            // 60 steps of (4 / 2) / 60 add up to 2 m/s. An impulse or velocity change gives its
            // whole change at once, so it is applied only before the first step.
            if (c.everyStep || i == 0) rb->addForce(c.applied, c.mode);
            rig.run(1.0 / 60.0);
        }
        EXPECT_NEAR(rb->velocity.x, c.expectedSpeedAfterOneSecond, 0.01f) << static_cast<int>(c.mode);
    }
}

TEST(RigidBody, LayersThatDoNotCollidePassThroughEachOther) {
    for (bool collide : {true, false}) {
        PhysicsRig rig;
        // This must follow the rig's construction, because the PhysicsRig constructor resets the
        // layer table.
        Physics::setLayerCollision(3, 4, collide);
        RigidBody& a = rig.ball(glm::vec3(-2, 0, 0));
        RigidBody& b = rig.ball(glm::vec3(2, 0, 0));
        a.gameObject().setLayer(3);
        b.gameObject().setLayer(4);
        a.useGravity = b.useGravity = false;
        a.velocity = glm::vec3(4, 0, 0);
        rig.run(2.0);
        if (collide) {
            // Touching balls have centres 1 m apart (two radii of 0.5 m); the 0.01 m allows for
            // slight overlap.
            EXPECT_LT(a.transform().position().x, b.transform().position().x - 0.99f);
            EXPECT_GT(b.velocity.x, 1.0f);  // it was hit
        } else {
            // Unhindered, a goes from -2 at 4 m/s for 2 s to x = 6, straight through b at x = 2. b
            // must stay at exactly zero speed, since nothing acted on it.
            EXPECT_NEAR(a.transform().position().x, 6.0f, 0.01f);
            EXPECT_EQ(b.velocity.x, 0.0f);
        }
    }
    // The table outlives the rigs, so the last pass would otherwise leave layers 3 and 4 ignoring
    // each other for code that runs later in this process.
    Physics::resetLayerCollisions();
}

TEST(RigidBody, ChildCollidersMakeOneCompoundBody) {
    PhysicsRig rig;
    rig.staticBox("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    GameObject& dumbbell = rig.world->createObject("dumbbell");
    dumbbell.transform().setPosition(glm::vec3(0, 3, 0));
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = rig.world->createObject("end", &dumbbell);
        end.transform().setLocalPosition(glm::vec3(x, 0, 0));
        end.addComponent<SphereCollider>().radius = 0.5f;
    }
    auto& rb = dumbbell.addComponent<RigidBody>();
    rb.mass = 10;
    rig.run(3.0);
    // Both spheres rest on the ground, the bar level between them: one rigid body.
    EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.02f);
    // The two equal spheres sit at -1 and +1 along the bar, so the centre of mass falls at its
    // middle.
    EXPECT_NEAR(rb.worldCenterOfMass().x, dumbbell.transform().position().x, 1e-3f);
    EXPECT_NEAR(glm::dot(dumbbell.transform().right(), glm::vec3(0, 1, 0)), 0.0f, 1e-2f);
}

TEST(RigidBody, MeshWithBadIndicesIsReportedAndLeftOut) {
    // Drops messages from earlier tests, so the checks below can only match what this mesh causes.
    log::clearHistory();
    PhysicsRig rig;
    GameObject& o = rig.world->createObject("broken mesh");
    auto& mesh = o.addComponent<MeshCollider>();
    // Index 7 is out of range for three vertices. The ball starts above the area this triangle
    // would cover, so it would land there if the mesh were used; in free fall it drops about 4.9 m
    // in the second, well below -1.
    mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    GameObject& ball = rig.ball(glm::vec3(0.2f, 2, 0.2f)).gameObject();
    rig.run(1.0);
    EXPECT_TRUE(log::contains("broken mesh"));
    EXPECT_TRUE(log::contains("outside its 3 vertices"));
    EXPECT_LT(ball.transform().position().y, -1.0f);  // nothing stopped it
}

TEST(RigidBody, StaticTriangleMeshStopsAFallingBall) {
    PhysicsRig rig;
    GameObject& o = rig.world->createObject("floor mesh");
    // Two triangles form a 10 m square, both wound so that their normals point up at the ball.
    // They share the diagonal x = z, and the ball comes down on that seam at (1, 1). With no
    // RigidBody on the object, the mesh stays fixed.
    o.addComponent<MeshCollider>().setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    GameObject& ball = rig.ball(glm::vec3(1, 2, 1)).gameObject();
    rig.run(3.0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}
