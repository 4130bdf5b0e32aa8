// Coins, speed traps, finish volumes, hazards, relays and spinning props, driven through by a
// small weightless "car": a body tagged "Player" with a body collider tagged "VehicleBody" and a
// second collider tagged "PlayerCollider", as the player car template has.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/CollectCoin.h"
#include "game/gameplay/CollisionAndTriggerHandler.h"
#include "game/gameplay/FinishScript.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelfailonCollision.h"
#include "game/gameplay/TyreSpin.h"
#include "game/gameplay/speedCheck.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

/// Counts the calls a relay runs.
struct CallCounter : Component {
    int calls = 0;
    // Reached by name through the type registry, which is how the relay's bound call finds it; the
    // relay test then reads the count.
    void Count() { ++calls; }
};

// Tests place trigger boxes or solid props near the origin, move a weightless car into them, and
// read the outcome from preferences, labels, screens and active flags. The car's start and speed
// fix when it arrives: from x = -3 at 6 m/s its nose, 0.5 ahead, reaches a gate's face at x = -1
// after 0.25 s, and its tail leaves the far face at 0.75 s.
class PickupsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        static bool registered = false;
        // The registry is global while SetUp runs for each test, so the static flag keeps the type
        // from being added twice. The names given here must match those in the relay test's bound
        // call.
        if (!registered) {
            TypeRegistry::global().add<CallCounter>("PickupsTestCallCounter", [](TypeBuilder<CallCounter>& t) {
                t.method("Count", &CallCounter::Count);
            });
            registered = true;
        }
    }

    /// A car at (x, 0.5, 0) moving along +x at `speed` m/s; tagged like the player's.
    RigidBody& car(float x, float speed) {
        GameObject& root = world().createObject("Car");
        root.setTag("Player");
        root.transform().setPosition({x, 0.5f, 0.0f});
        GameObject& body = world().createObject("Body", &root);
        body.setTag("VehicleBody");
        body.addComponent<BoxCollider>().size = {1.0f, 0.6f, 1.0f};
        GameObject& top = world().createObject("PlayerCollider", &root);
        top.setTag("PlayerCollider");
        top.addComponent<BoxCollider>().size = {0.8f, 0.2f, 0.8f};
        // Half heights of 0.3 and 0.1 put this box flush on top of the body. Both lie within a
        // gate's height, so one pass makes two colliders enter, and a pickup must still count it
        // as one.
        top.transform().setLocalPosition({0, 0.4f, 0});
        auto& rb = root.addComponent<RigidBody>();
        // Nothing pulls the car down, so it keeps its height without a ground under it.
        rb.useGravity = false;
        rb.velocity = {speed, 0, 0};
        return rb;
    }
    /// A 2 m trigger box at (x, 0.5, 0).
    GameObject& gate(const std::string& name, float x) {
        GameObject& g = world().createObject(name);
        g.transform().setPosition({x, 0.5f, 0.0f});
        auto& box = g.addComponent<BoxCollider>();
        box.size = glm::vec3(2.0f);
        box.isTrigger = true;
        return g;
    }
    /// The scene's controller with a coin label, pointing at `car` as the spawned vehicle.
    GameplayController& controller(GameObject* carObject) {
        GameObject& o = world().createObject("Controller");
        coins = &world().createObject("Coins", &o).addComponent<ui::Text>();
        auto& c = o.addComponent<GameplayController>();
        c.coinsText = coins;
        c.selectedCar = carObject;
        return c;
    }
    /// The speed trap's message panel: its first child carries the label.
    GameObject& messagePanel() {
        GameObject& p = world().createObject("Message");
        message = &world().createObject("Label", &p).addComponent<ui::Text>();
        p.setActive(false);
        return p;
    }
    ui::Text* coins = nullptr;
    ui::Text* message = nullptr;
};

TEST_F(PickupsTest, ACoinPaysTwoVanishesAndCanBeCollectedAgainOnceItReturns) {
    SoundAndMusicController& sound = soundController();
    prefs().setInt("TotalCoins", 10);
    GameObject& coin = gate("Coin", 0.0f);
    coin.addComponent<CollectCoin>();
    RigidBody& rb = car(-3.0f, 6.0f);
    controller(&rb.gameObject());
    seconds(1.0);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 12) << "two colliders of the car, one of them the body";
    EXPECT_EQ(coins->text, "12");
    EXPECT_TRUE(sound.coinCollect->isPlaying());

    // Back through it while it is away: nothing. Then it returns 20 s after the collection.
    rb.velocity = glm::vec3(0.0f);
    // Put at the coin's centre 1 s into the test and left there for 18 s, which is still short of
    // 20 s after the collection at about 0.25 s. The car is then moved out before the coin returns
    // at about 20.25 s, so the return does not collect it at once; the 1.5 s wait ends at 20.5 s.
    rb.gameObject().transform().setPosition({0.0f, 0.5f, 0.0f});
    seconds(18.0);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 12);
    rb.gameObject().transform().setPosition({-3.0f, 0.5f, 0.0f});
    seconds(1.5);
    EXPECT_TRUE(coin.activeSelf());
    rb.velocity = {6.0f, 0, 0};
    seconds(1.0);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 14);
}

TEST_F(PickupsTest, ASpeedTrapPaysAtOrAboveItsSpeedAndTellsASlowDriverBothSpeeds) {
    struct Case {
        float carKmh, minSpeed;
        int paid;
        const char* shown;
    };
    // The first row has both speeds equal, which shows that the limit itself already pays.
    const Case cases[] = {{45.0f, 45.0f, 150, "150 Coins  Rewarded"},
                          {72.0f, 60.0f, 150, "150 Coins  Rewarded"},
                          {40.0f, 45.5f, 0, "Required Speed: 45.5    Your Speed: 40.0"},
                          {36.0f, 60.0f, 0, "Required Speed: 60    Your Speed: 36.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        prefs().setInt("TotalCoins", 0);
        GameObject& panel = messagePanel();
        GameObject& trap = gate("Trap", 0.0f);
        auto& check = trap.addComponent<speedCheck>();
        check.minSpeed = c.minSpeed;
        check.bitCoinsReward = 150;
        check.coinsRewardUI = &panel;
        // The speed is what the car's controller reports; hold it steady with a body moving at it.
        RigidBody& rb = car(-1.6f, c.carKmh / 3.6f);
        rb.gameObject().addComponent<VehicleController>();
        controller(&rb.gameObject());
        // The car's nose starts at x = -1.1, 0.1 m before the trap's face. Even the slowest row,
        // 36 km/h or 10 m/s, covers that in 0.01 s, so the car is inside within these frames.
        frames(3);
        EXPECT_EQ(prefs().getInt("TotalCoins"), c.paid);
        EXPECT_EQ(message->text, c.shown);
        EXPECT_TRUE(panel.activeSelf());
        seconds(1.6);
        EXPECT_FALSE(panel.activeSelf()) << "the message goes 1.5 s later";
        // The next row puts its own trap in the same place, and a leftover one would react to the
        // new car too.
        world().destroy(trap, true);
        world().destroy(rb.gameObject(), true);
    }
}

TEST_F(PickupsTest, SpeedMessagesUseTheShortestRequiredSpeedAndOneDecimalForTheCar) {
    EXPECT_EQ(speedCheck::tooSlowMessage(45.5f, 40.0f), "Required Speed: 45.5    Your Speed: 40.0");
    // 59.96 rounds to 60.0, so a driver just under the limit can be shown the limit's own figure.
    // The required speed drops a trailing .0 while the car's speed keeps it.
    EXPECT_EQ(speedCheck::tooSlowMessage(60.0f, 59.96f), "Required Speed: 60    Your Speed: 60.0");
    EXPECT_EQ(speedCheck::rewardMessage(25), "25 Coins  Rewarded");
}

TEST_F(PickupsTest, EachBodyEntryIntoAFinishCompletesTheLevelOneSecondLater) {
    interstitialAdapter();
    Screens s{};
    handler(&s);
    GameObject& finish = gate("Finish", 0.0f);
    finish.addComponent<FinishScript>();
    RigidBody& first = car(-0.5f, 0.0f);
    frames(2);
    EXPECT_FALSE(s.complete->activeSelf()) << "not at once";
    first.velocity = {-6.0f, 0, 0};  // drives back out: the completion still comes
    RigidBody& second = car(1.6f, 0.0f);
    // Kept 3 m to the side, clear of the volume's 1 m reach, until 0.5 s. The first car started
    // inside and entered at about 0 s, so the completions fall at about 1 s and 1.5 s, and the
    // checks at about 1.1 s and 1.7 s see 500 and then 1000.
    second.gameObject().transform().setPosition({1.6f, 0.5f, 3.0f});
    seconds(0.5);
    second.gameObject().transform().setPosition({0.0f, 0.5f, 0.0f});
    seconds(0.6);
    EXPECT_TRUE(s.complete->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 500);
    seconds(0.6);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 1000) << "the second car's entry completes again";
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(PickupsTest, HittingAHazardFailsTheLevelAtOnce) {
    interstitialAdapter();
    Screens s{};
    handler(&s);
    GameObject& cone = world().createObject("Cone");
    cone.transform().setPosition({0.0f, 0.5f, 0.0f});
    cone.addComponent<BoxCollider>().size = glm::vec3(1.0f);
    cone.addComponent<LevelfailonCollision>();
    GameObject& crate = world().createObject("Crate");  // something other than the player hits it first
    crate.transform().setPosition({0.0f, 0.5f, 3.0f});
    crate.addComponent<BoxCollider>().size = glm::vec3(1.0f);
    auto& crateBody = crate.addComponent<RigidBody>();
    crateBody.useGravity = false;
    crateBody.velocity = {0, 0, -6};
    // The crate has a 2 m gap to close at 6 m/s, about 0.33 s, so it has hit the cone by the time
    // of the check, and a hit without the player's tag must fail nothing.
    seconds(0.6);
    EXPECT_FALSE(s.fail->activeSelf());
    car(-3.0f, 8.0f);
    seconds(0.6);
    EXPECT_TRUE(s.fail->activeSelf());
}

TEST_F(PickupsTest, ARelayFiresOnceForItsTagAndCanRemoveItselfLeavingItsObject) {
    GameObject& target = world().createObject("Target");
    auto& counter = target.addComponent<CallCounter>();
    struct Case {
        bool armed, destroy;
        const char* tag;
        int calls;
    };
    const Case cases[] = {{true, false, "VehicleBody", 1}, {true, true, "VehicleBody", 1}, {false, false, "VehicleBody", 0},
                          {true, false, "SomethingElse", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.armed << c.destroy << c.tag);
        // The target and the log history outlive a row, so both are cleared for the counts below
        // to belong to this row alone.
        counter.calls = 0;
        log::clearHistory();
        GameObject& g = gate("Relay", 0.0f);
        auto& relay = g.addComponent<CollisionAndTriggerHandler>();
        // The car's PlayerCollider box enters the gate as well, but its tag does not match, so a
        // pass gives one call and not two.
        relay.comparingTag = c.tag;
        relay.isTriggerToBeCalled = c.armed;
        relay.isDestroyAfterTrigger = c.destroy;
        relay.isCollisionToBeCalled = true;  // the other half stays armed after the trigger fires
        relay.triggerCallBack.addBoundCall({&target, "PickupsTestCallCounter", "Count", {}});
        RigidBody& rb = car(-3.0f, 6.0f);
        seconds(1.5);  // in, out
        EXPECT_EQ(counter.calls, c.calls);
        EXPECT_EQ(log::contains("Trigger Called"), c.calls > 0);
        // Once the relay has removed itself the reference to it is dead, so this branch asks the
        // object for the component instead of reading the relay's flags.
        if (c.destroy) {
            EXPECT_TRUE(g.alive());
            EXPECT_EQ(g.getComponent<CollisionAndTriggerHandler>(), nullptr);
        } else if (c.calls > 0) {
            // Firing clears the trigger's own flag, which is why the drive back adds no call; the
            // collision half has a separate flag and keeps it.
            EXPECT_FALSE(relay.isTriggerToBeCalled);
            EXPECT_TRUE(relay.isCollisionToBeCalled);
        }
        // The car is at about x = 6 by now; the same time at -6 m/s takes it back to about -3,
        // through the gate again.
        rb.velocity = {-6.0f, 0, 0};  // back through
        seconds(1.5);
        EXPECT_EQ(counter.calls, c.calls) << "fires once";
        world().destroy(g, true);
        world().destroy(rb.gameObject(), true);
    }
}

TEST_F(PickupsTest, ASpinFollowsThePhysicsStepNotTheFrameRate) {
    for (double dt : {1.0 / 60.0, 1.0 / 20.0}) {
        GameObject& o = world().createObject("Spinner");
        auto& spin = o.addComponent<TyreSpin>();
        spin.y = 1.0f;
        world().frame(dt);  // its first frame: it starts after that frame's physics steps
        const float before = o.transform().eulerAngles().y;
        // Half a second is 30 frames of 1/60 or 10 of 1/20, and both must add 50 * 0.5 = 25
        // degrees. Rounding keeps a quotient just under a whole number from losing a frame to
        // truncation.
        for (int i = 0; i < static_cast<int>(std::lround(0.5 / dt)); ++i) world().frame(dt);
        EXPECT_NEAR(o.transform().eulerAngles().y - before, 25.0f, 0.01f) << "50 degrees a second, frame " << dt;
        world().destroy(o, true);
    }
    GameObject& still = world().createObject("Still");
    // With no axis speed set the rotation must stay at identity; the quaternion's angle covers all
    // three axes in one check.
    still.addComponent<TyreSpin>();
    seconds(1.0);
    EXPECT_NEAR(glm::angle(still.transform().rotation()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace zv::game::test
