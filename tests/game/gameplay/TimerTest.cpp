// The level countdown: its label, its ticks under pause, resume and slow motion, the last tick,
// the hurry warning's window, and a resume that must not report time's up for a countdown that
// never ran.
#include <gtest/gtest.h>

#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

class TimerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Several scene starts per test: no rate-us dialogue may stop the world in between.
        prefs().setInt("RateUsCount", 10);
    }
    /// A started scene with the countdown, its result handler and the ad adapter.
    Timer& readyTimer() {
        Timer& t = timer(&label, &hurry);
        handler(&screens);
        interstitialAdapter();
        frames(1);
        return t;
    }
    ui::Text* label = nullptr;
    GameObject* hurry = nullptr;
    Screens screens{};
};

TEST_F(TimerTest, LabelReadsTheCountAsMinutesAndSeconds) {
    struct Case {
        float count;
        const char* shown;
    };
    const Case cases[] = {{9000, "02:30"}, {12000, "03:20"}, {650, "00:10"}, {59, "00:00"},
                          {0, "00:00"},    {-6.5f, "00:00"}, {3599, "00:59"}, {86400 + 60, "00:01"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::label(c.count), c.shown) << c.count;
}

TEST_F(TimerTest, StartingAt9000Shows0230AtOnceAnd0229ASecondLater) {
    Timer& t = readyTimer();
    t.StartTimer(9000);
    EXPECT_EQ(label->text, "02:30");
    EXPECT_TRUE(t.isRunning());
    seconds(1.0);
    // Eight ticks of 7 in the first second (the ninth is due at 1.05 s).
    EXPECT_FLOAT_EQ(t.currentTime(), 9000 - 8 * 7);
    EXPECT_EQ(label->text, "02:29");
}

TEST_F(TimerTest, TheLastTickEndsAtZeroOrJustBelowAndReportsTimesUpOnce) {
    SoundAndMusicController& sound = soundController();
    for (float start : {7.0f, 5.0f, 0.5f}) {
        SCOPED_TRACE(start);
        ads.interstitials = 0;
        sound.missionFailed->stop();
        Timer& t = readyTimer();
        t.StartTimer(start);
        seconds(0.15);  // one tick, due 7/60 s after the start
        EXPECT_GT(t.currentTime(), -7.0f);
        EXPECT_LE(t.currentTime(), 0.0f);
        EXPECT_TRUE(screens.timeUp->activeSelf());
        EXPECT_TRUE(sound.missionFailed->isPlaying());
        EXPECT_FALSE(t.isRunning());
        seconds(2.0);
        EXPECT_EQ(label->text, "00:00");
        EXPECT_EQ(ads.interstitials, 1) << "time's up is reported once";
    }
}

TEST_F(TimerTest, PauseKeepsTheCountAndTheFirstTickAfterResumeComesOneIntervalLater) {
    Timer& t = readyTimer();
    t.StartTimer(9000);
    seconds(0.5);  // ticks at 7/60, 14/60, 21/60, 28/60 s
    ASSERT_FLOAT_EQ(t.currentTime(), 9000 - 4 * 7);
    t.PauseTimer();
    seconds(2.0);
    EXPECT_FLOAT_EQ(t.currentTime(), 9000 - 4 * 7);
    t.ResumeTimer();
    frames(6);
    EXPECT_FLOAT_EQ(t.currentTime(), 9000 - 4 * 7) << "not yet: 7/60 s have not passed";
    frames(2);
    EXPECT_FLOAT_EQ(t.currentTime(), 9000 - 5 * 7);
}

TEST_F(TimerTest, SlowMotionSlowsTheCountdownToAFifth) {
    Timer& t = readyTimer();
    t.StartTimer(9000);
    world().time().setTimeScale(0.2f);
    seconds(3.0);  // 0.6 s of game time: five ticks
    EXPECT_FLOAT_EQ(t.currentTime(), 9000 - 5 * 7);
}

TEST_F(TimerTest, ResumingACountdownThatNeverRanOrHasRunOutLeavesItStopped) {
    Timer& t = readyTimer();
    t.ResumeTimer();
    EXPECT_FALSE(t.isRunning());
    seconds(2.0);
    EXPECT_FALSE(screens.timeUp->activeSelf()) << "an untimed level must not end in time's up";
    EXPECT_EQ(ads.interstitials, 0);

    t.StartTimer(7);
    seconds(0.2);
    ASSERT_TRUE(screens.timeUp->activeSelf());
    screens.timeUp->setActive(false);
    t.ResumeTimer();
    seconds(1.0);
    EXPECT_FALSE(t.isRunning());
    EXPECT_FALSE(screens.timeUp->activeSelf());
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(TimerTest, HurryWarningShowsOnceForFiveSecondsWhenTheCountFirstReaches700) {
    Timer& t = readyTimer();
    t.StartTimer(760);
    EXPECT_FALSE(hurry->activeSelf());
    int shows = 0;
    bool was = false;
    double shownAt = -1.0, hiddenAt = -1.0;
    for (int f = 0; f < 15 * 60; ++f) {
        frames(1);
        const bool now = hurry->activeSelf();
        if (now && !was) {
            ++shows;
            shownAt = world().time().time();
            EXPECT_GT(t.currentTime(), 650.0f - 7.0f);
            EXPECT_LE(t.currentTime(), 700.0f);
        }
        if (!now && was) hiddenAt = world().time().time();
        was = now;
    }
    EXPECT_EQ(shows, 1);
    EXPECT_NEAR(hiddenAt - shownAt, 5.0, 0.05);
}

TEST_F(TimerTest, ARestartAbove700HidesTheWarningAtOnceAndItShowsAgainInTheNewWindow) {
    Timer& t = readyTimer();
    t.StartTimer(710);
    seconds(0.5);
    ASSERT_TRUE(hurry->activeSelf());
    t.StartTimer(900);
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(t.isHurry());
    seconds(3.0);  // 900 - 180 = 720: not yet
    EXPECT_FALSE(hurry->activeSelf());
    seconds(0.6);
    EXPECT_TRUE(hurry->activeSelf());
}

TEST_F(TimerTest, TheWarningIsHeldBackDuringTheFirstSecondsOfTheScene) {
    Timer& t = readyTimer();
    t.StartTimer(690);  // already inside the window when the scene starts
    for (int f = 0; f < 60 * 5; ++f) {
        frames(1);
        ASSERT_FALSE(hurry->activeSelf()) << "frame " << f;
    }
}

}  // namespace
}  // namespace zv::game::test
