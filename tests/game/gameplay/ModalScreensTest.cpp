// The screens over a level, one at a time: what each does to the world's time, the car's input and
// the countdown while it shows and after it closes; the queue (rate-us after the objective, the
// first result winning); the back key closing the topmost screen first.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/TestCarBody.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/GameplaySceneBackHandler.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// A scale that is neither 0 nor 1, so a test can tell a screen that gives back the earlier time
// scale (0.2) from one that sets normal speed (1.0) or leaves the world stopped (0.0).
constexpr float kChaseSlowMotion = 0.2f;

// The fixture lays a flat ground, and level() puts a fresh car, countdown, result screens and back
// key on it. Tests call the result handler as its buttons would, run frames, and read the effect
// from the screens' active flags, the time scale, the timer and the car's speed. A test that needs
// several levels drops one before building the next, since each car starts at the same spot.
class ModalScreensTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        writeScene("Gameplay", R"([{"name": "Empty"}])");
        ASSERT_TRUE(world().loadSceneNow("Gameplay"));
        GameObject& ground = world().createObject("Ground");
        auto& box = ground.addComponent<BoxCollider>();
        box.size = {400.0f, 1.0f, 400.0f};
        // A box 1 high centred at -0.5 has its top face at y = 0, just below the car's start
        // height of 0.1, so the car drops onto it and settles.
        box.center = {0.0f, -0.5f, 0.0f};
        interstitialAdapter();
    }
    void TearDown() override {
        input().releaseAxis("Vertical");
        GameplayTest::TearDown();
    }

    /// One level: the result handler and its screens, the countdown, the back key's leave dialogue
    /// and the player's car standing on the ground. Started (one frame run).
    struct Level {
        // These pointers own nothing: the world holds the objects, and after drop() they must not
        // be used.
        GameplayButtonsHandler* h = nullptr;
        Screens s{};
        Timer* timer = nullptr;
        GameObject* leave = nullptr;
        VehicleController* car = nullptr;
    };
    Level level() {
        prefs().setInt("RateUsCount", 10);  // no rate-us dialogue at the level's start
        Level l;
        GameObject& back = world().createObject("BackKey");
        l.leave = &screen("LeaveLevel");
        l.leave->addComponent<ExitButtonGameplayHandler>();
        back.addComponent<GameplaySceneBackHandler>().ExitDialogue = l.leave;
        l.timer = &timer();
        l.h = &handler(&l.s);
        GameObject& car = world().createObject("Car");
        car.setTag("Player");
        car.transform().setPosition({0.0f, 0.1f, 0.0f});
        zv::test::buildTestCarBody(world(), car, {});
        l.car = &car.addComponent<VehicleController>();
        frames(1);
        return l;
    }
    float kmh(const Level& l) const { return l.car->currentSpeed(); }
    /// Everything of a level gone, so that the next one starts alone in the world.
    void drop(Level& l) {
        // Entries can be null, hence the check in the loop. The back key object is not kept in
        // Level, so it is looked up by name, which relies on one level existing at a time. The
        // ground is not in the list, because the next level's car stands on it.
        GameObject* objects[] = {l.s.complete, l.s.fail,  l.s.pause, l.s.timeUp, l.s.objective, l.s.rateUs, l.leave,
                                 &l.h->gameObject(), &l.timer->gameObject(), &l.car->gameObject(), world().find("BackKey")};
        for (GameObject* o : objects)
            if (o) world().destroy(*o, true);
        // The time scale belongs to the world and outlives the level's objects; without this reset
        // a row's 0.2 would carry into the next level.
        world().time().setTimeScale(1.0f);
    }
};

TEST_F(ModalScreensTest, EachScreenStopsTheWorldOrHoldsTheCarAndClosingItGivesBothBack) {
    struct Row {
        const char* what;
        std::function<void(Level&)> open;
        std::function<void(Level&)> close;  // none for results: they stay
        float scaleWhileShown;
        float scaleAfter;
        // Says whether the timer itself is stopped, not whether its value moves. The leave
        // dialogue has false here and its countdown still stands, because its time scale is 0.
        bool countdownStoppedWhileShown;  // the countdown's own rules (paused or not)
    };
    const Row rows[] = {
        {"pause", [](Level& l) { l.h->PauseButtonPressed(); }, [](Level& l) { l.h->ResumeButtonPressed(); }, 0.0f,
         kChaseSlowMotion, true},
        {"leave dialogue, back key twice", [this](Level&) { pressBack(); }, [this](Level&) { pressBack(); }, 0.0f,
         kChaseSlowMotion, false},
        {"leave dialogue, its no button", [this](Level&) { pressBack(); },
         [](Level& l) { l.leave->getComponent<ExitButtonGameplayHandler>()->ExitGameplayNoPressed(); }, 0.0f,
         kChaseSlowMotion, false},
        {"rate us", [](Level& l) { l.h->ShowRateUsDialogue(); }, [](Level& l) { l.h->RateUsNoPressed(); }, kChaseSlowMotion,
         kChaseSlowMotion, false},
        // The objective's OK button sets normal speed by its own rule.
        {"objective", [](Level& l) { l.h->ShowObjective(); }, [](Level& l) { l.h->LevelObjectiveOKButtonPressed(); },
         kChaseSlowMotion, 1.0f, true},
        {"completed", [](Level& l) { l.h->LevelCompleted(); }, nullptr, kChaseSlowMotion, kChaseSlowMotion, true},
        {"failed", [](Level& l) { l.h->LevelFailed(); }, nullptr, kChaseSlowMotion, kChaseSlowMotion, true},
        {"time's up", [](Level& l) { l.h->TimesUp(); }, nullptr, kChaseSlowMotion, kChaseSlowMotion, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Level l = level();
        seconds(1.0);  // the car settles on its wheels
        world().time().setTimeScale(kChaseSlowMotion);
        l.timer->StartTimer(9000);
        input().holdAxis("Vertical", 1.0f);
        // No frame runs between holding the throttle and opening the screen, so the car is still
        // at rest when the screen takes over, and a speed seen afterwards would come from input
        // the screen let through.
        r.open(l);
        seconds(3.0);
        EXPECT_FLOAT_EQ(world().time().timeScale(), r.scaleWhileShown);
        // At scale 0 the car would stand still anyway; it is the rows that stay at 0.2 that prove
        // the input itself is held.
        EXPECT_LT(kmh(l), 0.5f) << "the car takes no input";
        EXPECT_EQ(l.timer->isRunning(), !r.countdownStoppedWhileShown);
        // Two separate things can keep the value at 9000: a stopped timer (objective, results) or
        // a stopped world (leave dialogue). Pause has both. Rate us has neither, so its countdown
        // must fall.
        if (r.countdownStoppedWhileShown || r.scaleWhileShown == 0.0f)
            EXPECT_FLOAT_EQ(l.timer->currentTime(), 9000.0f) << "the countdown does not move";
        else
            EXPECT_LT(l.timer->currentTime(), 9000.0f) << "the world and its countdown run on";
        if (r.close) {
            r.close(l);
            seconds(3.0);
            EXPECT_FLOAT_EQ(world().time().timeScale(), r.scaleAfter);
            // The throttle was held all along, so the car must pull away without a new key press
            // once the screen closes.
            EXPECT_GT(kmh(l), 2.0f) << "the car drives again";
            EXPECT_TRUE(l.timer->isRunning());
            EXPECT_LT(l.timer->currentTime(), 9000.0f);
        } else {
            seconds(3.0);
            EXPECT_LT(kmh(l), 0.5f) << "a result holds the car for good";
        }
        // Released before the next level is built, or its car would drive off during the second
        // meant for settling.
        input().releaseAxis("Vertical");
        drop(l);
    }
}

TEST_F(ModalScreensTest, RateUsWaitsForTheObjectiveAndOpensWhenItCloses) {
    Level l = level();
    l.h->ShowObjective();
    l.h->ShowRateUsDialogue();
    EXPECT_TRUE(l.s.objective->activeSelf());
    EXPECT_FALSE(l.s.rateUs->activeSelf()) << "never over the objective";
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    // Closing one screen opens the waiting one within the same call, as no frame runs before the
    // checks. The car stays held, now by rate us, and is freed when that closes with the queue
    // empty.
    l.h->HideObjective();
    EXPECT_TRUE(l.s.rateUs->activeSelf());
    EXPECT_TRUE(l.h->modalScreens().holdsCar());
    l.h->RateUsNoPressed();
    EXPECT_FALSE(l.h->modalScreens().holdsCar());
    EXPECT_EQ(l.h->modalScreens().waiting(), 0u);
}

// Switching to another window pauses a running level (no ad for it), and nothing else: not over
// an open screen, not over a result, not when the focus comes back.
TEST_F(ModalScreensTest, LosingTheWindowFocusPausesARunningLevelOnly) {
    auto focus = [this](Uint8 event) {  // the window's event, read by the input at the next frame's start
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        input().handleEvent(e);
        input().update(1.0f / 60.0f);
    };
    Level l = level();
    const int adsBefore = ads.interstitials;
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_TRUE(l.s.pause->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 0.0f);
    EXPECT_EQ(ads.interstitials, adsBefore) << "no interstitial for a pause the player did not ask for";
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(1);
    EXPECT_TRUE(l.s.pause->activeSelf()) << "the player resumes, not the focus";
    // The pause is closed before the level fails, so the last check would catch a pause screen
    // opened anew by the second loss of focus.
    l.h->ResumeButtonPressed();
    l.h->LevelFailed();
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_FALSE(l.s.pause->activeSelf()) << "never over a result";
    EXPECT_TRUE(l.s.fail->activeSelf());
}

TEST_F(ModalScreensTest, AResultWaitsForNothingAndTakesTheQueueWithIt) {
    Level l = level();
    l.h->ShowObjective();
    l.h->ShowRateUsDialogue();
    l.h->LevelFailed();
    EXPECT_TRUE(l.s.fail->activeSelf());
    EXPECT_FALSE(l.s.objective->activeSelf());
    // Gives a queued screen some frames in which to open, so the check covers a late opening as
    // well as an immediate one.
    seconds(0.5);
    EXPECT_FALSE(l.s.rateUs->activeSelf()) << "nothing opens over a result";
    EXPECT_EQ(l.h->modalScreens().waiting(), 0u);
}

TEST_F(ModalScreensTest, TheFirstResultOfALevelWins) {
    using Op = void (GameplayButtonsHandler::*)();
    // Pointers to members let a row name its calls and screens before a level exists; the loop
    // applies them to the current level's handler and screens.
    struct Case {
        const char* what;
        Op first, second;
        GameObject* Screens::*shown;
        GameObject* Screens::*refused;
        // Completing pays 500. In the last row the completion comes second and is refused, so the
        // total stays 0: a refused result must not pay.
        int coins;  // "TotalCoins" after both, from 0
    };
    const Case cases[] = {
        {"a hazard after the finish", &GameplayButtonsHandler::LevelCompleted, &GameplayButtonsHandler::LevelFailed,
         &Screens::complete, &Screens::fail, 500},
        {"the clock after the finish", &GameplayButtonsHandler::LevelCompleted, &GameplayButtonsHandler::TimesUp,
         &Screens::complete, &Screens::timeUp, 500},
        {"a hazard after time's up", &GameplayButtonsHandler::TimesUp, &GameplayButtonsHandler::LevelFailed,
         &Screens::timeUp, &Screens::fail, 0},
        {"the finish after a hazard", &GameplayButtonsHandler::LevelFailed, &GameplayButtonsHandler::LevelCompleted,
         &Screens::fail, &Screens::complete, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The total is a stored preference that drop() does not touch, so each row starts it from
        // 0 itself.
        prefs().setInt("TotalCoins", 0);
        Level l = level();
        ((*l.h).*c.first)();
        // Taken between the two calls, so an ad for the first result is left out of the comparison
        // and one for the refused result would show up.
        const int adsBefore = ads.interstitials;
        ((*l.h).*c.second)();
        seconds(0.5);
        EXPECT_TRUE((l.s.*c.shown)->activeSelf());
        EXPECT_FALSE((l.s.*c.refused)->activeSelf());
        EXPECT_EQ(l.h->modalScreens().waiting(), 0u) << "not waiting either";
        EXPECT_EQ(ads.interstitials, adsBefore) << "no second interstitial";
        EXPECT_EQ(prefs().getInt("TotalCoins"), c.coins);
        drop(l);
    }
}

TEST_F(ModalScreensTest, TheBackKeyClosesTheTopmostScreenBeforeTheLeaveDialogue) {
    struct Case {
        const char* what;
        std::function<void(Level&)> open;
        GameObject* Screens::*screen;
        bool closes;            // false: the screen stays and the level is left instead
        const char* loadsScene;  // or nullptr
    };
    const Case cases[] = {
        {"pause resumes", [](Level& l) { l.h->PauseButtonPressed(); }, &Screens::pause, true, nullptr},
        {"objective starts the level", [](Level& l) { l.h->ShowObjective(); }, &Screens::objective, true, nullptr},
        {"rate us answers later", [](Level& l) { l.h->ShowRateUsDialogue(); }, &Screens::rateUs, true, nullptr},
        {"a finished level goes home", [](Level& l) { l.h->LevelCompleted(); }, &Screens::complete, false, "MainMenu"},
    };
    loader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loads.clear();
        Level l = level();
        c.open(l);
        ASSERT_TRUE((l.s.*c.screen)->activeSelf());
        pressBack();
        EXPECT_EQ((l.s.*c.screen)->activeSelf(), !c.closes);
        EXPECT_FALSE(l.leave->activeSelf()) << "no leave dialogue over a screen";
        EXPECT_EQ(loads.size(), c.loadsScene ? 1u : 0u);
        // EXPECT does not stop the test, so the emptiness check keeps loads[0] from reading an
        // empty list when the count above was wrong.
        if (c.loadsScene && !loads.empty()) {
            EXPECT_EQ(loads[0], c.loadsScene);
        }
        drop(l);
    }
    // The counterpart to the rows: a fresh level with nothing open, where the same key press must
    // bring up the leave dialogue.
    Level l = level();
    pressBack();
    EXPECT_TRUE(l.leave->activeSelf()) << "with no screen shown the back key asks to leave";
}

}  // namespace
}  // namespace zv::game::test
