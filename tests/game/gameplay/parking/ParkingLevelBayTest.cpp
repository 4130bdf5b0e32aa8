// A parking level's bay: the whole car inside the lines, nearly stopped and facing as the level
// asks, held for the bay's seconds, completes the level once; anything less does not count, and
// leaving the lines starts the hold over. The car is a weightless 1.8 m x 4.2 m body tagged like
// the player's, set down by hand.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/gameplay/parking/ParkingLevelBay.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

class ParkingLevelBayTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        interstitialAdapter();
        handler(&screens);
        // A 3 m x 6 m bay at (10, 0, 20) whose length runs along x.
        GameObject& o = world().createObject("Bay");
        o.transform().setPosition({10.0f, 0.0f, 20.0f});
        o.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        indicator = &world().createObject("Indicator");
        fill = &indicator->addComponent<ui::Image>();
        bay = &o.addComponent<ParkingLevelBay>();
        bay->Parking = indicator;
        bay->halfWidth = 1.5f;
        bay->halfLength = 3.0f;
        bay->holdSeconds = 3.0f;
        GameObject& root = world().createObject("Car");
        root.setTag("Player");
        GameObject& body = world().createObject("Body", &root);
        body.setTag("VehicleBody");
        auto& box = body.addComponent<BoxCollider>();
        box.size = {1.8f, 0.7f, 4.2f};
        box.center = {0.0f, 0.66f, 0.0f};
        car = &root.addComponent<RigidBody>();
        car->useGravity = false;
        frames(1);
    }
    /// Puts the car `along` metres along the bay's length and `across` to its side, its nose
    /// `heading` degrees from the bay's forward axis, moving at `kmh` along its nose.
    void place(float along, float across, float heading, float kmh = 0.0f) {
        Transform& t = car->gameObject().transform();
        t.setPosition(glm::vec3(10.0f + along, 0.0f, 20.0f - across));
        t.setEulerAngles({0.0f, 90.0f + heading, 0.0f});
        car->setVelocity(t.forward() * (kmh / 3.6f));
    }

    Screens screens{};
    GameObject* indicator = nullptr;
    ui::Image* fill = nullptr;
    ParkingLevelBay* bay = nullptr;
    RigidBody* car = nullptr;
};

TEST_F(ParkingLevelBayTest, OnlyACarWhollyInsideStillAndFacingTheRightWayCounts) {
    struct Case {
        const char* what;
        int facing;
        float along, across, heading, kmh;
        bool parked;
    };
    const Case cases[] = {
        {"centred, nose forward", ParkingLevelBay::NoseForward, 0, 0, 0, 0, true},
        {"centred, nose back, any way", ParkingLevelBay::AnyWay, 0, 0, 180, 0, true},
        {"nose back where nose forward is asked", ParkingLevelBay::NoseForward, 0, 0, 180, 0, false},
        {"nose forward where nose back is asked", ParkingLevelBay::NoseBack, 0, 0, 0, 0, false},
        {"nose back as asked", ParkingLevelBay::NoseBack, 0, 0, 180, 0, true},
        {"rolling at 1 km/h", ParkingLevelBay::AnyWay, 0, 0, 0, 1.0f, true},
        {"still moving at 3 km/h", ParkingLevelBay::AnyWay, 0, 0, 0, 3.0f, false},
        {"rear bumper 10 cm over the end line", ParkingLevelBay::AnyWay, -0.99f, 0, 0, 0, false},
        {"rear bumper just inside", ParkingLevelBay::AnyWay, -0.85f, 0, 0, 0, true},
        {"a wheel over the side line", ParkingLevelBay::AnyWay, 0, 0.65f, 0, 0, false},
        {"across the bay at 90 degrees", ParkingLevelBay::AnyWay, 0, 0, 90, 0, false},
        {"skewed 8 degrees", ParkingLevelBay::AnyWay, 0, 0, 8, 0, true},
        {"skewed 25 degrees", ParkingLevelBay::AnyWay, 0, 0, 25, 0, false},
        {"in the next bay along", ParkingLevelBay::AnyWay, 6.5f, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        bay->facing = c.facing;
        place(c.along, c.across, c.heading, c.kmh);
        frames(2);
        EXPECT_EQ(bay->carParked(), c.parked) << c.what;
        EXPECT_EQ(indicator->activeSelf(), c.parked) << c.what;
        EXPECT_FALSE(bay->completed()) << c.what;
        place(20.0f, 0, 0);  // out of the bay between cases: each one starts its hold afresh
        frames(1);
    }
}

TEST_F(ParkingLevelBayTest, HoldingForTheBaysSecondsCompletesTheLevelOnceAndLeavingStartsItOver) {
    prefs().setInt("SelectedLevelCareeMode", 3);
    prefs().setInt("UnlockedLevels", 4);
    place(0, 0, 0);
    seconds(2.0);
    EXPECT_NEAR(fill->fillAmount, 2.0f / 3.0f, 0.02f);
    place(5.0f, 0, 0);  // out and back: the two seconds are lost
    frames(1);
    EXPECT_EQ(bay->heldSeconds(), 0.0f);
    EXPECT_FALSE(indicator->activeSelf());
    place(0, 0, 0);
    frames(179);
    EXPECT_FALSE(bay->completed());
    frames(1);
    EXPECT_TRUE(bay->completed()) << "three seconds to the frame";
    EXPECT_TRUE(screens.complete->activeSelf());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 500);
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), 5) << "the next parking level opens";

    // Standing on in the bay, or leaving and parking again, pays nothing more.
    seconds(5.0);
    place(8.0f, 0, 0);
    frames(2);
    place(0, 0, 0);
    seconds(5.0);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 500);
}

TEST_F(ParkingLevelBayTest, ALostLevelsBayHoldsNothing) {
    GameplayButtonsHandler::Instance->TimesUp();
    place(0, 0, 0);
    seconds(4.0);
    EXPECT_FALSE(bay->carParked());
    EXPECT_FALSE(bay->completed());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 0);
}

}  // namespace
}  // namespace zv::game::test
