// The result flow of a level scene: the rate-us counter, the unlock rule and the level reward,
// pause and resume in both level scenes, the buttons that leave or repeat a level, and the
// objective panel's two closing buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/AppServices.h"
#include "engine/app/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/UI.h"
#include "game/gameplay/GameplayController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Drives the result handler of a level scene through its public button and result methods, and
// checks the effects a player would notice. Most tests create a handler with its own hidden
// screens, run one frame for its start step, call a method, and then read the screens, the stored
// preferences, the countdown, the time scale, the ads counted or the scene loads recorded.
// Preferences last from one start to the next within a test, which is how several scene starts are
// played in a row. Fields have to be wired and preferences set before that first frame, because
// the start step reads them.
class GameplayButtonsTest : public GameplayTest {
protected:
    /// One start of a level scene: a fresh handler runs its start step.
    GameplayButtonsHandler& sceneStart(Screens* s = nullptr) {
        // The screens are wired inside handler(), before the frame, so the start step already
        // finds them.
        GameplayButtonsHandler& h = handler(s);
        frames(1);
        return h;
    }
    /// A scene file of this name holding only a camera-less empty object, made the active scene.
    void enterScene(const std::string& name) {
        // The name matters as well as the scene itself: resuming, for one, acts differently in
        // Gameplay and in Driftplay.
        writeScene(name, R"([{"name": "Empty"}])");
        ASSERT_TRUE(world().loadSceneNow(name));
    }
};

TEST_F(GameplayButtonsTest, RateUsCounterFromAnEmptyStoreShowsTheDialogueEveryThirdStart) {
    struct Start {
        int written;
        bool shown;
    };
    // The count goes up by one at each start; on reaching three it is written back as 0 and the
    // dialogue opens. Six starts cover two full rounds, so the wrap is checked as well as the
    // first showing.
    const Start starts[] = {{1, false}, {2, false}, {0, true}, {1, false}, {2, false}, {0, true}};
    for (size_t i = 0; i < std::size(starts); ++i) {
        Screens s{};
        sceneStart(&s);
        // The default of -1 tells a counter that was never written apart from one written as 0.
        EXPECT_EQ(prefs().getInt("RateUsCount", -1), starts[i].written) << "start " << i + 1;
        EXPECT_EQ(s.rateUs->activeSelf(), starts[i].shown) << "start " << i + 1;
    }
}

TEST_F(GameplayButtonsTest, TheMenusBannerIsTakenDownWhenALevelSceneStarts) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up);
        // Set directly on the counting network, so that the start step meets the banner both up
        // and already down.
        ads.banner = up;
        sceneStart();
        EXPECT_FALSE(ads.bannerShown()) << "the banner would cover the coins and the countdown";
    }
}

TEST_F(GameplayButtonsTest, RefusingStartsTheCountAgainAndAcceptingOpensTheStorePageForGood) {
    AppControl control;
    // Lets the handler open the store page through the app services, which keep a list of the
    // addresses opened.
    AppServices::of(world()).bind(&control, nullptr, true);
    // Two starts are already counted, so the next one is the third and shows the dialogue.
    prefs().setInt("RateUsCount", 2);
    Screens s{};
    GameplayButtonsHandler& h = sceneStart(&s);
    ASSERT_TRUE(s.rateUs->activeSelf());
    h.RateUsNoPressed();
    EXPECT_FALSE(s.rateUs->activeSelf());
    EXPECT_EQ(prefs().getInt("RateUsCount"), 0);
    // These two starts bring the count from 0 to 1 and 2; the one after them is the third again.
    sceneStart();
    sceneStart();
    Screens third{};
    GameplayButtonsHandler& again = sceneStart(&third);
    ASSERT_TRUE(third.rateUs->activeSelf()) << "back at the third start after refusing";

    again.RateUsYesPressed();
    EXPECT_FALSE(third.rateUs->activeSelf());
    // Accepting stores 10, which is past the three that opens the dialogue. Later starts go on
    // counting from there, to 11, 12 and 13, without showing it.
    EXPECT_EQ(prefs().getInt("RateUsCount"), 10);
    ASSERT_EQ(AppServices::of(world()).openedUrls().size(), 1u);
    EXPECT_EQ(AppServices::of(world()).openedUrls()[0],
              "https://play.google.com/store/apps/details?id=" + AppServices::of(world()).applicationIdentifier());
    for (int expected : {11, 12, 13}) {
        Screens later{};
        sceneStart(&later);
        EXPECT_EQ(prefs().getInt("RateUsCount"), expected);
        EXPECT_FALSE(later.rateUs->activeSelf());
    }
    // The services hold the address of a local variable, so it is taken back before that variable
    // goes out of scope.
    AppServices::of(world()).bind(nullptr, nullptr, true);
}

TEST_F(GameplayButtonsTest, StoreAddressIsJoinedWithTheDetailsPath) {
    // The base address ends in a slash, and the joined result must hold just one between host and
    // path.
    EXPECT_EQ(GameplayButtonsHandler::storeDetailsUrl("https://play.google.com/", "com.a.b"),
              "https://play.google.com/store/apps/details?id=com.a.b");
}

TEST_F(GameplayButtonsTest, CompletingTheHighestOpenLevelOpensOneMoreAndEveryCompletionPays) {
    struct Case {
        // The selected level counts from 0 while the unlocked value is a number of levels, so the
        // highest open level is the one where level + 1 equals open.
        int level, open;  // "SelectedLevelCareeMode", "UnlockedLevels" before
        int openAfter;
    };
    // Level 0 with 1 open, level 2 with 3 and level 9 with 10 are each the highest open, so one
    // more opens. Level 1 with 3 open is a replay, and level 4 with 2 open or level 0 with none
    // lies beyond what is open, so the number stays. The 10 to 11 case shows that the count is not
    // capped at ten.
    const Case cases[] = {{0, 1, 2}, {0, 0, 0}, {2, 3, 4}, {1, 3, 3}, {9, 10, 11}, {4, 2, 2}};
    interstitialAdapter();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.open);
        prefs().setInt("SelectedLevelCareeMode", c.level);
        prefs().setInt("UnlockedLevels", c.open);
        prefs().setInt("TotalCoins", 120);
        // The ad count runs on through all the cases, so each one is compared with its own
        // starting value.
        const int adsBefore = ads.interstitials;
        Screens s{};
        GameplayButtonsHandler& h = sceneStart(&s);
        h.LevelCompleted();
        EXPECT_EQ(prefs().getInt("UnlockedLevels"), c.openAfter);
        // The reward is 500 on top of the 120 stored above, paid whether or not a new level
        // opened.
        EXPECT_EQ(prefs().getInt("TotalCoins"), 620);
        EXPECT_TRUE(s.complete->activeSelf());
        EXPECT_EQ(ads.interstitials, adsBefore + 1);
    }
}

// The first completion raises the unlocked count from 1 to 2. Level 0 is then no longer the
// highest open one, so the second completion leaves the count alone but still pays: twice 500
// makes 1000, with one ad for each.
TEST_F(GameplayButtonsTest, ASecondCompletionPaysAgainButOpensNothingMore) {
    interstitialAdapter();
    prefs().setInt("UnlockedLevels", 1);
    GameplayButtonsHandler& h = sceneStart();
    h.LevelCompleted();
    h.LevelCompleted();
    EXPECT_EQ(prefs().getInt("UnlockedLevels"), 2);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 1000);
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(GameplayButtonsTest, ALostLevelIsNotCompletedByACarRollingIntoTheFinishAfterwards) {
    using Op = void (GameplayButtonsHandler::*)();
    for (Op lose : {&GameplayButtonsHandler::TimesUp, &GameplayButtonsHandler::LevelFailed}) {
        interstitialAdapter();
        // Level 0 with one level open is a case where a completion would unlock and pay, so a
        // result wrongly accepted after the loss would show as 2 levels and 540 coins.
        prefs().setInt("SelectedLevelCareeMode", 0);
        prefs().setInt("UnlockedLevels", 1);
        prefs().setInt("TotalCoins", 40);
        Screens s{};
        GameplayButtonsHandler& h = sceneStart(&s);
        (h.*lose)();
        h.LevelCompleted();
        EXPECT_FALSE(s.complete->activeSelf());
        EXPECT_EQ(prefs().getInt("UnlockedLevels"), 1);
        EXPECT_EQ(prefs().getInt("TotalCoins"), 40);
    }
}

TEST_F(GameplayButtonsTest, EveryResultFreezesTheCountdownAndShowsItsScreen) {
    interstitialAdapter();
    Timer& t = timer();
    using Op = void (GameplayButtonsHandler::*)();
    // Pairs each result method with the member of Screens it must open, so that one loop can check
    // all three.
    const std::pair<Op, GameObject* Screens::*> results[] = {{&GameplayButtonsHandler::LevelCompleted, &Screens::complete},
                                                             {&GameplayButtonsHandler::LevelFailed, &Screens::fail},
                                                             {&GameplayButtonsHandler::TimesUp, &Screens::timeUp}};
    for (auto [op, scr] : results) {
        Screens s{};
        GameplayButtonsHandler& h = sceneStart(&s);  // one result per level: the first one wins
        // The timer is shared by the three passes and was stopped by the previous result, so it is
        // started afresh for each.
        t.StartTimer(9000);
        (h.*op)();
        EXPECT_TRUE((s.*scr)->activeSelf());
        EXPECT_FALSE(t.isRunning());
        // Compared with the value at the moment of the result: a further second of frames must not
        // change it.
        const float left = t.currentTime();
        seconds(1.0);
        EXPECT_FLOAT_EQ(t.currentTime(), left);
    }
    // One ad for each of the three results.
    EXPECT_EQ(ads.interstitials, 3);
}

// Pausing does the same in both scenes: it opens the screen, plays the click, shows an ad and
// stops time and countdown. Resuming closes the screen and restores the time scale in both, but
// the countdown goes on only in Gameplay.
TEST_F(GameplayButtonsTest, PauseThenResumeRunsTheCountdownAgainOnlyInGameplay) {
    for (const char* scene : {"Gameplay", "Driftplay"}) {
        SCOPED_TRACE(scene);
        enterScene(scene);
        SoundAndMusicController& sound = soundController();
        interstitialAdapter();
        Timer& t = timer();
        Screens s{};
        GameplayButtonsHandler& h = sceneStart(&s);
        t.StartTimer(9000);
        h.PauseButtonPressed();
        EXPECT_TRUE(s.pause->activeSelf());
        EXPECT_TRUE(sound.buttonClick->isPlaying());
        EXPECT_EQ(ads.interstitials, 1);
        // These frames still run while paused, so an unchanged countdown means it is really held
        // and not just that nothing was stepped.
        seconds(1.0);
        EXPECT_FLOAT_EQ(t.currentTime(), 9000);
        EXPECT_FLOAT_EQ(world().time().timeScale(), 0.0f) << "the world stands still behind the pause screen";
        h.ResumeButtonPressed();
        EXPECT_FALSE(s.pause->activeSelf());
        EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
        seconds(1.0);
        if (std::string(scene) == "Gameplay") EXPECT_LT(t.currentTime(), 9000);
        else EXPECT_FLOAT_EQ(t.currentTime(), 9000);
        // The next pass again expects exactly one ad for its pause.
        ads.interstitials = 0;
        world().destroy(sound.gameObject(), true);  // the next scene gets a sound controller of its own
    }
}

// The countdown is never started here. If resuming set it running anyway, it would have no time
// left and would end the level at once, so two seconds of frames are run to give that a chance to
// show.
TEST_F(GameplayButtonsTest, ResumeInAnUntimedLevelDoesNotEndItInTimesUp) {
    enterScene("Gameplay");
    interstitialAdapter();
    Timer& t = timer();
    Screens s{};
    GameplayButtonsHandler& h = sceneStart(&s);
    h.PauseButtonPressed();
    h.ResumeButtonPressed();
    seconds(2.0);
    EXPECT_FALSE(t.isRunning());
    EXPECT_FALSE(s.timeUp->activeSelf());
}

TEST_F(GameplayButtonsTest, HomeRestartAndNextRestoreNormalSpeedAndLoadThroughTheLoadingScreen) {
    // The handler is used from inside the career scene, and no button moves on from it: the
    // recorded loads never finish, so one handler can serve all four buttons.
    enterScene("Gameplay");
    loader();
    GameplayButtonsHandler& h = sceneStart();
    prefs().setInt("SelectedLevelCareeMode", 9);
    using Op = void (GameplayButtonsHandler::*)();
    const std::pair<Op, const char*> buttons[] = {{&GameplayButtonsHandler::HomeButtonPressed, "MainMenu"},
                                                  {&GameplayButtonsHandler::RestartButtonPressed, "Gameplay"},
                                                  {&GameplayButtonsHandler::NextButtonPressed, "Gameplay"},
                                                  {&GameplayButtonsHandler::LevelListButtonPressed, "LevelSelection"}};
    for (auto [op, scene] : buttons) {
        // Set again before each button, since the one before has already put the speed back to 1.
        world().time().setTimeScale(0.2f);  // a chase's slow motion
        // Emptied so that the size check below counts the load of this button alone.
        loads.clear();
        (h.*op)();
        EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], scene);
    }
    EXPECT_EQ(prefs().getInt("SelectedLevelCareeMode"), 10) << "Next after the last level steps past the table";
}

// The countdown is started before the panel opens, so opening it has to stop a running clock and
// the OK button has to set it going again. Closing also brings the time scale back to 1 from
// whatever it was.
TEST_F(GameplayButtonsTest, ObjectivePanelHoldsTheCountdownUntilItsOkButton) {
    Timer& t = timer();
    Screens s{};
    GameplayButtonsHandler& h = sceneStart(&s);
    t.StartTimer(9000);
    h.ShowObjective();
    EXPECT_TRUE(s.objective->activeSelf());
    seconds(1.0);
    EXPECT_FLOAT_EQ(t.currentTime(), 9000);
    world().time().setTimeScale(0.2f);
    h.LevelObjectiveOKButtonPressed();
    EXPECT_FALSE(s.objective->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    seconds(1.0);
    EXPECT_LT(t.currentTime(), 9000);
}

// The objective panel as the level scene builds it: a canvas, the panel with its navigator and the
// LET'S GO button (a click closes the panel), and the navigator's frame; no key pressed before.
TEST_F(GameplayButtonsTest, ReturnKeypadEnterAndThePadsAPressTheObjectiveButtonSelectedAsThePanelOpens) {
    for (const SubmitPress& press : submitPresses()) {
        SCOPED_TRACE(press.name);
        prefs().setInt("RateUsCount", 0);  // no rate-us dialogue at this start
        Screens s{};
        GameplayButtonsHandler& h = sceneStart(&s);
        GameObject& canvas = world().createObject("Overlays");
        canvas.addComponent<ui::Canvas>();
        GameObject& panel = *s.objective;
        panel.transform().setParent(&canvas.transform());
        auto& panelRect = panel.addComponent<ui::RectTransform>();
        panelRect.anchorMin = {0, 0};
        panelRect.anchorMax = {1, 1};
        panel.addComponent<ui::Image>();  // the shade that takes every tap
        GameObject& ok = world().createObject("Ok", &panel);
        ok.addComponent<ui::RectTransform>().sizeDelta = {420, 110};
        ok.addComponent<ui::Image>();
        // HideObjective closes the panel as the OK button's own handler would, which makes the
        // panel's state a sign that the click arrived.
        ok.addComponent<ui::Button>().onClick.addListener([&h] { h.HideObjective(); });
        GameObject& frame = world().createObject("Frame", &canvas);
        frame.addComponent<ui::RectTransform>();
        frame.addComponent<ui::Image>().raycastTarget = false;
        // Starts hidden, so finding it active later shows that the navigator switched it on.
        frame.setActive(false);
        auto& nav = panel.addComponent<ui::MenuNavigator>();
        nav.highlight = frame.getComponent<ui::RectTransform>();
        nav.firstSelected = &ok;

        h.ShowObjective();
        // The navigator needs a frame after the panel opens to make its selection; no input is
        // sent before the checks that follow.
        frames(1);
        ASSERT_TRUE(panel.activeSelf());
        EXPECT_EQ(nav.selected(), &ok) << "selected, and shown, before any key";
        EXPECT_TRUE(frame.activeSelf());

        submit(press);
        EXPECT_FALSE(panel.activeSelf()) << "the first press is the button's click";
        EXPECT_FALSE(frame.activeSelf()) << "the frame goes with the panel";
        // Closing the panel must also release the car, which an open modal screen holds.
        EXPECT_FALSE(h.modalScreens().holdsCar());
        // The panel, its button and the frame all hang under this canvas, so removing it clears
        // them before the next kind of press builds its own.
        world().destroy(canvas);
        frames(1);
    }
}

// The OK button may resume a countdown but must not begin one. The ad adapter is present so that a
// count of 0 means no result was shown, and not merely that there was no way to show an ad.
TEST_F(GameplayButtonsTest, ObjectiveOkInALevelWithoutCountdownLeavesItStopped) {
    interstitialAdapter();
    Timer& t = timer();
    Screens s{};
    GameplayButtonsHandler& h = sceneStart(&s);
    h.ShowObjective();
    h.LevelObjectiveOKButtonPressed();
    seconds(2.0);
    EXPECT_FALSE(t.isRunning());
    EXPECT_FALSE(s.timeUp->activeSelf());
    EXPECT_EQ(ads.interstitials, 0);
}

TEST_F(GameplayButtonsTest, AfterTheLastLevelTheCompletedScreenOffersTheLevelListInsteadOfNext) {
    interstitialAdapter();
    auto& controller = world().createObject("Controller").addComponent<GameplayController>();
    // Ten levels make index 9 the last, so the loop tries the one before it and the last one.
    controller.levelsInfo.resize(10);
    prefs().setInt("SelectedMode", 1);  // the controller sets no level up: only its table is used here
    for (int level : {8, 9}) {
        SCOPED_TRACE(level);
        prefs().setInt("SelectedLevelCareeMode", level);
        Screens s{};
        // Uses handler() and not sceneStart(), because the two buttons have to be wired before the
        // frame that runs the start step.
        GameplayButtonsHandler& h = handler(&s);
        GameObject& next = world().createObject("Next", s.complete);
        GameObject& list = world().createObject("Levels", s.complete);
        // Starts hidden, so completing the last level has to switch it on as well as switch the
        // next button off.
        list.setActive(false);
        h.nextButton = &next;
        h.levelListButton = &list;
        frames(1);
        h.LevelCompleted();
        EXPECT_EQ(next.activeSelf(), level == 8);
        EXPECT_EQ(list.activeSelf(), level == 9);
    }
}

}  // namespace
}  // namespace zv::game::test
