// The driver's hands: where each goal lies and which hand is open for a wheel angle, on a small
// rig; and on the player car's own grips, a full turn each way without a hand jumping, and both
// hands on their grips over the wheel's whole range (a shoulder coming forward for the far side).
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraMath.h"
#include "game/vehicle/Hands.h"
#include "game/vehicle/SteeringWheelRotation.h"
#include "tests/game/ScratchPrefsSupport.h"

namespace zv::game::test {
namespace {

glm::quat E(float x, float y, float z) { return quatFromEuler({x, y, z}); }

float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class HandsTest : public VehicleWorldTest {
protected:
    void SetUp() override {
        VehicleWorldTest::SetUp();
        GameObject& wheel = world_->createObject("Wheel");
        wheel.addComponent<SteeringWheelRotation>().controlled = false;
        GameObject& rightParent = world_->createObject("RightGrips", &wheel);
        GameObject& leftParent = world_->createObject("LeftGrips", &wheel);
        const glm::vec3 at[5] = {{0.2f, 0, 0.1f}, {0.15f, 0, 0.2f}, {0.05f, 0, 0.25f}, {0.2f, 0.05f, 0}, {0.1f, 0, -0.2f}};
        for (int k = 0; k < 5; ++k) {
            right_[k] = &world_->createObject("R" + std::to_string(k + 1), &rightParent);
            right_[k]->transform().setLocalPosition(at[k]);
            right_[k]->transform().setLocalRotation(E(10.0f * static_cast<float>(k), 5, 0));
            left_[k] = &world_->createObject("L" + std::to_string(k + 1), &leftParent);
            left_[k]->transform().setLocalPosition(at[k] * glm::vec3(-1, 1, 1));
            left_[k]->transform().setLocalRotation(E(10.0f * static_cast<float>(k), -5, 0));
        }
        GameObject& driver = world_->createObject("Driver", &wheel);
        anim_ = &driver.addComponent<Animator>();
        hands_ = &driver.addComponent<hands>();
        hands_->rightIkTarget = right_[0], hands_->rightIkTarget2 = right_[1], hands_->rightIkTarget3 = right_[2];
        hands_->rightIkTarget4 = right_[3], hands_->rightIkTarget5 = right_[4];
        hands_->leftIkTarget = left_[0], hands_->leftIkTarget2 = left_[1], hands_->leftIkTarget3 = left_[2];
        hands_->leftIkTarget4 = left_[3], hands_->leftIkTarget5 = left_[4];
        hands_->hintLeft = &world_->createObject("HintLeft", &wheel);
        hands_->hintRight = &world_->createObject("HintRight", &wheel);
        frame();  // records the rest poses
    }
    glm::vec3 pos(GameObject* o) const { return o->transform().localPosition(); }
    glm::quat rot(GameObject* o) const { return o->transform().localRotation(); }
    static glm::vec3 at(int k) {
        const glm::vec3 a[5] = {{0.2f, 0, 0.1f}, {0.15f, 0, 0.2f}, {0.05f, 0, 0.25f}, {0.2f, 0.05f, 0}, {0.1f, 0, -0.2f}};
        return a[k];
    }
    static glm::vec3 mirror(const glm::vec3& v) { return v * glm::vec3(-1, 1, 1); }
    GameObject* right_[5]{};
    GameObject* left_[5]{};
    Animator* anim_ = nullptr;
    hands* hands_ = nullptr;
};

TEST_F(HandsTest, TheOpenHandFlagsFollowTheWheelAngle) {
    struct Case {
        float a;
        bool rightOpen, leftOpen;
    };
    const Case cases[] = {{-300, false, false}, {-191, false, false}, {-190, true, false}, {-150, true, false},
                          {-110, false, true},  {-80, false, true},   {-60, false, false}, {0, false, false},
                          {60, false, false},   {75, true, false},    {110, true, false},  {150, false, true},
                          {190, false, true},   {191, false, false},  {300, false, false}};
    for (const Case& c : cases) {
        hands_->applyAngle(c.a);
        EXPECT_EQ(anim_->getBool("rightOpen"), c.rightOpen) << c.a;
        EXPECT_EQ(anim_->getBool("leftOpen"), c.leftOpen) << c.a;
    }
}

TEST_F(HandsTest, GoalsAtTheAnglesThatMatter) {
    hands_->applyAngle(0);
    EXPECT_LT(glm::distance(pos(right_[0]), at(0)), 1e-5f);
    EXPECT_LT(glm::distance(pos(left_[0]), mirror(at(0))), 1e-5f);

    // 75: the right hand halfway to its grip 2; the left one twisted on its rest grip by 35.
    hands_->applyAngle(75);
    EXPECT_LT(glm::distance(pos(right_[0]), (at(0) + at(1)) * 0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(hands_->leftHandAngle(), 35.0f);
    EXPECT_LT(glm::distance(pos(left_[0]), mirror(at(0)) + glm::vec3(0.0455f, 0, 0)), 1e-5f);
    EXPECT_LT(angleBetween(rot(left_[0]), E(0, -5, 0) * E(-35, 0, -17.5f)), 0.01f);

    // -75: the mirror image.
    hands_->applyAngle(-75);
    EXPECT_LT(glm::distance(pos(left_[0]), (mirror(at(0)) + mirror(at(1))) * 0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(hands_->rightHandAngle(), 35.0f);
    EXPECT_LT(glm::distance(pos(right_[0]), at(0) - glm::vec3(0.0455f, 0, 0)), 1e-5f);

    // 110 exactly: two thirds from grip 2 to grip 3, not yet the regrip.
    hands_->applyAngle(110);
    EXPECT_LT(glm::distance(pos(right_[0]), at(1) + (at(2) - at(1)) * (2.0f / 3.0f)), 1e-5f);

    // 250: grip 3's recorded pose turned by E(-10, 0, 5) and 0.013 along z; the left hand on its grip 5.
    hands_->applyAngle(250);
    EXPECT_LT(glm::distance(pos(right_[0]), at(2) + glm::vec3(0, 0, 0.013f)), 1e-5f);
    EXPECT_LT(angleBetween(rot(right_[0]), E(20, 5, 0) * E(-10, 0, 5)), 0.01f);
    EXPECT_FLOAT_EQ(hands_->leftHandAngle(), 0.0f);
    EXPECT_LT(glm::distance(pos(left_[4]), mirror(at(4))), 1e-5f);
    EXPECT_LT(glm::distance(pos(left_[0]), mirror(at(4))), 1e-5f);

    for (float a : {400.0f, -400.0f}) {
        hands_->applyAngle(a);
        EXPECT_FLOAT_EQ(hands_->steerangle(), a > 0 ? 340.0f : -340.0f);
    }
}

TEST_F(HandsTest, ANonFiniteAngleLeavesTheHandsWhereTheyWere) {
    hands_->applyAngle(75);
    const glm::vec3 before = pos(right_[0]);
    hands_->applyAngle(std::nanf(""));
    EXPECT_LT(glm::distance(pos(right_[0]), before), 1e-6f);
    EXPECT_FLOAT_EQ(hands_->steerangle(), 75.0f);
}

TEST_F(HandsTest, AShoulderReachOutsideItsRangeIsNamedAndTheStandardOneUsed) {
    for (float bad : {-0.01f, 0.25f, NAN}) {
        log::clearHistory();
        GameObject& driver = world_->createObject("Driver2");
        driver.addComponent<Animator>();
        hands& h = driver.addComponent<hands>();
        h.shoulderReach = bad;
        frame();
        EXPECT_TRUE(log::contains("hands on 'Driver2': shoulderReach must be between 0 and 0.2 metres; 0.1 is used")) << bad;
        EXPECT_FLOAT_EQ(h.shoulderReach, 0.1f) << bad;
        world_->destroy(driver, true);
    }
}

// The player car's grips: turning the wheel a degree at a time from lock to lock and back, no hand
// goal moves further than a hand can in that degree, and the hands reach the rim at rest.
TEST(PlayerCarHandsTest, RegripThroughAFullTurnWithoutJumping) {
    registerAllTypes();
    log::setEchoToStderr(false);
    auto library = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
    test::ScratchPrefs prefs;  // the car reads its paint and wheels from it
    auto world_ = std::make_unique<World>(library);
    prefs.give(*world_);
    GameObject* car = world_->instantiate("prefabs/vehicle/player_car.json", {0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    auto frame = [&] { world_->frame(1.0 / 60.0); };
    frame();
    GameObject* pivot = world_->findPath("/PlayerCar/Cockpit/SteeringWheel");
    ASSERT_NE(pivot, nullptr);
    auto* wheel = car->getComponent<SteeringWheelRotation>();
    ASSERT_NE(wheel, nullptr);
    wheel->controlled = false;
    hands* h = world_->findPath("/PlayerCar/Cockpit/Driver")->getComponent<hands>();
    ASSERT_NE(h, nullptr);
    const glm::quat rest = pivot->transform().localRotation();
    GameObject* rightGoal = world_->findPath("/PlayerCar/Cockpit/SteeringWheel/RightGrips/RightGrip1");
    GameObject* leftGoal = world_->findPath("/PlayerCar/Cockpit/SteeringWheel/LeftGrips/LeftGrip1");
    ASSERT_TRUE(rightGoal && leftGoal);
    auto turn = [&](float a) {
        pivot->transform().setLocalRotation(rest * E(0, a, 0));
        h->applyAngle(a);
    };
    float worst = 0.0f, worstAt = 0.0f;
    glm::vec3 lastR{0.0f}, lastL{0.0f};
    bool first = true;
    std::vector<float> sweep;
    for (int a = 0; a <= 340; ++a) sweep.push_back(static_cast<float>(a));
    for (int a = 340; a >= -340; --a) sweep.push_back(static_cast<float>(a));
    for (int a = -340; a <= 0; ++a) sweep.push_back(static_cast<float>(a));
    for (float a : sweep) {
        turn(a);
        const glm::vec3 r = rightGoal->transform().position(), l = leftGoal->transform().position();
        if (!first) {
            const float jump = std::max(glm::distance(r, lastR), glm::distance(l, lastL));
            if (jump > worst) worst = jump, worstAt = a;
        }
        first = false;
        lastR = r, lastL = l;
    }
    // A degree of wheel moves a point of the rim 3 mm; a slide covers a few more.
    EXPECT_LT(worst, 0.03f) << "at " << worstAt << " degrees";
    // At rest the arms reach their goals.
    turn(0);
    frame();
    GameObject* rightHand = world_->findPath("/PlayerCar/Cockpit/Driver/Torso/RightUpperArm/RightForearm/RightHand");
    ASSERT_NE(rightHand, nullptr);
    EXPECT_LT(glm::distance(rightHand->transform().position(), rightGoal->transform().position()), 0.02f);
    log::setEchoToStderr(true);
}

// The player car's driver over the wheel's whole range, as the game poses him each frame: the
// wheel turned, the grips chosen, the arms solved. Where a hand's goal is within the arm's reach
// the hand is on it; the worst miss of either hand is named with its angle.
TEST(PlayerCarHandsTest, TheHandsReachTheirGripsOverTheWheelsRange) {
    registerAllTypes();
    log::setEchoToStderr(false);
    auto library = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
    test::ScratchPrefs prefs;
    auto world_ = std::make_unique<World>(library);
    prefs.give(*world_);
    GameObject* car = world_->instantiate("prefabs/vehicle/player_car.json", {0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    world_->frame(1.0 / 60.0);
    GameObject* pivot = world_->findPath("/PlayerCar/Cockpit/SteeringWheel");
    auto* wheel = car->getComponent<SteeringWheelRotation>();
    ASSERT_TRUE(pivot && wheel);
    wheel->controlled = false;
    const glm::quat rest = pivot->transform().localRotation();
    const char* arm = "/PlayerCar/Cockpit/Driver/Torso/";
    struct Side {
        const char* name;
        GameObject *shoulder, *hand, *goal;
        float worst = 0.0f, worstAt = 0.0f, worstReach = 0.0f;
    };
    Side sides[2] = {
        {"right", world_->findPath(std::string(arm) + "RightUpperArm"),
         world_->findPath(std::string(arm) + "RightUpperArm/RightForearm/RightHand"),
         world_->findPath("/PlayerCar/Cockpit/SteeringWheel/RightGrips/RightGrip1")},
        {"left", world_->findPath(std::string(arm) + "LeftUpperArm"),
         world_->findPath(std::string(arm) + "LeftUpperArm/LeftForearm/LeftHand"),
         world_->findPath("/PlayerCar/Cockpit/SteeringWheel/LeftGrips/LeftGrip1")}};
    for (const Side& s : sides) ASSERT_TRUE(s.shoulder && s.hand && s.goal) << s.name;
    const glm::vec3 restShoulder[2] = {sides[0].shoulder->transform().position(), sides[1].shoulder->transform().position()};
    float furthestShoulder = 0.0f;
    for (int a = -340; a <= 340; a += 2) {
        pivot->transform().setLocalRotation(rest * E(0, static_cast<float>(a), 0));
        wheel->steerWheelAngle = static_cast<float>(a);
        world_->frame(1.0 / 60.0);
        for (int k = 0; k < 2; ++k)
            furthestShoulder = std::max(furthestShoulder, glm::distance(sides[k].shoulder->transform().position(), restShoulder[k]));
        for (Side& s : sides) {
            const float miss = glm::distance(s.hand->transform().position(), s.goal->transform().position());
            if (miss > s.worst) {
                s.worst = miss, s.worstAt = static_cast<float>(a);
                s.worstReach = glm::distance(s.shoulder->transform().position(), s.goal->transform().position());
            }
        }
    }
    for (const Side& s : sides)
        EXPECT_LT(s.worst, 0.015f) << "the " << s.name << " hand misses its grip by " << s.worst * 100.0f << " cm at "
                                   << s.worstAt << " degrees, " << s.worstReach << " m from its shoulder";
    // The arm is 58 cm long and the grips over the far side 66 cm off: the shoulder comes forward
    // the difference, never more than its reach.
    EXPECT_GT(furthestShoulder, 0.05f);
    EXPECT_LE(furthestShoulder, 0.1f + 1e-4f);
    log::setEchoToStderr(true);
}

// A hand that slides to its next grip opens: its fingers turn out from round the rim, away from the
// palm, and stay joined to it at the knuckles (they closed into a fist before). Both hands of the
// player car's driver and of the test drive's, in the hand's own frame, gripping and with the
// hand's open flag on (as `hands` sets it while the hand slides).
TEST(PlayerCarHandsTest, AnOpenHandTurnsItsFingersAwayFromThePalm) {
    registerAllTypes();
    log::setEchoToStderr(false);
    auto library = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
    test::ScratchPrefs prefs;
    const struct {
        const char* scene;  // empty: the player car alone
        const char* hand;
        const char* flag;
    } cases[] = {
        {"", "/PlayerCar/Cockpit/Driver/Torso/RightUpperArm/RightForearm/RightHand", "rightOpen"},
        {"", "/PlayerCar/Cockpit/Driver/Torso/LeftUpperArm/LeftForearm/LeftHand", "leftOpen"},
        {"TestDrive", "/TestCar/Hands/Torso/RightUpperArm/RightForearm/RightHand", "rightOpen"},
        {"TestDrive", "/TestCar/Hands/Torso/LeftUpperArm/LeftForearm/LeftHand", "leftOpen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        auto world_ = std::make_unique<World>(library);
        prefs.give(*world_);
        Input input;  // the test drive's camera and controls read it
        world_->services().provide<Input>(&input);
        if (*c.scene) {
            ASSERT_TRUE(world_->loadSceneNow(c.scene));
        } else {
            ASSERT_NE(world_->instantiate("prefabs/vehicle/player_car.json", {0, 0.05f, 0}, glm::quat(1, 0, 0, 0)), nullptr);
        }
        world_->frame(1.0 / 60.0);
        GameObject* hand = world_->findPath(c.hand);
        ASSERT_NE(hand, nullptr);
        ASSERT_EQ(hand->transform().children().size(), 1u);
        GameObject& fingers = hand->transform().children()[0]->gameObject();
        auto* handMesh = hand->getComponent<MeshRenderer>();
        auto* fingerMesh = fingers.getComponent<MeshRenderer>();
        ASSERT_TRUE(handMesh && handMesh->mesh && fingerMesh && fingerMesh->mesh);
        auto* anim = hand->getComponentInParent<Animator>();
        auto* grips = hand->getComponentInParent<hands>();
        ASSERT_TRUE(anim && grips);
        grips->setEnabled(false);  // the flag stays as the test sets it
        anim->gameObject().setActive(true);  // the test drive shows its driver in the cockpit view only
        glm::vec3 palm{0.0f};
        for (const glm::vec3& v : handMesh->mesh->vertices()) palm += v;
        palm /= static_cast<float>(handMesh->mesh->vertices().size());
        // In the hand's frame: how far the fingers reach from the palm's middle on average, and
        // how close they come to the palm's own surface.
        struct Shape {
            float reach = 0.0f, gap = 1e9f;
        };
        auto shapeWith = [&](bool open) {
            anim->setBool(c.flag, open);
            world_->frame(1.0 / 60.0);
            Shape s;
            const auto& fv = fingerMesh->mesh->vertices();
            for (const glm::vec3& v : fv) {
                const glm::vec3 inHand = hand->transform().inverseTransformPoint(fingers.transform().transformPoint(v));
                s.reach += glm::distance(inHand, palm) / static_cast<float>(fv.size());
                for (const glm::vec3& h : handMesh->mesh->vertices()) s.gap = std::min(s.gap, glm::distance(inHand, h));
            }
            return s;
        };
        const Shape gripping = shapeWith(false), open = shapeWith(true);
        EXPECT_GT(open.reach, gripping.reach + 0.008f)
            << "the fingers reach " << gripping.reach * 1000.0f << " mm from the palm on the rim and " << open.reach * 1000.0f
            << " mm open";
        EXPECT_LT(open.gap, 0.012f) << "the open fingers are " << open.gap * 1000.0f << " mm off the palm";
    }
    log::setEchoToStderr(true);
}

}  // namespace
}  // namespace zv::game::test
