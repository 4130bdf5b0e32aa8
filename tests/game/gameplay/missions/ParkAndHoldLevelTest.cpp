// The park-and-hold level: five seconds in the bay stop the countdown, then the cut to black, the
// cut-scene round the parked car on its own camera with the player's keys off, the gameplay camera
// back and the level completed when the overlay lifts; a level lost first or meanwhile is not
// completed. The car is a weightless body tagged "Player" with a controller whose keys the
// cut-scene takes.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/gameplay/missions/ParkAndHoldLevel.h"
#include "game/gameplay/parking/CutsceneRig.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

class ParkAndHoldLevelTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        prefs().setInt("SelectedLevelCareeMode", 8);
        prefs().setInt("UnlockedLevels", 9);
        prefs().setInt("TotalCoins", 100);
        interstitialAdapter();
        handler(&screens);
        clock = &timer();
    }

    /// A 4 m bay at the origin with everything the level wires to it, and the car standing at x.
    ParkAndHoldLevel& bayWithCar(float x) {
        GameObject& o = world().createObject("ParkBay");
        auto& box = o.addComponent<BoxCollider>();
        box.size = glm::vec3(4.0f);
        box.isTrigger = true;
        indicator = &world().createObject("Hold");
        indicator->addComponent<ui::Image>();
        blackout = &hiddenObject("Blackout");
        hud = &world().createObject("Hud");
        gameplayCamera = &world().createObject("MainCamera");
        gameplayCamera->addComponent<Camera>();
        rig = &hiddenObject("ParkScene");
        rig->addComponent<CutsceneRig>().rigCamera = &world().createObject("RigCamera", rig).addComponent<Camera>();
        pose = &world().createObject("ParkPose");
        pose->transform().setPosition({0.4f, 0.5f, -0.3f});
        auto& b = o.addComponent<ParkAndHoldLevel>();
        b.Parking = indicator;
        b.blackout = blackout;
        b.gameplayUI = hud;
        b.AnimationObject = rig;
        b.playerParkPos = pose;
        b.MainCamera = gameplayCamera;
        b.timer = clock;

        GameObject& car = world().createObject("Car");
        car.setTag("Player");
        car.transform().setPosition({x, 0.5f, 0.0f});
        GameObject& body = world().createObject("Body", &car);
        body.setTag("VehicleBody");
        body.addComponent<BoxCollider>().size = {1.0f, 0.6f, 1.0f};
        rb = &car.addComponent<RigidBody>();
        rb->useGravity = false;
        controls = &car.addComponent<VehicleController>();
        return b;
    }
    /// The level was lost: it is neither completed nor paid, and no black screen is left behind.
    void expectNotCompleted() {
        EXPECT_FALSE(screens.complete->activeSelf());
        EXPECT_EQ(prefs().getInt("UnlockedLevels"), 9);
        EXPECT_EQ(prefs().getInt("TotalCoins"), 100);
        EXPECT_FALSE(blackout->activeSelf());
    }
    /// Frames until the hold succeeds (at most ten seconds); the seconds it took.
    double holdUntilDone(const ParkAndHoldLevel& b) {
        int n = 0;
        for (; !b.succeeded() && n < 600; ++n) frames(1);
        return n / 60.0;
    }

    Screens screens{};
    Timer* clock = nullptr;
    GameObject* indicator = nullptr;
    GameObject* blackout = nullptr;
    GameObject* hud = nullptr;
    GameObject* gameplayCamera = nullptr;
    GameObject* rig = nullptr;
    GameObject* pose = nullptr;
    RigidBody* rb = nullptr;
    VehicleController* controls = nullptr;
};

TEST_F(ParkAndHoldLevelTest, FiveSecondsInTheBayStopTheClockPlayTheCutsceneAndCompleteTheLevel) {
    ParkAndHoldLevel& b = bayWithCar(0.0f);
    frames(1);
    clock->StartTimer(3000);
    EXPECT_NEAR(holdUntilDone(b), 5.0, 0.05);
    const float left = clock->currentTime();
    rb->velocity = {2.0f, 0.0f, 0.0f};  // still rolling when the screen goes black

    struct Moment {
        double at;  // seconds after the hold succeeded
        bool black, cutscene, hudAndCamera, playerDrives, completed;
    };
    const Moment timeline[] = {
        {0.25, true, false, true, true, false},   {0.35, false, true, false, false, false},
        {5.25, false, true, false, false, false}, {5.35, true, false, true, true, false},
        {6.25, true, false, true, true, false},   {6.35, false, false, true, true, true},
    };
    double now = 0.0;
    for (const Moment& m : timeline) {
        seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(blackout->activeSelf(), m.black);
        EXPECT_EQ(rig->activeSelf(), m.cutscene);
        EXPECT_EQ(hud->activeSelf(), m.hudAndCamera);
        EXPECT_EQ(gameplayCamera->activeSelf(), m.hudAndCamera);
        EXPECT_EQ(controls->canControl, m.playerDrives);
        EXPECT_EQ(screens.complete->activeSelf(), m.completed);
        EXPECT_FALSE(indicator->activeSelf());
        EXPECT_FLOAT_EQ(clock->currentTime(), left) << "the clock stopped with the hold";
        if (m.at == 0.35) {
            EXPECT_NEAR(glm::distance(rb->gameObject().transform().position(), pose->transform().position()), 0.0f, 0.05f);
            EXPECT_LT(glm::length(rb->velocity), 0.05f) << "stopped when the cut-scene begins";
        }
    }
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 600) << "the level's 500, nothing more";
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), 10);
}

TEST_F(ParkAndHoldLevelTest, LeavingTheBayStartsTheHoldOverAndItStillNeedsTheFullFiveSeconds) {
    ParkAndHoldLevel& b = bayWithCar(0.0f);
    seconds(4.5);
    EXPECT_TRUE(indicator->activeSelf());
    rb->gameObject().transform().setPosition({10.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FLOAT_EQ(b.TimeValue, 0.0f);
    rb->gameObject().transform().setPosition({0.0f, 0.5f, 0.0f});
    EXPECT_NEAR(holdUntilDone(b), 5.0, 0.05);
}

TEST_F(ParkAndHoldLevelTest, TimesUpDuringTheHoldLeavesTheBayIdle) {
    ParkAndHoldLevel& b = bayWithCar(0.0f);
    seconds(3.0);
    GameplayButtonsHandler::Instance->TimesUp();
    seconds(12.0);
    EXPECT_FALSE(b.succeeded());
    expectNotCompleted();
}

TEST_F(ParkAndHoldLevelTest, AHazardHitDuringTheCutsceneLeavesTheLevelFailed) {
    ParkAndHoldLevel& b = bayWithCar(0.0f);
    holdUntilDone(b);
    seconds(2.0);
    GameplayButtonsHandler::Instance->LevelFailed();
    seconds(12.0);
    EXPECT_TRUE(screens.fail->activeSelf());
    expectNotCompleted();
}

}  // namespace
}  // namespace zv::game::test
