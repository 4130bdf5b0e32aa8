/*
 * Checks that an animator bends a two-bone arm so the hand meets a goal, and that a bool parameter
 * poses the fingers and lets them go again. Each test builds its own small rig in a world, adds a
 * component that sets goals from its IK hook where one is needed, steps whole frames, then reads
 * the resulting transforms. Goals take effect only through a frame, so a test sets its targets and
 * weights before stepping.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIk.h"
#include "engine/app/Module.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

// A rig with a right arm hanging down from the shoulder at (0.2, 1.4, 0): upper arm 0.3 m,
// forearm 0.28 m, and the hand with a fingers part.
struct Rig {
    // The raw pointers below refer to objects made in this world, so use them only while the rig
    // lives.
    World world;
    GameObject* body;
    GameObject *shoulder, *elbow, *hand, *fingers;
    Animator* animator;
    Rig() {
        // Runs once per rig, and the weights test builds four rigs in one process, so repeated
        // registration has to be harmless.
        registerAllTypes();
        body = &world.createObject("Driver");
        shoulder = &world.createObject("RightUpperArm", body);
        shoulder->transform().setLocalPosition({0.2f, 1.4f, 0});
        elbow = &world.createObject("RightForearm", shoulder);
        elbow->transform().setLocalPosition({0, -0.3f, 0});
        hand = &world.createObject("RightHand", elbow);
        hand->transform().setLocalPosition({0, -0.28f, 0});
        fingers = &world.createObject("Fingers", hand);
        fingers->transform().setLocalPosition({0, -0.05f, 0});
        animator = &body->addComponent<Animator>();
        animator->rightUpperArm = shoulder;
        animator->rightForearm = elbow;
        animator->rightHand = hand;
        // Ties the bool "rightOpen" to a pose of the fingers object, given as Euler angles in
        // degrees.
        animator->parameterPoses.push_back({"rightOpen", fingers, {-60, 0, 0}});
    }
    void frame() { world.frame(1.0 / 60.0); }
};

// Sets goals in the IK pass, as a driver-hands component does.
struct HandsOnWheel : Component {
    // About 0.47 m from the shoulder, inside the arm's full 0.58 m, so the hand can meet it
    // exactly.
    glm::vec3 target{0.3f, 1.1f, 0.35f};
    glm::vec3 hint{0.6f, 1.0f, 0.0f};
    float weight = 1.0f;
    glm::quat grip = quatFromEuler({0, 0, 45});
    void onIkPass(int) override {
        auto* a = gameObject().getComponent<Animator>();
        a->setIKPosition(IkGoal::RightHand, target);
        a->setIKPositionWeight(IkGoal::RightHand, weight);
        a->setIKRotation(IkGoal::RightHand, grip);
        a->setIKRotationWeight(IkGoal::RightHand, weight);
        a->setIKHintPosition(IkHint::RightElbow, hint);
        // The hint keeps full weight even when the goal's weight is 0, so that case also shows
        // that a hint alone does not move the hand.
        a->setIKHintPositionWeight(IkHint::RightElbow, 1.0f);
    }
};

TEST(AnimatorTest, HandReachesTheGoalWithTheElbowTowardsTheHint) {
    Rig rig;
    auto& hands = rig.body->addComponent<HandsOnWheel>();
    rig.frame();
    rig.frame();
    glm::vec3 h = rig.hand->transform().position();
    EXPECT_LT(glm::distance(h, hands.target), 1e-3f);
    // Bone lengths are kept.
    EXPECT_NEAR(glm::distance(rig.shoulder->transform().position(), rig.elbow->transform().position()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(rig.elbow->transform().position(), h), 0.28f, 1e-4f);
    // The elbow sits on the hint's side of the shoulder-hand line.
    glm::vec3 s = rig.shoulder->transform().position();
    glm::vec3 mid = (s + h) * 0.5f;
    EXPECT_GT(glm::dot(rig.elbow->transform().position() - mid, hands.hint - mid), 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(rig.hand->transform().rotation(), hands.grip)), 1.0f, 1e-4f);
}

TEST(AnimatorTest, WeightsBlendBetweenRestAndGoal) {
    const float weights[] = {0.0f, 0.5f, 1.0f};
    glm::vec3 rest;
    {
        Rig rig;
        rig.frame();
        rest = rig.hand->transform().position();
    }
    for (float w : weights) {
        SCOPED_TRACE(w);
        Rig rig;
        auto& hands = rig.body->addComponent<HandsOnWheel>();
        hands.weight = w;
        rig.frame();
        // The second frame shows that blending starts from the rest pose each time. At weight 0.5,
        // blending on from the last result would take the hand three quarters of the way instead
        // of half.
        rig.frame();
        glm::vec3 expected = glm::mix(rest, hands.target, w);
        EXPECT_LT(glm::distance(rig.hand->transform().position(), expected), 2e-3f);
    }
}

TEST(AnimatorTest, UnreachableGoalStraightensTheArmTowardsIt) {
    Rig rig;
    auto& hands = rig.body->addComponent<HandsOnWheel>();
    hands.target = {0.2f, 1.4f, 3.0f};
    rig.frame();
    glm::vec3 s = rig.shoulder->transform().position();
    glm::vec3 dir = glm::normalize(rig.hand->transform().position() - s);
    EXPECT_GT(glm::dot(dir, glm::vec3(0, 0, 1)), 0.999f);
    // The goal is 3 m away, so the hand stops at full stretch: 0.3 + 0.28 = 0.58 m.
    EXPECT_NEAR(glm::distance(rig.hand->transform().position(), s), 0.58f, 1e-3f);
}

// The IK pass is a phase of its own after every late hook: a goal that a late hook moves this frame
// is reached this frame, even by an animator whose object was made before the mover.
TEST(AnimatorTest, TheIkPassFollowsAGoalMovedByALateHookInTheSameFrame) {
    struct LateMover : Component {
        GameObject* grip = nullptr;
        glm::vec3 to{0.0f};
        void onLateUpdate() override { grip->transform().setPosition(to); }
    };
    struct ReachForGrip : Component {
        GameObject* grip = nullptr;
        void onIkPass(int) override {
            auto* a = gameObject().getComponent<Animator>();
            a->setIKPosition(IkGoal::RightHand, grip->transform().position());
            a->setIKPositionWeight(IkGoal::RightHand, 1.0f);
        }
    };
    Rig rig;
    GameObject& grip = rig.world.createObject("Grip");
    rig.body->addComponent<ReachForGrip>().grip = &grip;
    auto& mover = rig.world.createObject("Wheel").addComponent<LateMover>();
    mover.grip = &grip;
    // One frame per goal: a pass that ran before the late hooks would leave the hand at the grip's
    // previous place.
    for (glm::vec3 to : {glm::vec3{0.3f, 1.1f, 0.35f}, glm::vec3{0.1f, 1.2f, 0.4f}}) {
        mover.to = to;
        rig.frame();
        EXPECT_LT(glm::distance(rig.hand->transform().position(), to), 1e-3f);
    }
}

TEST(AnimatorTest, BoolParameterOpensTheHandAndClosingRestoresIt) {
    Rig rig;
    rig.frame();
    glm::quat closed = rig.fingers->transform().localRotation();
    rig.animator->setBool("rightOpen", true);
    rig.frame();
    EXPECT_TRUE(rig.animator->getBool("rightOpen"));
    // A 60 degree turn gives a dot of cos 30° = 0.866, just under the limit.
    EXPECT_LT(std::abs(glm::dot(rig.fingers->transform().localRotation(), closed)), 0.9f);
    rig.animator->setBool("rightOpen", false);
    rig.frame();
    EXPECT_NEAR(std::abs(glm::dot(rig.fingers->transform().localRotation(), closed)), 1.0f, 1e-5f);
    // A parameter that was never set reads as false.
    EXPECT_FALSE(rig.animator->getBool("leftOpen"));
}

}  // namespace
}  // namespace zv
