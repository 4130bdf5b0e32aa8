// The menus from outside: from the splash through the main menu and the level list into the chosen
// career level, by taps and by keys alone; drift and parking into their scene; locked levels, the
// start ad, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunGame.h"

namespace {

using zv::test::GameRun;
using zv::test::runGame;

// Scripted runs of the game walk the menus by taps, keys and pad, and check which scene, panel or
// stored value each step leads to. A test hands its JSON steps to play(), passes the resulting
// arguments to runGame(), sometimes with extra settings appended, and expects exit code 0. Runs in
// the same test share one store, which the test of the remembered mode relies on and which the
// looped cases must allow for by setting what they depend on. Where play() is given no scene, the
// script waits for MainMenu before it touches anything.
class MenuFlowTest : public zv::test::GameScriptTest {};

// No level count is stored beforehand, so the level list itself must write UnlockedLevels as 1 and
// lock the levels after the first. Next stays hidden until a level is tapped. The ad card is
// looked for only 0.05 s after Next, before the wait for Gameplay, because it belongs to the time
// the level is loading.
TEST_F(MenuFlowTest, TapsLeadFromTheSplashThroughTheLevelListIntoTheFirstLevelWithTheStartAd) {
    // Ad cards are drawn in this run, so that the start ad can be seen over the loading level.
    GameRun r = runGame(play("taps", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"expect_active": "/LoadingManager/LoadingScreen", "value": false},
        {"expect_text": "/Canvas/Menu/Mode/Value", "value": "CAREER"},
        {"expect_text": "/Canvas/Coins/Value", "value": "0"},
        {"tap": "/Canvas/Menu/Play"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"expect_pref": "UnlockedLevels", "value": 1},
        {"expect_active": "/Canvas/Levels/Level1/Lock", "value": false},
        {"expect_active": "/Canvas/Levels/Level2/Lock", "value": true},
        {"expect_active": "/Canvas/Levels/Level10/Lock", "value": true},
        {"expect_active": "/Canvas/Next", "value": false},
        {"tap": "/Canvas/Levels/Level1"},
        {"expect_active": "/Canvas/Next", "value": true},
        {"tap": "/Canvas/Next"},
        {"wait": 0.05},
        {"expect_text": "/AdOverlay/Card/Kind", "value": "Video"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait": 0.3},
        {"expect_active": "/CareerMode/Levels/Level1", "value": true},
        {"expect_active": "/LoadingManager/LoadingScreen", "value": false}])js") +
                        " --set ads.showVisuals=true");
    EXPECT_EQ(r.code, 0) << r.out;
}

// Three levels are opened before the menu loads, so level 3 is free and level 4 locked. Four
// presses of Right must end on level 3, which is stored counting from zero: SelectedLevelCareeMode
// is 2 while the label reads LEVEL 3. The Down after the pick must still leave Return starting the
// level. The short waits between presses give the game time to handle one before the next arrives.
TEST_F(MenuFlowTest, KeysAloneChooseTheThirdOfThreeOpenLevelsAndStartIt) {
    GameRun r = runGame(play("keys", R"js([
        {"set_pref": "UnlockedLevels", "value": 3, "type": "int"},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"key": "Down", "action": "press"}, {"wait": 0.05},
        {"expect_active": "/Canvas/SelectionFrame", "value": true},
        {"key": "Return", "action": "press"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"expect_active": "/Canvas/Levels/Level3/Lock", "value": false},
        {"expect_active": "/Canvas/Levels/Level4/Lock", "value": true},
        {"key": "Right", "action": "press"}, {"wait": 0.05},
        {"key": "Right", "action": "press"}, {"wait": 0.05},
        {"key": "Right", "action": "press"}, {"wait": 0.05},
        {"key": "Right", "action": "press"}, {"wait": 0.05},
        {"key": "Return", "action": "press"}, {"wait": 0.05},
        {"expect_pref": "SelectedLevelCareeMode", "value": 2},
        {"expect_text": "/Canvas/PickedLevel/Text", "value": "LEVEL 3"},
        {"key": "Down", "action": "press"}, {"wait": 0.05},
        {"key": "Return", "action": "press"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait": 0.3},
        {"expect_active": "/CareerMode/Levels/Level3", "value": true}])js"));
    EXPECT_EQ(r.code, 0) << r.out;
}

// The menu's Play is tapped, so the first key or pad press of the run happens on the level list
// and serves only to show the selection. The choose input is then sent twice with no direction
// between: once to pick the level, once to start it. Without the hand-over to START the second
// press would not reach Gameplay.
TEST_F(MenuFlowTest, ALevelPickedWithKeysOrThePadHandsTheSelectionToStartSoTheNextPressPlaysIt) {
    // {device, its "show" and "choose" inputs}: the first press shows the selection on the
    // newest open level (3), the second picks it, the third is START's.
    const struct {
        const char* name;
        const char* show;
        const char* choose;
    } devices[] = {
        {"keys", R"({"key": "Right", "action": "press"})", R"({"key": "Return", "action": "press"})"},
        {"pad", R"({"pad": "dpright", "action": "press"})", R"({"pad": "a", "action": "press"})"},
    };
    // Both devices run the same steps on the same store; the level count is set again at the start
    // of each run.
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        // These have to be std::string, since the script is built with + between raw literals and
        // two char pointers cannot be added.
        const std::string show = d.show, choose = d.choose;
        GameRun r = runGame(play(std::string("pick-") + d.name, R"([
            {"set_pref": "UnlockedLevels", "value": 3, "type": "int"},
            {"wait_scene": "MainMenu", "timeout": 10},
            {"tap": "/Canvas/Menu/Play"},
            {"wait_scene": "LevelSelection", "timeout": 10},
            {"wait": 0.2},)" + show + R"(, {"wait": 0.05},)" + choose + R"(, {"wait": 0.05},
            {"expect_pref": "SelectedLevelCareeMode", "value": 2},
            {"expect_active": "/Canvas/Next", "value": true},
            {"expect_active": "/Canvas/SelectionFrame", "value": true},)" + choose + R"(,
            {"wait_scene": "Gameplay", "timeout": 10},
            {"wait": 0.3},
            {"expect_active": "/CareerMode/Levels/Level3", "value": true}])"));
        EXPECT_EQ(r.code, 0) << r.out;
    }
}

// Parking is stored as mode 2 and night as time of day 1, and the menu shows them as PARKING and
// NIGHT. Escape on the level list has to lead back to MainMenu, which is the last step of the
// first run.
TEST_F(MenuFlowTest, TheModeAndTimeOfDayChosenInTheMenuAreThereOnTheNextVisitAndTheBackKeyLeavesTheLevelList) {
    GameRun first = runGame(play("choose", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"tap": "/Canvas/Menu/Mode"},
        {"expect_active": "/Canvas/ModeSelection", "value": true},
        {"tap": "/Canvas/ModeSelection/Panel/Parking"},
        {"tap": "/Canvas/ModeSelection/Panel/Back"},
        {"expect_active": "/Canvas/ModeSelection", "value": false},
        {"tap": "/Canvas/Menu/DayNight"},
        {"tap": "/Canvas/DayTimeSelection/Panel/Night"},
        {"tap": "/Canvas/DayTimeSelection/Panel/Back"},
        {"expect_pref": "SelectedMode", "value": 2},
        {"expect_pref": "SelectedDayTime", "value": 1},
        {"expect_text": "/Canvas/Menu/DayNight/Value", "value": "NIGHT"},
        {"tap": "/Canvas/Menu/Play"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"key": "Escape", "action": "press"},
        {"wait_scene": "MainMenu", "timeout": 10}])js"));
    // The second run reads what this one stored, so its result would mean nothing after a failure
    // here.
    ASSERT_EQ(first.code, 0) << first.out;
    // This run sets no values itself, so the two labels can only come from the store the first run
    // wrote.
    GameRun second = runGame(play("again", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"expect_text": "/Canvas/Menu/Mode/Value", "value": "PARKING"},
        {"expect_text": "/Canvas/Menu/DayNight/Value", "value": "NIGHT"}])js"));
    EXPECT_EQ(second.code, 0) << second.out;
}

// Down and three Tabs reach the mode entry, and Return opens its panel. DONE closes it and the
// selection goes back to the entry, so one more Return opens the panel again. In the second visit
// Down, Up, Right and Return store mode 2. The first Escape may close only the panel; the quit
// dialog must wait for the second one. Ad visuals are switched on so that there is a banner for
// the selection to stray to.
TEST_F(MenuFlowTest, KeysAloneCloseTheGameModePanelWithDoneAndWithEscapeBeforeTheQuitDialog) {
    // Quick keys while the panel still slides in under the banner ad: the selection stays in the
    // panel, so Enter presses DONE and not the ad.
    GameRun r = runGame(play("mode-keys", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"key": "Down", "action": "press"}, {"wait": 0.05},
        {"key": "Tab", "action": "press"}, {"wait": 0.05},
        {"key": "Tab", "action": "press"}, {"wait": 0.05},
        {"key": "Tab", "action": "press"}, {"wait": 0.05},
        {"key": "Return", "action": "press"}, {"wait": 0.1},
        {"expect_active": "/Canvas/ModeSelection", "value": true},
        {"key": "Down", "action": "press"}, {"wait": 0.1},
        {"key": "Return", "action": "press"}, {"wait": 0.1},
        {"expect_active": "/Canvas/ModeSelection", "value": false},
        {"key": "Return", "action": "press"}, {"wait": 1.0},
        {"expect_active": "/Canvas/ModeSelection", "value": true},
        {"key": "Down", "action": "press"}, {"wait": 0.05},
        {"key": "Up", "action": "press"}, {"wait": 0.05},
        {"key": "Right", "action": "press"}, {"wait": 0.05},
        {"key": "Return", "action": "press"}, {"wait": 0.05},
        {"expect_pref": "SelectedMode", "value": 2},
        {"key": "Escape", "action": "press"}, {"wait": 0.1},
        {"expect_active": "/Canvas/ModeSelection", "value": false},
        {"expect_active": "/Canvas/ExitDialogue", "value": false},
        {"expect_text": "/Canvas/Menu/Mode/Value", "value": "PARKING"},
        {"key": "Escape", "action": "press"}, {"wait": 0.1},
        {"expect_active": "/Canvas/ExitDialogue", "value": true}])js") +
                        " --set ads.showVisuals=true");
    EXPECT_EQ(r.code, 0) << r.out;
    // The steps could pass even if the banner took a press along the way, so the run's whole
    // output is searched as well.
    EXPECT_EQ(r.out.find("CLICKED"), std::string::npos) << "the banner ad was pressed";
}

// Both modes end in the Driftplay scene; they differ in whether the level list comes between. The
// on-screen driving controls must be off there in both cases.
TEST_F(MenuFlowTest, DriftPlaysStraightAwayAndParkingGoesThroughTheLevelList) {
    const struct {
        const char* name;
        int mode;
        // Either empty or ending in a comma, because the text is pasted between two steps of the
        // JSON list.
        const char* route;  // the steps between the menu's Play and the level scene
    } cases[] = {
        {"drift", 1, ""},
        {"parking", 2, R"js({"wait_scene": "LevelSelection", "timeout": 10}, {"wait": 0.2},
                         {"tap": "/Canvas/Levels/Level1"}, {"tap": "/Canvas/Next"},)js"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is stored before the wait for MainMenu, ahead of any tap, and it replaces the
        // one left by the previous case.
        const std::string steps = R"js([{"set_pref": "SelectedMode", "value": )js" + std::to_string(c.mode) +
                                  R"js(, "type": "int"}, {"wait_scene": "MainMenu", "timeout": 10}, {"wait": 0.2},
            {"tap": "/Canvas/Menu/Play"}, )js" + c.route + R"js(
            {"wait_scene": "Driftplay", "timeout": 10}, {"wait": 0.3},
            {"expect_active": "/LoadingManager/LoadingScreen", "value": false},
            {"expect_active": "/Canvas/Hud/DrivingControls", "value": false}])js";
        GameRun r = runGame(play(c.name, steps));
        EXPECT_EQ(r.code, 0) << r.out;
    }
}

// The run starts in the level list, past the scenes that normally come first, so the log must name
// the managers it has to do without. Picking level 1 and pressing Next must still load Gameplay,
// under either of the list's two scene names.
TEST_F(MenuFlowTest, TheLevelListOpenedOnItsOwnStillStartsALevel) {
    for (const char* scene : {"LevelSelection", "LevelSelect"}) {
        SCOPED_TRACE(scene);
        GameRun r = runGame(play(std::string("alone-") + scene, R"js([
            {"wait": 0.2},
            {"expect_log": "runs without the loading manager, the sound controller, the ads handler"},
            {"tap": "/Canvas/Levels/Level1"},
            {"tap": "/Canvas/Next"},
            {"wait_scene": "Gameplay", "timeout": 10}])js",
                                 scene));
        EXPECT_EQ(r.code, 0) << r.out;
    }
}

}  // namespace
