// The back key in each kind of screen, and the yes and no of both exit dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/AppServices.h"
#include "engine/app/Services.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/UI.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/ExitButtonMainMenuHandler.h"
#include "game/shell/GameplaySceneBackHandler.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

// Drives the back handlers and the dialogs' yes and no methods in a small test world, then reads
// the outcome from the dialog's active state, the time scale, the log and two records. The control
// object keeps a quit request, and the loads list keeps the scene names asked for. The fixture's
// loader only writes down the name and hands back a load that stays at 20 percent, so no scene
// replaces the world halfway through a test. Tests run a frame after building their objects and
// before the first key press, and slow the time scale beforehand where a return to normal speed is
// to be seen.
struct NeverDone : SceneLoadOperation {
    float progress() const override { return 0.2f; }
    bool isDone() const override { return false; }
    bool failed() const override { return false; }
};

// The services are given the address of control, which belongs to this fixture. TearDown therefore
// binds null first, while the world is still there, and only then lets the base class tear down.
class BackKeyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppServices::of(world()).bind(&control, nullptr, true);
        // Each call appends before it returns, so the size of loads is the number of loads asked
        // for, repeated names included.
        LoadingManager::setLoader(world(), [this](World&, const std::string& name) {
            loads.push_back(name);
            return std::make_shared<NeverDone>();
        });
    }
    void TearDown() override {
        AppServices::of(world()).bind(nullptr, nullptr, true);
        ShellTest::TearDown();
    }
    // Starts hidden, so the first back press opens the dialog rather than closing it.
    GameObject& dialog(const std::string& name) { return hiddenObject(name); }
    AppControl control;
    std::vector<std::string> loads;
};

TEST_F(BackKeyTest, TwiceInTheMainMenuOpensWithAClickThenClosesSilently) {
    SoundAndMusicController& sound = soundController();
    GameObject& d = dialog("ExitDialogue");
    d.addComponent<ExitButtonMainMenuHandler>();
    auto& handler = world().createObject("Menu").addComponent<MainMenuBackHandler>();
    handler.ExitDialogue = &d;
    frames(1);
    pressBack();
    EXPECT_TRUE(d.activeSelf());
    EXPECT_TRUE(sound.buttonClick->isPlaying());
    frames(1);
    EXPECT_TRUE(log::contains("Exit Dialogue")) << "the dialog's start step, the first time it is shown";
    // The click from opening may still be playing. Stopping it here makes the later isPlaying
    // check speak for the closing press alone.
    sound.buttonClick->stop();
    // Set away from 1 so that the 1.0 read below can only come from the press that closes the
    // dialog.
    world().time().setTimeScale(0.2f);
    pressBack();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FALSE(sound.buttonClick->isPlaying());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    // One press must count once. If it were still seen in a later frame, the dialog would open
    // again here.
    frames(3);  // no key: nothing changes
    EXPECT_FALSE(d.activeSelf());
}

TEST_F(BackKeyTest, QuitDialogYesQuitsAndNoCloses) {
    soundController();
    GameObject& d = dialog("ExitDialogue");
    auto& exit = d.addComponent<ExitButtonMainMenuHandler>();
    d.setActive(true);
    frames(1);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayNoPressed();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(control.quitRequested());
    // No has closed the dialog and put the speed back to 1, so both are set up again before Yes is
    // tried.
    d.setActive(true);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayYesPressed();
    EXPECT_TRUE(log::contains("Quting Application"));
    EXPECT_TRUE(control.quitRequested());
    EXPECT_EQ(control.exitCode(), 0);
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
}

// Opening keeps the 0.2 of the slow motion, while closing sets 1.0 and does not go back to 0.2.
// The sound controller is present so that the silence checked at the end is the handler's choice
// and not the lack of a sound to play.
TEST_F(BackKeyTest, InALevelTheDialogOpensAndClosesWithoutAClick) {
    SoundAndMusicController& sound = soundController();
    GameObject& d = dialog("LeaveLevel");
    auto& handler = world().createObject("Level").addComponent<GameplaySceneBackHandler>();
    handler.ExitDialogue = &d;
    frames(1);
    world().time().setTimeScale(0.2f);  // a chase's slow motion
    pressBack();
    EXPECT_TRUE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 0.2f) << "opening does not touch the speed";
    pressBack();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(sound.buttonClick->isPlaying());
}

// The leave dialogue as the level scenes build it: a shade over the screen, LEAVE and STAY, its
// navigator starting on STAY. The back key opened it, so the next Return or A answers it (a first
// press that only showed the selection left the dialogue up).
TEST_F(BackKeyTest, TheLeaveDialogOpensOnStaySoReturnOrThePadsAAnswersItAtOnce) {
    GameObject& canvas = world().createObject("Overlays");
    canvas.addComponent<ui::Canvas>();
    GameObject& d = dialog("LeaveLevel");
    // The dialog was created without a canvas, so it is moved under one here; its rectangle then
    // has the canvas to stretch over, with anchors from 0,0 to 1,1.
    d.transform().setParent(&canvas.transform());
    auto& shade = d.addComponent<ui::RectTransform>();
    shade.anchorMin = {0, 0};
    shade.anchorMax = {1, 1};
    d.addComponent<ui::Image>();  // takes every tap
    auto& exit = d.addComponent<ExitButtonGameplayHandler>();
    // Builds one button as a child of the dialog, so it shows and hides along with it. The two
    // calls below place the buttons 380 units apart at a width of 300, which leaves a gap of 80
    // between them.
    const auto button = [&](const char* name, float x, std::function<void()> onClick) -> GameObject& {
        GameObject& b = world().createObject(name, &d);
        auto& r = b.addComponent<ui::RectTransform>();
        r.sizeDelta = {300, 100};
        r.anchoredPosition = {x, -120};
        b.addComponent<ui::Image>();
        b.addComponent<ui::Button>().onClick.addListener(std::move(onClick));
        return b;
    };
    button("Yes", -190, [&exit] { exit.ExitGameplayYesPressed(); });
    GameObject& stay = button("No", 190, [&exit] { exit.ExitGameplayNoPressed(); });
    // The selection frame hangs under the canvas and not under the dialog, so hiding the dialog
    // does not hide it by itself. It takes no raycasts, or it would catch the taps meant for the
    // button it surrounds.
    GameObject& frame = world().createObject("Frame", &canvas);
    frame.addComponent<ui::RectTransform>();
    frame.addComponent<ui::Image>().raycastTarget = false;
    frame.setActive(false);
    auto& nav = d.addComponent<ui::MenuNavigator>();
    nav.highlight = frame.getComponent<ui::RectTransform>();
    nav.firstSelected = &stay;
    world().createObject("Level").addComponent<GameplaySceneBackHandler>().ExitDialogue = &d;
    frames(1);
    // The same dialog is opened and answered once per kind of press, so from the second round on
    // this also checks that the navigator starts on STAY again after an earlier close.
    for (const SubmitPress& press : submitPresses()) {
        SCOPED_TRACE(press.name);
        pressBack();
        ASSERT_TRUE(d.activeSelf());
        frames(1);
        EXPECT_EQ(nav.selected(), &stay) << "selected, and shown, as the dialogue opens";
        EXPECT_TRUE(frame.activeSelf());
        submit(press);
        EXPECT_FALSE(d.activeSelf()) << "STAY answered the dialogue";
        EXPECT_TRUE(loads.empty());
    }
}

TEST_F(BackKeyTest, LeaveLevelDialogReturnsToTheMenuAtNormalSpeed) {
    LoadingManager& m = loader();
    GameObject& d = dialog("LeaveLevel");
    auto& exit = d.addComponent<ExitButtonGameplayHandler>();
    d.setActive(true);
    frames(1);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayNoPressed();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    world().time().setTimeScale(0.2f);
    // The dialog is already hidden by No. The method is called directly on the component, so it
    // does not need the dialog to be open.
    exit.ExitGameplayYesPressed();
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    // Exactly one entry: Yes asked for the menu, and the earlier No asked for nothing.
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(m.loadingScreen->activeSelf());
}

TEST_F(BackKeyTest, SelectionScreenLeavesForTheMenuOnEveryPress) {
    LoadingManager& m = loader();
    world().createObject("Garage").addComponent<SelectionScreenBackHandler>();
    frames(1);
    // Idle frames first, to show that the screen does not leave without a key press.
    frames(5);
    EXPECT_TRUE(loads.empty());
    pressBack();
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(m.loadingScreen->activeSelf());
    // The first load never finishes, so this press is sure to arrive while it is still running.
    pressBack();  // during the load: another load, as the player asked twice
    EXPECT_EQ(loads.size(), 2u);
}

}  // namespace
}  // namespace zv::game::test
