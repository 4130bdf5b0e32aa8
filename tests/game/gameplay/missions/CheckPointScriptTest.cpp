// Checkpoint chains: passes counted on the readout, the next checkpoint shown, the last one's
// payment 0.8 s after its pass and the completion 2.5 s after that, nothing paid or completed once
// the level is lost.
#include <gtest/gtest.h>

#include "game/gameplay/missions/CheckPointScript.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

// Moves a car or a crate into trigger volumes and checks the screens, labels and saved coins at
// set times afterwards. SetUp creates the objects that the end of a chain shows or hides, and
// chain() hands them to the last checkpoint, so it depends on fields filled there. Each of these
// objects starts in the state opposite to the one expected after payment (the overlay shown, the
// reward hidden), so a step that does nothing fails the test. The tests call controller() before
// they read the coin or checkpoint label, because that call creates both.
class CheckPointScriptTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        interstitialAdapter();
        timerComponent = &timer();
        blackout = &world().createObject("Blackout");
        reward = &hiddenObject("Reward");
        timeSlot = &world().createObject("TimeSlot");
        arrow = &world().createObject("CarArrow");
        offerA = &hiddenObject("OfferA");
        offerB = &hiddenObject("OfferB");
    }
    /// n checkpoints 10 m apart along x; only the first is shown.
    std::vector<CheckPointScript*> chain(int n) {
        std::vector<CheckPointScript*> out;
        for (int i = 0; i < n; ++i) {
            // The centres are 10 m apart and the boxes 3 m wide, which leaves 7 m between
            // neighbours. A car standing in one checkpoint therefore cannot touch the next one
            // when it appears.
            GameObject& v = volume("Checkpoint" + std::to_string(i + 1), {10.0f * static_cast<float>(i), 0.5f, 0.0f});
            v.setActive(i == 0);
            out.push_back(&v.addComponent<CheckPointScript>());
        }
        // For n = 3 this links the first to the second and the second to the third; for n = 1 the
        // loop does not run. The last checkpoint's nextChk stays unset.
        for (int i = 0; i + 1 < n; ++i) out[static_cast<size_t>(i)]->nextChk = &out[static_cast<size_t>(i) + 1]->gameObject();
        // Only the end of the chain gets the payment objects. With n = 1 it is also the first
        // checkpoint, so one pass is enough to reach the payment.
        CheckPointScript& last = *out.back();
        last.blackOut = blackout;
        last.coinsRewardUI = reward;
        last.time = timeSlot;
        last.timer = timerComponent;
        last.otherJobs = {offerA, nullptr, offerB};
        return out;
    }

    Screens screens{};
    Timer* timerComponent = nullptr;
    GameObject* blackout = nullptr;
    GameObject* reward = nullptr;
    GameObject* timeSlot = nullptr;
    GameObject* arrow = nullptr;
    GameObject* offerA = nullptr;
    GameObject* offerB = nullptr;
};

TEST_F(CheckPointScriptTest, EachPassShowsTheNextCheckpointAndCountsOnTheReadout) {
    handler(&screens);
    GameplayController& c = controller(3);
    GameObject& player = car();
    std::vector<CheckPointScript*> cps = chain(3);
    frames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject& cp = cps[static_cast<size_t>(i)]->gameObject();
        ASSERT_TRUE(cp.activeSelf());
        driveInto(player, cp);
        EXPECT_FALSE(cp.activeSelf()) << "a passed checkpoint hides";
        if (i < 2) {
            EXPECT_TRUE(cps[static_cast<size_t>(i) + 1]->gameObject().activeSelf());
        }
        EXPECT_EQ(c.checkpointsPassed, i + 1) << "the car's two colliders count once";
        EXPECT_EQ(checkpoints->text, std::to_string(i + 1) + " / 3");
    }
    // Each driveInto runs two frames, so the last pass is still far from 0.8 s old here.
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 0) << "nothing is paid at the pass itself";
}

TEST_F(CheckPointScriptTest, OnlyTheCarBodyPassesACheckpoint) {
    handler(&screens);
    GameplayController& c = controller(1);
    std::vector<CheckPointScript*> cps = chain(1);
    GameObject& crate = world().createObject("Crate");
    crate.setTag("PlayerCollider");  // another part of the car, not its body
    // The box and the body let the crate set off a trigger as the car does, so a refusal cannot
    // come from a missing collision.
    crate.addComponent<BoxCollider>().size = glm::vec3(1.0f);
    crate.addComponent<RigidBody>().useGravity = false;
    frames(1);
    driveInto(crate, cps[0]->gameObject());
    EXPECT_TRUE(cps[0]->gameObject().activeSelf());
    EXPECT_EQ(c.checkpointsPassed, 0);
}

TEST_F(CheckPointScriptTest, AOneCheckpointChainPaysAfterEightTenthsAndCompletesTwoAndAHalfSecondsLater) {
    handler(&screens);
    controller(1);
    GameObject& player = car();
    std::vector<CheckPointScript*> cps = chain(1);
    prefs().setInt("TotalCoins", 100);
    // The clock has to be running beforehand, or the later check that it stopped would prove
    // nothing.
    timerComponent->StartTimer(9000.0f);
    frames(1);
    driveInto(player, cps[0]->gameObject());  // passed in the first of these two frames
    // The second frame of driveInto already counts, so this ends about 0.72 s after the pass, and
    // the next 0.1 s leads to about 0.82 s, just beyond the 0.8 s mark.
    seconds(0.7);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 100);
    EXPECT_FALSE(reward->activeSelf());
    seconds(0.1);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 2100);
    EXPECT_EQ(coins->text, "2100");
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FALSE(blackout->activeSelf());
    EXPECT_FALSE(arrow->activeSelf()) << "the guiding arrow goes";
    EXPECT_FALSE(timeSlot->activeSelf());
    EXPECT_FALSE(timerComponent->isRunning());
    EXPECT_TRUE(offerA->activeSelf());
    EXPECT_TRUE(offerB->activeSelf()) << "an empty entry of otherJobs is skipped";
    EXPECT_FALSE(screens.complete->activeSelf());

    // Completion is due 0.8 + 2.5 = 3.3 s after the pass. This wait ends near 3.22 s and the next
    // one near 3.32 s.
    seconds(2.4);
    EXPECT_FALSE(screens.complete->activeSelf()) << "the reward panel is seen first";
    seconds(0.1);
    EXPECT_TRUE(screens.complete->activeSelf());
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_EQ(prefs().getInt("TotalCoins"), 2600) << "2,000 for the chain and 500 for the level";
}

TEST_F(CheckPointScriptTest, AChainFinishedAfterTheLevelWasLostPaysAndCompletesNothing) {
    struct Case {
        const char* lostBy;
        bool timeUp;
    };
    for (const Case& c : {Case{"time's up", true}, Case{"a crash", false}}) {
        SCOPED_TRACE(c.lostBy);
        GameplayButtonsHandler& h = handler(&screens);  // a level scene of its own
        controller(1);
        GameObject& player = car();
        std::vector<CheckPointScript*> cps = chain(1);
        prefs().setInt("TotalCoins", 0);
        frames(1);
        driveInto(player, cps[0]->gameObject());
        // The loss comes while the payment is still pending, so it is the delayed steps that must
        // notice it, not the pass.
        c.timeUp ? h.TimesUp() : h.LevelFailed();
        // Longer than the 3.3 s that payment and completion take together, so neither can merely
        // be late.
        seconds(4.0);
        EXPECT_EQ(prefs().getInt("TotalCoins"), 0);
        EXPECT_FALSE(reward->activeSelf());
        EXPECT_FALSE(screens.complete->activeSelf());
        EXPECT_EQ(prefs().getInt("UnlockedLevels", 0), 0);
        // This car still stands where the next round puts its checkpoint, and would pass it before
        // the new car is driven in.
        world().destroy(player, true);
        world().destroy(h.gameObject(), true);
    }
}

}  // namespace
}  // namespace zv::game::test
