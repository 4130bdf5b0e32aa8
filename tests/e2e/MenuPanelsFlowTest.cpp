// The menus' panels as a player meets them: the main menu's hint says what Escape does with a
// panel open, a settings row's bar is dragged with the mouse and the value is kept, the controls
// screen opens from a level's pause screen by keys alone and Escape returns to the pause screen,
// and F11's fullscreen is kept in the settings file and shown on the WINDOW row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/e2e/RunGame.h"

namespace {

// Scripted runs work the settings and controls panels by mouse and keys, then the settings file is
// read back to see that the change was kept. The helper here parses settings.json from a run's
// data folder, so it is called after runGame() has returned. With exceptions turned off in the
// parse, a missing or malformed file gives a discarded JSON value instead of a parse error. The
// folder has to be the fixture's own data folder, the one the run was started with.
nlohmann::json savedSettings(const std::filesystem::path& data) {
    std::ifstream in(data / "settings.json");
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

class MenuPanelsFlowTest : public zv::test::GameScriptTest {};

// The bar is 190 units wide, so letting go at x 795 gives (795 - 700) / 190, or 50 %. The next two
// drags leave the bar at both sides and change height as well: 400 must stop at 0 % and 1100 at
// 100 %. One press of Less then takes off 10, which is the 90 expected in the file. Escape must
// close only the panel, and the hint must change back with it.
TEST_F(MenuPanelsFlowTest, TheHintFollowsThePanelsAndAVolumeBarIsDraggedAndKept) {
    // The MUSIC row's bar spans x 700..890 at y 605 of the settings panel (canvas units).
    zv::test::GameRun run = zv::test::runGame(play("drag", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"expect_text": "/Canvas/Hint/Text", "value": "Arrows or pad to choose  \u2022  Enter or A to press  \u2022  Esc to quit"},
        {"tap": "/Canvas/Menu/Settings"},
        {"wait": 1},
        {"expect_text": "/Canvas/Hint/Text", "value": "Arrows or pad to choose  \u2022  Enter or A to press  \u2022  Esc to close"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "100 %"},
        {"drag": [885, 605, 795, 605], "seconds": 0.4},
        {"wait": 0.1},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "50 %"},
        {"drag": [795, 605, 400, 700], "seconds": 0.3},
        {"wait": 0.1},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "0 %"},
        {"drag": [705, 605, 1100, 500], "seconds": 0.3},
        {"wait": 0.1},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "100 %"},
        {"tap": "/Canvas/SettingsPanel/Panel/MusicVolume/Less"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "90 %"},
        {"key": "Escape", "action": "press"},
        {"wait": 0.3},
        {"expect_active": "/Canvas/SettingsPanel", "value": false},
        {"expect_active": "/Canvas/ExitDialogue", "value": false},
        {"expect_text": "/Canvas/Hint/Text", "value": "Arrows or pad to choose  \u2022  Enter or A to press  \u2022  Esc to quit"}])js",
                                                          "MainMenu"));
    // The file is worth reading only if the run got through its steps.
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(savedSettings(tmp_ / "data")["musicVolume"], 90);
}

// Both drags begin at x 1490, the middle of the bar, wherever the value stands: before the second
// one it is 8.0, at the right end. Pulling past the ends must stop at 8.0 and at 1.0, and the
// second value is the one the file keeps.
TEST_F(MenuPanelsFlowTest, TheControlsScreensSteeringBarIsDraggedToBothEnds) {
    // KEYS: STEERING SPEED's bar spans x 1375..1605 at y 425 of the controls screen (canvas units).
    zv::test::GameRun run = zv::test::runGame(play("steer", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"tap": "/Canvas/Menu/Settings"},
        {"wait": 0.5},
        {"tap": "/Canvas/SettingsPanel/Panel/Controls"},
        {"wait": 0.3},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Slider0/Value", "value": "3.0"},
        {"drag": [1490, 425, 1800, 300], "seconds": 0.3},
        {"wait": 0.1},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Slider0/Value", "value": "8.0"},
        {"drag": [1490, 425, 1000, 425], "seconds": 0.3},
        {"wait": 0.1},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Slider0/Value", "value": "1.0"}])js",
                                                          "MainMenu"));
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(savedSettings(tmp_ / "data")["controls"]["keyboardSteering"], 1.0);
}

// Cells in the first three columns are numbered row by row, so throttle, at index 2, has its first
// key in cell 2 * 3 = 6; its second pad cell is 13 * 3 + 2 = 41. Tapping cell 6 makes it take the
// next key, here K in place of W. Escape must then go back one screen at a time, from controls to
// pause and from pause to the level, without raising the leave dialog.
TEST_F(MenuPanelsFlowTest, TheControlsScreenOpensFromThePauseScreenByKeysAndEscapeGoesBackToIt) {
    // Throttle is the third action: its second pad cell follows the 13 x 3 cells of the first three columns.
    zv::test::GameRun run = zv::test::runGame(play("pause", R"js([
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait_until_active": "/Overlays/Objective", "timeout": 5},
        {"wait": 1},
        {"key": "Return", "action": "press"},
        {"wait": 0.5},
        {"expect_active": "/Overlays/Objective", "value": false},
        {"key": "P", "action": "press"},
        {"wait": 0.8},
        {"expect_active": "/Overlays/Pause", "value": true},
        {"key": "Down", "action": "press"}, {"wait": 0.1},
        {"key": "Down", "action": "press"}, {"wait": 0.1},
        {"key": "Return", "action": "press"},
        {"wait": 0.3},
        {"expect_active": "/Overlays/ControlsScreen", "value": true},
        {"expect_text": "/Overlays/ControlsScreen/Panel/Cell41/Label", "value": "Left stick up"},
        {"expect_text": "/Overlays/ControlsScreen/Panel/Cell6/Label", "value": "W"},
        {"tap": "/Overlays/ControlsScreen/Panel/Cell6"},
        {"key": "K", "action": "press"},
        {"wait": 0.1},
        {"expect_text": "/Overlays/ControlsScreen/Panel/Message", "value": "Throttle: K"},
        {"key": "Escape", "action": "press"},
        {"wait": 0.3},
        {"expect_active": "/Overlays/ControlsScreen", "value": false},
        {"expect_active": "/Overlays/Pause", "value": true},
        {"expect_active": "/Overlays/LeaveLevel", "value": false},
        {"key": "Escape", "action": "press"},
        {"wait": 0.5},
        {"expect_active": "/Overlays/Pause", "value": false},
        {"expect_active": "/Overlays/LeaveLevel", "value": false}])js",
                                                          "Gameplay"));
    ASSERT_EQ(run.code, 0) << run.out;
    // K has to be in slot 0, the place W held, and not added behind it.
    EXPECT_EQ(savedSettings(tmp_ / "data")["controls"]["bindings"]["throttle"]["keys"][0], "K");
}

// F11 is pressed three times: borderless, windowed, borderless again. The second press comes while
// the settings panel is open, so the WINDOW row must follow a change made outside it.
TEST_F(MenuPanelsFlowTest, FullscreenByF11IsKeptAndShownOnTheWindowRow) {
    // A named object, so that it lasts until the test ends and is still there while the game runs.
    zv::test::WindowedRunLeakCheckOff windowed;
    const std::string script = (tmp_ / "f11.json").string();
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the game is started with it.
    std::ofstream(script) << R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.3},
        {"key": "F11", "action": "press"},
        {"wait": 0.3},
        {"expect_log": "window: fullscreen"},
        {"tap": "/Canvas/Menu/Settings"},
        {"wait": 0.6},
        {"expect_text": "/Canvas/SettingsPanel/Panel/WindowMode/Value/Text", "value": "BORDERLESS"},
        {"key": "F11", "action": "press"},
        {"wait": 0.3},
        {"expect_text": "/Canvas/SettingsPanel/Panel/WindowMode/Value/Text", "value": "WINDOWED"},
        {"key": "F11", "action": "press"},
        {"wait": 0.3}])js";
    // The arguments are put together by hand because this run needs a real window; the data folder
    // must match the one read below.
    zv::test::GameRun run = zv::test::runGame("--scene MainMenu --windowed --size 800x600 --data-dir " + (tmp_ / "data").string() +
                                              " --script " + script);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(savedSettings(tmp_ / "data")["windowMode"], "borderless") << "the last F11 is kept";
}

}  // namespace
