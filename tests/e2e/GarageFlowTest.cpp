// The garage from outside: a wheel design bought and a paint chosen in "VehicleSelection", both
// worn by the player's car when a level starts in a later run; Play leads where the mode says.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunGame.h"

namespace {

using zv::test::GameRun;
using zv::test::runGame;

// Scripted runs of the game check that a wheel and a paint taken in the garage reach the car in a
// level, and that Play follows the stored mode. play() turns a JSON list of steps into run
// arguments, runGame() starts the game with them, and the exit code tells whether the steps held,
// with the output shown on failure. Runs inside one test share the fixture's store, so a later run
// sees what an earlier one left there.
class GarageFlowTest : public zv::test::GameScriptTest {};

// The purse holds 3000, exactly what design 3 takes, so it ends at 0; the tap on design 5 must
// then raise the no-coins panel and leave the chosen wheel at 3. The second tap on Wheels closes
// the wheel screen before Paint is opened. Color4 is stored as three channels, 255, 114 and 0, and
// the level run must report the same three.
TEST_F(GarageFlowTest, AWheelBoughtAndAPaintChosenAreOnTheCarInALevelAfterARestart) {
    GameRun garage = runGame(play("garage", R"js([
        {"wait_scene": "VehicleSelection", "timeout": 10},
        {"set_pref": "TotalCoins", "value": 3000, "type": "int"},
        {"tap": "/Canvas/MainButtons/Wheels"},
        {"expect_active": "/Canvas/WheelScreen", "value": true},
        {"tap": "/Canvas/WheelScreen/Design3"},
        {"expect_pref": "TotalCoins", "value": 0},
        {"expect_pref": "0Wheel3", "value": 1},
        {"expect_pref": "0SelectedWheel", "value": 3},
        {"expect_text": "/Canvas/Coins/Value", "value": "0"},
        {"expect_active": "/Canvas/NoCoins", "value": false},
        {"expect_active": "/Canvas/WheelScreen/Design3/Lock", "value": false},
        {"tap": "/Canvas/WheelScreen/Design5"},
        {"expect_active": "/Canvas/NoCoins", "value": true},
        {"expect_active": "/Canvas/WheelScreen/Play", "value": false},
        {"expect_pref": "0SelectedWheel", "value": 3},
        {"tap": "/Canvas/NoCoins/Panel/Ok"},
        {"tap": "/Canvas/MainButtons/Wheels"},
        {"expect_active": "/Canvas/WheelScreen", "value": false},
        {"tap": "/Canvas/MainButtons/Paint"},
        {"tap": "/Canvas/ColorScreen/Color4"},
        {"tap": "/Canvas/ColorScreen/Done"},
        {"expect_active": "/Canvas/MainButtons", "value": true},
        {"expect_pref": "RedColor", "value": 255},
        {"expect_pref": "GreenColor", "value": 114},
        {"expect_pref": "BlueColor", "value": 0}])js",
                                "VehicleSelection"));
    // A failure ends the test here, because the level run below depends on the wheel and paint
    // this run stored.
    ASSERT_EQ(garage.code, 0) << garage.out;

    // A new run straight into a level: the car is made with the stored design and paint.
    GameRun level = runGame(play("level", R"js([
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait": 0.2},
        {"expect_log": "vehicle 0 wears wheel design 3 (Gold Eight)"},
        {"expect_log": "stored paint (255, 114, 0) on 1 body materials"}])js",
                              "Gameplay"));
    EXPECT_EQ(level.code, 0) << level.out;
}

// The first tap on design 2 spends the 2000 coins while the wheel screen's Play stays hidden; the
// second finds the design owned and spends nothing, and Play can then be tapped. The js delimiter
// is needed: the expected log line has a closing bracket right before a quote, which would end a
// plain raw string.
TEST_F(GarageFlowTest, FromTheMainMenuAWheelBoughtInTheGarageIsOnTheCarOfTheLevelChosenNext) {
    // The whole way in one run, through the loading screen: menu, garage, level list, level.
    GameRun r = runGame(play("menu", R"js([
        {"wait_scene": "MainMenu", "timeout": 20},
        {"set_pref": "TotalCoins", "value": 2000, "type": "int"},
        {"tap": "/Canvas/Menu/Garage"},
        {"wait_scene": "VehicleSelection", "timeout": 10},
        {"wait": 0.2},
        {"expect_text": "/Canvas/Coins/Value", "value": "2000"},
        {"tap": "/Canvas/MainButtons/Wheels"},
        {"tap": "/Canvas/WheelScreen/Design2"},
        {"expect_pref": "TotalCoins", "value": 0},
        {"expect_active": "/Canvas/WheelScreen/Play", "value": false},
        {"tap": "/Canvas/WheelScreen/Design2"},
        {"expect_pref": "TotalCoins", "value": 0},
        {"tap": "/Canvas/WheelScreen/Play"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"tap": "/Canvas/Levels/Level1"},
        {"tap": "/Canvas/Next"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait": 0.2},
        {"expect_log": "vehicle 0 wears wheel design 2 (Wide Three)"}])js"));
    EXPECT_EQ(r.code, 0) << r.out;
}

// The mode is stored after the garage has opened, so Play must follow a value that changed while
// the scene was up.
TEST_F(GarageFlowTest, PlayLeadsToTheLevelListInCareerAndParkingAndStraightToDriftInDriftMode) {
    const std::pair<int, const char*> cases[] = {{0, "LevelSelection"}, {1, "Driftplay"}, {2, "LevelSelection"}};
    for (auto [mode, scene] : cases) {
        const std::string steps = "[{\"wait_scene\": \"VehicleSelection\", \"timeout\": 10},"
                                  "{\"set_pref\": \"SelectedMode\", \"value\": " + std::to_string(mode) +
                                  ", \"type\": \"int\"},"
                                  "{\"tap\": \"/Canvas/MainButtons/Play\"},"
                                  "{\"wait_scene\": \"" + std::string(scene) + "\", \"timeout\": 10}]";
        // The mode number goes into the script name, so the three runs are play0, play1 and play2.
        GameRun r = runGame(play("play" + std::to_string(mode), steps, "VehicleSelection"));
        EXPECT_EQ(r.code, 0) << "mode " << mode << "\n" << r.out;
    }
}

}  // namespace
