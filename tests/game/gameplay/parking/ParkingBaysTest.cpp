// The pick-up and drop-off bays: the five-second hold with its indicator, its reset when a collider
// leaves, and the two cut-scene timelines with their teleport, cameras, HUD, pay and hint; a bay
// succeeds once, and a lost level pays nothing. The car is a small weightless body tagged
// "Player" with the player car's two colliders and a controller whose keys the cut-scenes take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/parking/CutsceneRig.h"
#include "game/gameplay/parking/FinalParkingController.h"
#include "game/gameplay/parking/ParkingController.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

class ParkingBaysTest : public GameplayTest {
protected:
    /// A car standing at (x, 0.5, 0): body collider tagged "VehicleBody" and a second one
    /// tagged "PlayerCollider", as the player car has.
    RigidBody& car(float x) {
        GameObject& root = world().createObject("Car");
        root.setTag("Player");
        root.transform().setPosition({x, 0.5f, 0.0f});
        GameObject& body = world().createObject("Body", &root);
        body.setTag("VehicleBody");
        body.addComponent<BoxCollider>().size = {1.0f, 0.6f, 1.0f};
        GameObject& top = world().createObject("PlayerCollider", &root);
        top.setTag("PlayerCollider");
        top.addComponent<BoxCollider>().size = {0.8f, 0.2f, 0.8f};
        top.transform().setLocalPosition({0, 0.4f, 0});
        auto& rb = root.addComponent<RigidBody>();
        rb.useGravity = false;
        controls = &root.addComponent<VehicleController>();
        return rb;
    }
    /// Moves the car to x (a teleport: the trigger sees it at the next step).
    void moveCar(RigidBody& rb, float x) { rb.gameObject().transform().setPosition({x, 0.5f, 0.0f}); }

    /// What both bays need: a 4 m trigger at the origin with its indicator, the black overlay, the
    /// HUD, the job's (hidden) hint panel, the gameplay camera, a cut-scene rig with its camera and
    /// a teleport point.
    template <class Bay>
    Bay& bay() {
        GameObject& o = world().createObject("Bay");
        auto& box = o.addComponent<BoxCollider>();
        box.size = glm::vec3(4.0f);
        box.isTrigger = true;
        indicator = &world().createObject("Indicator");
        fill = &indicator->addComponent<ui::Image>();
        blackout = &hiddenObject("Blackout");
        hud = &world().createObject("Hud");
        gameplayCamera = &world().createObject("MainCamera");
        gameplayCamera->addComponent<Camera>();
        rig = &hiddenObject("Rig");
        GameObject& eye = world().createObject("RigCamera", rig);
        auto& cutscene = rig->addComponent<CutsceneRig>();
        cutscene.rigCamera = &eye.addComponent<Camera>();
        teleport = &world().createObject("TeleportPoint");
        teleport->transform().setPosition({30.0f, 0.5f, 12.0f});
        teleport->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        hintPanel = &hiddenObject("HintPanel");
        hint = &world().createObject("Hint", hintPanel).addComponent<ui::Text>();
        auto& b = o.addComponent<Bay>();
        b.helpText = hint;
        b.Parking = indicator;
        b.blackout = blackout;
        b.gameplayUI = hud;
        b.AnimationObject = rig;
        b.MainCamera = gameplayCamera;
        return b;
    }
    ParkingController& pickUpBay() {
        auto& b = bay<ParkingController>();
        destination = &hiddenObject("Destination");
        passenger = &world().createObject("Passenger");
        b.destPoint = destination;
        b.playerPickPos = teleport;
        b.parkingObject = passenger;
        return b;
    }
    FinalParkingController& dropOffBay() {
        auto& b = bay<FinalParkingController>();
        reward = &hiddenObject("Reward");
        b.coinsRewardUI = reward;
        b.playerDropPos = teleport;
        return b;
    }
    /// Frames until the hold succeeds (at most `limit` seconds); the seconds it took.
    double holdUntilDone(const ParkingHold& b, double limit = 10.0) {
        int n = 0;
        while (!b.succeeded() && n < limit * 60) {
            frames(1);
            ++n;
        }
        return n / 60.0;
    }

    struct HintMoment {
        double at;  // seconds after the hold succeeded
        bool shown;
        std::string text;
    };
    /// Shows `before` on the hint (the line the job shows on the way to this bay), holds the car in
    /// the bay and checks the hint panel and its text at each moment.
    void expectHintTimeline(const ParkingHold& b, const char* before, const std::vector<HintMoment>& timeline) {
        hint->text = before;
        hintPanel->setActive(true);
        holdUntilDone(b);
        double now = 0.0;
        for (const HintMoment& m : timeline) {
            seconds(m.at - now);
            now = m.at;
            EXPECT_EQ(hintPanel->activeSelf(), m.shown) << m.at;
            EXPECT_EQ(hint->text, m.text) << m.at;
        }
    }

    VehicleController* controls = nullptr;
    GameObject* indicator = nullptr;
    ui::Image* fill = nullptr;
    GameObject* blackout = nullptr;
    GameObject* hud = nullptr;
    GameObject* gameplayCamera = nullptr;
    GameObject* rig = nullptr;
    GameObject* teleport = nullptr;
    GameObject* destination = nullptr;
    GameObject* hintPanel = nullptr;
    ui::Text* hint = nullptr;
    GameObject* passenger = nullptr;
    GameObject* reward = nullptr;
};

TEST_F(ParkingBaysTest, TheIndicatorFillsOverFiveSecondsAndTheHoldSucceedsInTheFrameItIsFull) {
    ParkingController& b = pickUpBay();
    car(0.0f);
    frames(1);
    ASSERT_TRUE(b.TimeStarted) << "the car's colliders entered at the first step";
    ASSERT_TRUE(indicator->activeSelf());
    const float startedAt = b.TimeValue;
    seconds(2.5 - startedAt);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 1e-4f);
    EXPECT_FALSE(blackout->activeSelf());
    // 5 s from the entry, to the frame.
    const int framesLeft = static_cast<int>(std::lround((5.0 - b.TimeValue) * 60.0));
    frames(framesLeft - 1);
    EXPECT_FALSE(b.succeeded()) << b.TimeValue;
    EXPECT_LT(fill->fillAmount, 1.0f);
    frames(1);
    EXPECT_TRUE(b.succeeded());
    EXPECT_TRUE(blackout->activeSelf());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(b.TimeStarted);
    EXPECT_EQ(b.TimeValue, 0.0f);
}

TEST_F(ParkingBaysTest, LeavingTheBayCancelsTheHoldAndComingBackStartsItFromZero) {
    ParkingController& b = pickUpBay();
    RigidBody& rb = car(0.0f);
    seconds(4.0);
    ASSERT_TRUE(b.TimeStarted);
    moveCar(rb, 10.0f);
    frames(1);
    EXPECT_FALSE(b.TimeStarted);
    EXPECT_EQ(b.TimeValue, 0.0f);
    EXPECT_FALSE(indicator->activeSelf());
    seconds(3.0);
    EXPECT_FALSE(b.succeeded()) << "nothing counts outside the bay";

    moveCar(rb, 0.0f);
    seconds(4.5);
    EXPECT_FALSE(b.succeeded()) << "the four seconds before the exit are gone";
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_LE(holdUntilDone(b), 0.6);
}

TEST_F(ParkingBaysTest, EveryColliderEnteringRestartsTheHold) {
    // The car's second collider crosses the bay's edge two seconds after its body.
    ParkingController& b = pickUpBay();
    RigidBody& rb = car(-2.45f);  // the body's near edge is in the 4 m box; the smaller top is not
    frames(1);
    ASSERT_TRUE(b.TimeStarted);
    seconds(2.0);
    moveCar(rb, -1.5f);
    frames(1);
    EXPECT_LT(b.TimeValue, 0.1f);
    EXPECT_NEAR(holdUntilDone(b), 5.0, 0.05);
}

TEST_F(ParkingBaysTest, ThePickUpCutsceneRunsOnItsOwnCameraWithTheCarStoppedThenSendsThePlayerOn) {
    ParkingController& b = pickUpBay();
    RigidBody& rb = car(0.0f);
    // Held by reference: once destroyed the marker's memory goes at the end of its frame.
    Ref<GameObject> jobMarker(&world().createObject("JobMarker"));
    jobMarker->setTag("MapPoint");
    GameObject& sleepingMarker = hiddenObject("LaterJobMarker");
    sleepingMarker.setTag("MapPoint");
    holdUntilDone(b);
    rb.velocity = {3.0f, 0.0f, 0.0f};  // still rolling when the screen goes black

    struct Moment {
        double at;  // seconds after the hold succeeded
        bool black, cutscene, hudAndCamera, destinationShown, hintShown, playerDrives;
    };
    const Moment timeline[] = {
        {0.25, true, false, true, false, false, true},
        {0.35, false, true, false, false, false, false},
        {6.25, false, true, false, false, false, false},
        {6.35, true, false, true, true, false, true},
        {7.75, true, false, true, true, false, true},
        {7.85, false, false, true, true, true, true},
    };
    double now = 0.0;
    for (const Moment& m : timeline) {
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(blackout->activeSelf(), m.black) << m.at;
        EXPECT_EQ(rig->activeSelf(), m.cutscene) << m.at;
        EXPECT_EQ(hud->activeSelf(), m.hudAndCamera) << m.at;
        EXPECT_EQ(gameplayCamera->activeSelf(), m.hudAndCamera) << m.at;
        EXPECT_EQ(destination->activeSelf(), m.destinationShown) << m.at;
        EXPECT_EQ(hintPanel->activeSelf(), m.hintShown) << m.at;
        EXPECT_EQ(controls->canControl, m.playerDrives) << m.at;
        if (m.at == 0.35) {
            EXPECT_NEAR(glm::distance(rb.gameObject().transform().position(), teleport->transform().position()), 0.0f,
                        0.05f);
            EXPECT_NEAR(rb.gameObject().transform().eulerAngles().y, 90.0f, 0.5f);
            EXPECT_LT(glm::length(rb.velocity), 0.05f) << "stopped when the cut-scene begins";
            EXPECT_TRUE(!jobMarker || jobMarker->destroying()) << "the running job's markers go";
            EXPECT_FALSE(sleepingMarker.destroying()) << "an inactive marker is not found";
            EXPECT_FALSE(passenger->activeSelf());
        }
    }
    EXPECT_EQ(hint->text, "Now Go to the destination position shown in the map.");

    // The bay stays, but it has done its job: driving through it again starts nothing.
    moveCar(rb, 10.0f);
    frames(2);
    moveCar(rb, 0.0f);
    seconds(12.0);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(blackout->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(destination->activeSelf());
}

// The job's hint speaks to a driver: it is off while either cut-scene plays, the pick-up brings the
// next line after its cut-scene, and the drop-off's line goes for good once the job has paid.
TEST_F(ParkingBaysTest, ThePickUpHintIsOffDuringItsCutsceneAndTheNextLineFollowsIt) {
    ParkingController& b = pickUpBay();
    car(0.0f);
    expectHintTimeline(b, "Go to The Pickup Point Shown in the Map",
                       {{0.35, false, ""}, {6.35, false, ""}, {7.75, false, ""}, {7.85, true, ParkingController::kHint},
                        {12.0, true, ParkingController::kHint}});
}

TEST_F(ParkingBaysTest, TheDropOffHintIsOffDuringItsCutsceneAndStaysGoneOnceTheJobHasPaid) {
    FinalParkingController& b = dropOffBay();
    car(0.0f);
    expectHintTimeline(b, ParkingController::kHint,
                       {{0.35, false, ""}, {7.35, false, ""}, {8.35, false, ""}, {10.85, false, ""}, {14.0, false, ""}});
    EXPECT_TRUE(b.paid());
}

TEST_F(ParkingBaysTest, TheDropOffPaysThirtyThousandOnceAndShowsTheRewardWithTheNewBalance) {
    prefs().setInt("TotalCoins", 1200);
    GameObject& o = world().createObject("Controller");
    auto& controller = o.addComponent<GameplayController>();
    controller.coinsText = &world().createObject("Coins", &o).addComponent<ui::Text>();
    FinalParkingController& b = dropOffBay();
    RigidBody& rb = car(0.0f);
    holdUntilDone(b);
    controller.coinsText->text = "1200";

    struct Moment {
        double at;
        bool bayOn, black, cutscene, rewardShown, playerDrives;
        int coins;
        const char* readout;
    };
    const Moment timeline[] = {
        {0.25, true, true, false, false, true, 1200, "1200"},
        {0.35, false, false, true, false, false, 1200, "1200"},
        {7.25, false, false, true, false, false, 1200, "1200"},
        {7.35, false, true, false, false, true, 31200, "1200"},
        {8.25, false, true, false, false, true, 31200, "1200"},
        {8.35, false, false, false, true, true, 31200, "31200"},
        {10.75, false, false, false, true, true, 31200, "31200"},
        {10.85, false, false, false, false, true, 31200, "31200"},
    };
    double now = 0.0;
    for (const Moment& m : timeline) {
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(b.gameObject().activeSelf(), m.bayOn) << m.at;
        EXPECT_EQ(blackout->activeSelf(), m.black) << m.at;
        EXPECT_EQ(rig->activeSelf(), m.cutscene) << m.at;
        EXPECT_EQ(gameplayCamera->activeSelf(), !m.cutscene) << m.at;
        EXPECT_EQ(reward->activeSelf(), m.rewardShown) << m.at;
        EXPECT_EQ(controls->canControl, m.playerDrives) << m.at;
        EXPECT_EQ(prefs().getInt("TotalCoins"), m.coins) << m.at;
        EXPECT_EQ(controller.coinsText->text, m.readout) << m.at;
    }
    // The bay is switched off: the car cannot earn it again.
    moveCar(rb, 10.0f);
    frames(2);
    moveCar(rb, 0.0f);
    seconds(12.0);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 31200);
}

TEST_F(ParkingBaysTest, ADropOffFinishedAfterTheLevelWasLostPaysNothing) {
    Screens screens{};
    handler(&screens);
    interstitialAdapter();
    prefs().setInt("TotalCoins", 50);
    FinalParkingController& b = dropOffBay();
    car(0.0f);
    holdUntilDone(b);
    seconds(1.0);
    GameplayButtonsHandler::Instance->TimesUp();  // the clock ran out during the cut-scene
    seconds(10.0);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 50);
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_FALSE(b.paid());
    EXPECT_TRUE(controls->canControl);
}

TEST_F(ParkingBaysTest, NoHoldStartsOnceTheLevelIsLost) {
    Screens screens{};
    handler(&screens);
    interstitialAdapter();
    ParkingController& b = pickUpBay();
    frames(1);
    GameplayButtonsHandler::Instance->LevelFailed();
    car(0.0f);
    seconds(6.0);
    EXPECT_FALSE(b.succeeded());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(blackout->activeSelf());
}

TEST_F(ParkingBaysTest, TheCutsceneCameraSwingsRoundTheCarLookingAtIt) {
    car(0.0f);
    GameObject& r = hiddenObject("Rig");
    GameObject& eye = world().createObject("Eye", &r);
    auto& rigCam = r.addComponent<CutsceneRig>();
    rigCam.rigCamera = &eye.addComponent<Camera>();
    rigCam.duration = 6.0f;
    rigCam.startAngle = 0.0f;
    rigCam.sweepDegrees = 180.0f;
    rigCam.startDistance = rigCam.endDistance = 8.0f;
    rigCam.startHeight = rigCam.endHeight = 2.0f;
    rigCam.lookHeight = 0.0f;
    r.setActive(true);
    const glm::vec3 carAt(0.0f, 0.5f, 0.0f);
    struct Pose {
        double at;
        glm::vec3 eye;  // the car faces +z: 0 degrees is in front of its nose, 90 on its right
    };
    const Pose poses[] = {{0.0, {0, 2.5f, 8}}, {3.0, {8, 2.5f, 0}}, {6.0, {0, 2.5f, -8}}, {9.0, {0, 2.5f, -8}}};
    double now = 0.0;
    for (const Pose& p : poses) {
        frames(static_cast<int>(std::lround((p.at - now) * 60.0)));
        now = p.at;
        const Transform& t = eye.transform();
        EXPECT_NEAR(glm::distance(t.position(), p.eye), 0.0f, 0.05f) << p.at;
        const glm::vec3 toCar = glm::normalize(carAt - t.position());
        EXPECT_GT(glm::dot(t.forward(), toCar), 0.999f) << p.at;
    }
    // Shown again, the move starts over.
    r.setActive(false);
    r.setActive(true);
    EXPECT_NEAR(glm::distance(eye.transform().position(), poses[0].eye), 0.0f, 0.05f);
}

}  // namespace
}  // namespace zv::game::test
