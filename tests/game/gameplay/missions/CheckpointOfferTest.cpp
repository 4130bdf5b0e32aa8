// The timed and the timeless checkpoint offers: the panel while the car's body is inside, the
// start (other offers hidden, car placed, chain, arrow and readout shown, the offer gone), the
// countdown of the timed kind when the black overlay lifts, and the listeners on the shared accept
// button: withdrawn on leaving, and gone once the mission starts.
#include <gtest/gtest.h>

#include "game/gameplay/missions/CarArrow.h"
#include "game/gameplay/missions/CheckpointOffer.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

// Drives the car into offer volumes, presses the shared accept button and checks what the offer
// changes at once and what it changes later. SetUp builds one HUD, one start pose and one car with
// a hidden arrow, and offer() wires a volume of either kind to them, so several offers in one test
// compete for the same panel and button. The objects that a start should show begin hidden, and
// the other offer begins shown, so each check sees a real change. Listener counts on the button
// tell whether an offer is currently waiting for a press.
class CheckpointOfferTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        interstitialAdapter();
        handler();
        panel = offerPanel();
        countdown = &timer(&countdownLabel);
        blackout = &hiddenObject("Blackout");
        chainRoot = &hiddenObject("Chain");
        slot = &hiddenObject("CheckpointSlot");
        timeSlot = &hiddenObject("TimeSlot");
        other = &world().createObject("OtherOffer");
        start = &pose("MissionStart", {40.0f, 0.5f, 40.0f}, 90.0f);
        player = &car();
        arrowObject = &hiddenChild("CarArrow", *player);
        arrowObject->addComponent<CarArrow>();
        // The total of 6 differs from the 17 expected on the readout at the start of a mission, so
        // that text cannot have come from this level's count.
        controller(6);
    }

    /// An offer of kind T at the origin, wired to the fixture's HUD.
    template <class T>
    T& offer(const std::string& name = "Offer", glm::vec3 at = {0.0f, 0.5f, 0.0f}) {
        // The kind is a template parameter because the component type itself sets the texts and
        // decides whether there is a countdown; the rest of the wiring is the same for both.
        auto& o = volume(name, at).addComponent<T>();
        o.UI = panel.panel;
        o.title = panel.title;
        o.description = panel.description;
        o.acceptButton = panel.accept;
        o.playerPosition = start;
        o.levelObject = chainRoot;
        o.blackout = blackout;
        o.checkpointSlot = slot;
        // The empty entry comes first on purpose: a loop that stopped at it would leave the real
        // offer behind it shown.
        o.otherJobs = {nullptr, other};
        // Decided at compile time, so the untimed kind needs no timer or time member for this
        // template to build.
        if constexpr (std::is_same_v<T, TimedCheckpointLevel>) {
            o.timer = countdown;
            o.time = timeSlot;
        }
        return o;
    }

    OfferPanel panel{};
    Timer* countdown = nullptr;
    ui::Text* countdownLabel = nullptr;
    GameObject* blackout = nullptr;
    GameObject* chainRoot = nullptr;
    GameObject* slot = nullptr;
    GameObject* timeSlot = nullptr;
    GameObject* other = nullptr;
    GameObject* start = nullptr;
    GameObject* player = nullptr;
    GameObject* arrowObject = nullptr;
};

TEST_F(CheckpointOfferTest, TheOfferShowsWhileTheCarBodyIsInsideWithItsOwnTexts) {
    struct Case {
        bool timed;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {true, "Timed CheckPoints", "Pass All the Checkpoints in the given time to get 2,000 Coins."},
        {false, "Checkpoint Tour", "Pass All the Checkpoints to get 2,000 Coins."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The two calls return references to different types, so both are cast to the common base
        // to let one conditional expression choose between them.
        CheckpointOffer& o = c.timed ? static_cast<CheckpointOffer&>(offer<TimedCheckpointLevel>())
                                     : static_cast<CheckpointOffer&>(offer<TimeLessCheckpointsLevel>());
        frames(1);
        driveInto(*player, o.gameObject());
        EXPECT_TRUE(panel.panel->activeSelf());
        EXPECT_EQ(panel.title->text, c.title);
        EXPECT_EQ(panel.description->text, c.description);
        EXPECT_EQ(panel.accept->onClick.listenerCount(), 1u) << "the body's entry only, not the roof's";
        driveAway(*player);
        EXPECT_FALSE(panel.panel->activeSelf());
        EXPECT_EQ(panel.accept->onClick.listenerCount(), 0u);
        // The next round puts its offer in the same place. If this one stayed, both would answer
        // the car, and the button would hold two listeners instead of one.
        world().destroy(o.gameObject(), true);
    }
}

TEST_F(CheckpointOfferTest, LeavingRemovesOnlyRunTimeListenersAndOtherCollidersDoNothing) {
    TimeLessCheckpointsLevel& o = offer<TimeLessCheckpointsLevel>();
    // A bound call is kept apart from the listeners added at run time and has its own count. The
    // button is not pressed in this test, so the call is here only to survive the withdrawal.
    panel.accept->onClick.addBoundCall({&o.gameObject(), "TimeLessCheckpointsLevel", "RemoveBlackOut", {}});
    GameObject& crate = world().createObject("Crate");
    // The same tag as the car's roof collider, on an object with a body of its own, so the roof's
    // tag is tested without the car's body nearby.
    crate.setTag("PlayerCollider");
    crate.addComponent<BoxCollider>().size = glm::vec3(1.0f);
    crate.addComponent<RigidBody>().useGravity = false;
    frames(1);
    driveInto(crate, o.gameObject());
    EXPECT_FALSE(panel.panel->activeSelf()) << "the checkpoint offers answer the car's body only";
    driveInto(*player, o.gameObject());
    driveAway(*player);
    EXPECT_EQ(panel.accept->onClick.listenerCount(), 0u);
    EXPECT_EQ(panel.accept->onClick.boundCalls().size(), 1u);
}

TEST_F(CheckpointOfferTest, AcceptingStartsTheMissionAndTheTimedCountdownWhenTheOverlayLifts) {
    TimedCheckpointLevel& o = offer<TimedCheckpointLevel>();
    frames(1);
    driveInto(*player, o.gameObject());
    // The press runs the listeners directly and no frame passes before the checks below, so
    // everything up to the next wait must happen inside the press itself.
    press(*panel.accept);
    EXPECT_TRUE(blackout->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(player->transform().position(), start->transform().position());
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(arrowObject->activeSelf()) << "the arrow is found although it was hidden";
    EXPECT_TRUE(chainRoot->activeSelf());
    EXPECT_FALSE(panel.panel->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(checkpoints->text, "0 / 17") << "the open world's count until the first pass";
    EXPECT_FALSE(o.gameObject().activeSelf()) << "the offer cannot be entered again";
    EXPECT_FALSE(timeSlot->activeSelf());
    EXPECT_FALSE(countdown->isRunning()) << "not at the press";

    // The overlay must lift between 0.9 s and 1.1 s after the press. By then the offer's own
    // object is hidden, so the delayed step has to outlive that.
    seconds(0.9);
    EXPECT_TRUE(blackout->activeSelf());
    EXPECT_FALSE(countdown->isRunning());
    seconds(0.2);
    EXPECT_FALSE(blackout->activeSelf());
    EXPECT_TRUE(timeSlot->activeSelf());
    EXPECT_TRUE(countdown->isRunning());
    // 150 seconds, shown as 2 * 60 + 30.
    EXPECT_EQ(countdownLabel->text, "02:30");
}

TEST_F(CheckpointOfferTest, AnUntimedOfferStartsNoCountdown) {
    TimeLessCheckpointsLevel& o = offer<TimeLessCheckpointsLevel>();
    frames(1);
    driveInto(*player, o.gameObject());
    press(*panel.accept);
    // Well past the moment when the overlay lifts, which is when the timed kind would start its
    // clock.
    seconds(1.5);
    EXPECT_FALSE(blackout->activeSelf());
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_TRUE(chainRoot->activeSelf());
}

TEST_F(CheckpointOfferTest, AStartedOfferForgetsTheSharedButtonAndAGoneOneIsNeverCalled) {
    TimedCheckpointLevel& first = offer<TimedCheckpointLevel>("First");
    // The volumes stand 30 m apart along z and the start pose is off to the side at x = 40, so a
    // car placed there is in none of them and enters an offer only when a test moves it.
    TimeLessCheckpointsLevel& second = offer<TimeLessCheckpointsLevel>("Second", {0.0f, 0.5f, 30.0f});
    frames(1);
    driveInto(*player, first.gameObject());
    press(*panel.accept);
    EXPECT_EQ(panel.accept->onClick.listenerCount(), 0u) << "started: its listener is gone";
    seconds(1.5);

    // The second offer's accept must not start the finished first mission again: no teleport back,
    // no restarted countdown.
    countdown->StopTimer();
    second.otherJobs = {};
    driveInto(*player, second.gameObject());
    // This offer is untimed and the clock was stopped by hand just before, so a running clock
    // afterwards could only come from the first offer's listener.
    press(*panel.accept);
    seconds(1.5);
    EXPECT_FALSE(countdown->isRunning()) << "the timed mission did not run again";

    // A listener left by an offer that no longer exists does nothing.
    TimeLessCheckpointsLevel& third = offer<TimeLessCheckpointsLevel>("Third", {0.0f, 0.5f, 60.0f});
    frames(1);
    driveInto(*player, third.gameObject());
    // Makes sure there really is a listener to leave behind; without one the press below would
    // prove nothing.
    ASSERT_EQ(panel.accept->onClick.listenerCount(), 1u);
    world().destroy(third.gameObject(), true);
    // Starts from a hidden overlay, since showing it is the visible sign that an accept has run.
    blackout->setActive(false);
    press(*panel.accept);
    EXPECT_FALSE(blackout->activeSelf());
}

}  // namespace
}  // namespace zv::game::test
