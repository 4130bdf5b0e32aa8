// The controls from outside: a key rebound on the main menu's controls screen is kept in the
// player's controls file, then drives the car in a level and shows in the level's hints; a key that
// another action uses is refused there with a message naming it.
#include <gtest/gtest.h>

#include "tests/e2e/RunGame.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ControlsFlowTest : public zv::test::GameScriptTest {
protected:
    // GoogleTest calls this after a failed ASSERT as well, so the folder goes even when the first
    // run stops the test.
    void TearDown() override { std::filesystem::remove_all(tmp_); }
};

// The two games share nothing but what the first leaves on disk, so the second one shows that the
// new key was really stored.
TEST_F(ControlsFlowTest, AKeyReboundOnTheControlsScreenDrivesTheCarAndShowsInTheHints) {
    // Cell6 starts as W, the throttle's key. S is refused because braking uses it, and the cell is
    // tapped again before K is tried. The last Escape must close the controls screen only, without
    // also opening the exit dialogue behind it.
    zv::test::GameRun menu = zv::test::runGame(play("rebind", R"js([
        {"wait_scene": "MainMenu", "timeout": 10},
        {"tap": "/Canvas/Menu/Settings"},
        {"wait": 0.5},
        {"tap": "/Canvas/SettingsPanel/Panel/Controls"},
        {"wait": 0.3},
        {"expect_active": "/Canvas/ControlsScreen", "value": true},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Cell6/Label", "value": "W"},
        {"tap": "/Canvas/ControlsScreen/Panel/Cell6"},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Message", "value": "Throttle: press a key (Esc cancels)"},
        {"key": "S", "action": "press"},
        {"wait": 0.1},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Message", "value": "S is already used by Brake / reverse"},
        {"tap": "/Canvas/ControlsScreen/Panel/Cell6"},
        {"key": "K", "action": "press"},
        {"wait": 0.1},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Message", "value": "Throttle: K"},
        {"expect_text": "/Canvas/ControlsScreen/Panel/Cell6/Label", "value": "K"},
        {"key": "Escape", "action": "press"},
        {"wait": 0.2},
        {"expect_active": "/Canvas/ControlsScreen", "value": false},
        {"expect_active": "/Canvas/ExitDialogue", "value": false}])js",
                                                           "MainMenu"));
    // The level run depends on the stored K, so it is pointless after a failure here.
    ASSERT_EQ(menu.code, 0) << menu.out;

    // The hints must show K in place of W. W is held first, while the gear is still N: a second of
    // it must change nothing. Only then is K held, which brings D. The other way round, the gear
    // could already be D and the check on W would say nothing.
    zv::test::GameRun level = zv::test::runGame(play("drive", R"js([
        {"set_pref": "UnlockedLevels", "value": 1, "type": "int"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait_until_active": "/Overlays/Objective", "timeout": 5},
        {"expect_text": "/Overlays/Objective/Panel/Hints",
         "value": "K / S: drive and brake   A / D: steer   Space: handbrake   C: camera   P: pause   Esc: back"},
        {"tap": "/Overlays/Objective/Panel/Ok"},
        {"wait": 0.5},
        {"key": "W", "action": "hold"},
        {"wait": 1},
        {"expect_text": "/Canvas/Hud/Speed/Gear", "value": "N"},
        {"key": "W", "action": "release"},
        {"key": "K", "action": "hold"},
        {"wait": 1},
        {"expect_text": "/Canvas/Hud/Speed/Gear", "value": "D"},
        {"key": "K", "action": "release"}])js",
                                                            "Gameplay"));
    EXPECT_EQ(level.code, 0) << level.out;
}

}  // namespace
