// The car chase: its intro starts by itself half a second in, runs in slow motion (time scale 0.2)
// for three seconds of game time with the player's keys off, then the chase begins with the
// gameplay camera, the keys, the light bar, the fleeing car and a 200 s countdown. Something that
// sets the time scale back to 1 ends the slow motion early. The fleeing car's catch volume
// completes the level once.
#include <gtest/gtest.h>

#include "game/gameplay/missions/ChaseCatch.h"
#include "game/gameplay/missions/StartCarChaseLevel.h"
#include "packages/drive/VehicleAutopilot.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

class StartCarChaseLevelTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        interstitialAdapter();
        handler(&screens);
        countdown = &timer(&countdownLabel);
        player = &car();
        chase = &world().createObject("Chase").addComponent<StartCarChaseLevel>();
        panel = offerPanel();
        chase->UI = panel.panel;
        chase->title = panel.title;
        chase->description = panel.description;
        chase->acceptButton = panel.accept;
        chase->playerPosition = &pose("ChaseStart", {20.0f, 0.5f, 0.0f}, 0.0f);
        chase->ChaseAnim = &hiddenObject("Intro");
        chase->intelligentCar = &hiddenObject("FleeingCar");
        chase->blackout = &hiddenObject("Blackout");
        chase->timer = countdown;
        chase->time = &hiddenObject("TimeSlot");
        chase->mobileControls = &world().createObject("DrivingControls");
        chase->MainCamera = &world().createObject("MainCamera");
        chase->gameplayUI = &world().createObject("Hud");
    }
    float scale() { return world().time().timeScale(); }
    bool keys() { return player->getComponent<VehicleController>()->canControl; }
    bool shown(const Ref<GameObject>& o) { return o->activeSelf(); }
    /// Runs whole frames of 1/60 s until `realSeconds` of real time have passed since the start.
    void until(double realSeconds) {
        while (world().time().unscaledTime() + 1e-9 < realSeconds) frames(1);
    }

    Screens screens{};
    Timer* countdown = nullptr;
    ui::Text* countdownLabel = nullptr;
    GameObject* player = nullptr;
    StartCarChaseLevel* chase = nullptr;
    OfferPanel panel{};
};

TEST_F(StartCarChaseLevelTest, TheIntroAndTheChaseFollowTheirTimelineInRealAndGameTime) {
    until(0.45);
    EXPECT_FALSE(shown(chase->blackout));
    EXPECT_TRUE(keys());
    until(0.55);  // 0.5 s: by itself, with no offer accepted
    EXPECT_TRUE(shown(chase->blackout));
    EXPECT_FALSE(shown(chase->mobileControls));
    EXPECT_FALSE(keys()) << "the player's keys do not drive the car in the cut-scene";
    EXPECT_EQ(player->transform().position(), chase->playerPosition->transform().position());

    until(1.55);  // 1.5 s: slow motion, the intro through its own camera
    EXPECT_FLOAT_EQ(scale(), 0.2f);
    EXPECT_FALSE(shown(chase->MainCamera));
    EXPECT_TRUE(shown(chase->ChaseAnim));
    EXPECT_FALSE(shown(chase->gameplayUI));
    EXPECT_FALSE(shown(chase->blackout));
    EXPECT_FALSE(keys());
    const double introGameStart = world().time().time();

    until(16.45);  // 3 s of game time take 15 s of real time
    EXPECT_FLOAT_EQ(scale(), 0.2f);
    EXPECT_FALSE(shown(chase->intelligentCar));
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_NEAR(world().time().time() - introGameStart, 2.98, 0.02);

    until(16.55);  // 16.5 s: the chase
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(shown(chase->blackout));
    EXPECT_FALSE(shown(chase->ChaseAnim));
    EXPECT_TRUE(shown(chase->MainCamera));
    EXPECT_TRUE(shown(chase->gameplayUI));
    EXPECT_TRUE(player->transform().child(2)->gameObject().activeSelf()) << "the car's light bar";
    EXPECT_TRUE(shown(chase->intelligentCar));
    EXPECT_TRUE(shown(chase->mobileControls));
    EXPECT_TRUE(keys()) << "the keys come back with the gameplay camera";
    EXPECT_TRUE(shown(chase->time));
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_EQ(countdownLabel->text, "03:20");

    until(17.45);
    EXPECT_TRUE(shown(chase->blackout));
    until(17.55);
    EXPECT_FALSE(shown(chase->blackout));
}

TEST_F(StartCarChaseLevelTest, NormalSpeedSetDuringTheIntroEndsTheSlowMotionEarly) {
    until(6.5);  // 1 s of the intro's 3 s of game time has passed
    ASSERT_FLOAT_EQ(scale(), 0.2f);
    world().time().setTimeScale(1.0f);  // as the objective panel's OK button does
    until(8.45);
    EXPECT_FALSE(shown(chase->intelligentCar));
    until(8.55);  // the other 2 s at normal speed
    EXPECT_TRUE(shown(chase->intelligentCar));
    EXPECT_TRUE(countdown->isRunning());
}

TEST_F(StartCarChaseLevelTest, TheOfferReplaysTheIntroForThePlayerColliderOnly) {
    auto& box = chase->gameObject().addComponent<BoxCollider>();
    box.size = glm::vec3(3.0f);
    box.isTrigger = true;
    until(20.0);  // the first intro is over

    GameObject& crate = world().createObject("Crate");
    crate.setTag("VehicleBody");  // the checkpoint offers' tag: not this one's
    crate.addComponent<BoxCollider>().size = glm::vec3(0.5f);
    crate.addComponent<RigidBody>().useGravity = false;
    driveInto(crate, chase->gameObject());
    EXPECT_FALSE(panel.panel->activeSelf());
    world().destroy(crate, true);

    driveInto(*player, chase->gameObject());
    EXPECT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(panel.title->text, "Car Chase");
    EXPECT_EQ(panel.description->text, "Chase the fast moving car before it causes any Damage.");
    press(*panel.accept);
    EXPECT_FALSE(panel.panel->activeSelf());
    EXPECT_EQ(panel.accept->onClick.listenerCount(), 0u);
    EXPECT_TRUE(shown(chase->blackout));
    EXPECT_FALSE(keys());
    seconds(1.1);
    EXPECT_FLOAT_EQ(scale(), 0.2f) << "the intro again";
}

TEST_F(StartCarChaseLevelTest, ACarWithoutAThirdChildIsChasedWithOneLogLine) {
    world().destroy(player->transform().child(2)->gameObject(), true);
    until(16.55);
    EXPECT_TRUE(shown(chase->intelligentCar));
    EXPECT_EQ(log::count("none to show at index 2"), 1);
}

TEST_F(StartCarChaseLevelTest, TouchingTheFleeingCarsCatchVolumeCompletesTheLevelOnce) {
    GameObject& fleeing = world().createObject("Fleeing");
    fleeing.transform().setPosition({0.0f, 0.5f, 50.0f});
    fleeing.addComponent<RigidBody>().useGravity = false;
    fleeing.addComponent<VehicleController>().playerInput = false;
    auto& pilot = fleeing.addComponent<VehicleAutopilot>();
    pilot.driveTo(&pose("Away", {0.0f, 0.5f, 500.0f}, 0.0f));
    GameObject& catchVolume = volume("Catch", {0.0f, 0.5f, 50.0f}, &fleeing);
    auto& caught = catchVolume.addComponent<ChaseCatch>();
    frames(1);
    ASSERT_TRUE(pilot.driving());
    driveInto(*player, catchVolume);
    EXPECT_TRUE(caught.caught());
    EXPECT_FALSE(pilot.driving()) << "the fleeing car gives up and brakes";
    EXPECT_TRUE(screens.complete->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 500);
    driveAway(*player);
    driveInto(*player, catchVolume);
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 500) << "caught once";
}

TEST_F(StartCarChaseLevelTest, AFleeingCarCaughtAfterTheClockRanOutCompletesNothing) {
    GameObject& fleeing = world().createObject("Fleeing");
    fleeing.transform().setPosition({0.0f, 0.5f, 50.0f});
    fleeing.addComponent<RigidBody>().useGravity = false;
    GameObject& catchVolume = volume("Catch", {0.0f, 0.5f, 50.0f}, &fleeing);
    catchVolume.addComponent<ChaseCatch>();
    frames(1);
    GameplayButtonsHandler::Instance->TimesUp();
    driveInto(*player, catchVolume);
    EXPECT_FALSE(screens.complete->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 0);
}

}  // namespace
}  // namespace zv::game::test
