// A career level from outside: "Gameplay" level 0 from a fresh store, the objective closed, the
// autopilot driving the player's car through the level's finish, the completed screen with its
// reward and the next level opened; the objective panel closed from the keyboard; the same level's
// pick-and-drop job with its two cut-scenes and its hint; and a stored level past the table, which
// opens the level list.
#include <gtest/gtest.h>

#include "tests/e2e/RunGame.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Result = zv::test::GameRun;
Result run(const std::string& args) { return zv::test::runGame(args); }

class GameplayFlowTest : public zv::test::GameScriptTest {
protected:
    std::string play(const std::string& name, const std::string& steps) {
        return GameScriptTest::play(name, steps, "Gameplay");
    }
};

TEST_F(GameplayFlowTest, TheFirstLevelIsDrivenThroughItsFinishAndPaysAndOpensTheNext) {
    // A fresh store, as the level list leaves it on its first visit: one level open, level 0 chosen.
    Result r = run(play("level0", R"([
        {"set_pref": "UnlockedLevels", "value": 1, "type": "int"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait_until_active": "/Overlays/Objective", "timeout": 5},
        {"expect_text": "/Canvas/Hud/Coins/Value", "value": "0"},
        {"expect_active": "/Canvas/Hud/TimeSlot", "value": false},
        {"expect_active": "/Canvas/Hud/Checkpoints", "value": false},
        {"expect_pref": "RateUsCount", "value": 1},
        {"tap": "/Overlays/Objective/Panel/Ok"},
        {"wait": 0.2},
        {"expect_active": "/Overlays/Objective", "value": false},
        {"drive_to": "/CareerMode/Levels/Level1/Finish", "timeout": 60},
        {"wait_until_active": "/Overlays/Complete", "timeout": 5},
        {"expect_active": "/Overlays/TimeUp", "value": false},
        {"expect_active": "/Overlays/Complete/Panel/Next", "value": true},
        {"expect_active": "/Overlays/Complete/Panel/Levels", "value": false},
        {"expect_pref": "UnlockedLevels", "value": 2},
        {"expect_pref": "TotalCoins", "value": 508},
        {"expect_text": "/Canvas/Hud/Coins/Value", "value": "8"}])"));
    // 500 for the level and 2 for each of the four coins on the way; the HUD shows only what the
    // coins paid, as the level's reward is not a readout refresh.
    EXPECT_EQ(r.code, 0) << r.out;
}

// The first level's pick-and-drop job in the shipped scene, timed from the frame each hold fills
// (the black overlay comes on): each cut-scene plays on its own rig with the gameplay camera, HUD and
// job hint off, the pick-up then shows the drop-off bay and its hint, and the drop-off pays 30,000 behind
// black and shows it on the readout with the reward panel, the job's hint gone.
TEST_F(GameplayFlowTest, ThePickUpAndDropOffCutscenesOfTheFirstLevelFollowTheirTimelines) {
    Result r = run(play("job", R"([
        {"set_pref": "UnlockedLevels", "value": 1, "type": "int"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait_until_active": "/Overlays/Objective", "timeout": 5},
        {"tap": "/Overlays/Objective/Panel/Ok"},
        {"drive_to": "/CareerMode/Levels/Level1/Offer", "timeout": 60},
        {"wait_until_active": "/Canvas/Missions/Offer", "timeout": 2},
        {"tap": "/Canvas/Missions/Offer/Accept"},
        {"wait": 1.1},
        {"expect_text": "/Canvas/Missions/Hint/Label", "value": "Go to The Pickup Point Shown in the Map"},
        {"drive_to": "/CareerMode/Levels/Level1/Job/PickupBay", "timeout": 60},
        {"wait_until_active": "/Overlays/Blackout", "timeout": 8},
        {"expect_active": "/CareerMode/Levels/Level1/PickScene", "value": false},
        {"wait": 0.4},
        {"expect_active": "/Overlays/Blackout", "value": false},
        {"expect_active": "/CareerMode/Levels/Level1/PickScene", "value": true},
        {"expect_active": "/MainCamera", "value": false},
        {"expect_active": "/Canvas/Hud", "value": false},
        {"expect_active": "/CareerMode/Levels/Level1/Job/PickupBay/Waiting", "value": false},
        {"expect_active": "/Canvas/Missions/Hint", "value": false},
        {"wait": 5.8},
        {"expect_active": "/CareerMode/Levels/Level1/PickScene", "value": true},
        {"expect_active": "/CareerMode/Levels/Level1/Job/DropoffBay", "value": false},
        {"wait": 0.2},
        {"expect_active": "/Overlays/Blackout", "value": true},
        {"expect_active": "/CareerMode/Levels/Level1/PickScene", "value": false},
        {"expect_active": "/CareerMode/Levels/Level1/Job/DropoffBay", "value": true},
        {"expect_active": "/MainCamera", "value": true},
        {"expect_active": "/Canvas/Hud", "value": true},
        {"wait": 1.5},
        {"expect_active": "/Overlays/Blackout", "value": false},
        {"expect_text": "/Canvas/Missions/Hint/Label", "value": "Now Go to the destination position shown in the map."},
        {"drive_to": "/CareerMode/Levels/Level1/Job/DropoffBay", "timeout": 60},
        {"wait_until_active": "/Overlays/Blackout", "timeout": 8},
        {"wait": 0.4},
        {"expect_active": "/Overlays/Blackout", "value": false},
        {"expect_active": "/CareerMode/Levels/Level1/DropScene", "value": true},
        {"expect_active": "/CareerMode/Levels/Level1/Job/DropoffBay", "value": false},
        {"expect_active": "/MainCamera", "value": false},
        {"expect_active": "/Canvas/Hud", "value": false},
        {"expect_active": "/Canvas/Missions/Hint", "value": false},
        {"expect_pref": "TotalCoins", "value": 6},
        {"wait": 6.8},
        {"expect_active": "/CareerMode/Levels/Level1/DropScene", "value": true},
        {"expect_pref": "TotalCoins", "value": 6},
        {"wait": 0.2},
        {"expect_active": "/Overlays/Blackout", "value": true},
        {"expect_active": "/CareerMode/Levels/Level1/DropScene", "value": false},
        {"expect_active": "/MainCamera", "value": true},
        {"expect_pref": "TotalCoins", "value": 30006},
        {"expect_text": "/Canvas/Hud/Coins/Value", "value": "6"},
        {"wait": 1.0},
        {"expect_active": "/Overlays/Blackout", "value": false},
        {"expect_active": "/Canvas/Missions/JobReward", "value": true},
        {"expect_text": "/Canvas/Hud/Coins/Value", "value": "30006"},
        {"wait": 2.5},
        {"expect_active": "/Canvas/Missions/JobReward", "value": false},
        {"expect_active": "/Canvas/Missions/Hint", "value": false},
        {"expect_text": "/Canvas/Missions/Hint/Label", "value": ""},
        {"expect_active": "/Overlays/Complete", "value": false}])"));
    EXPECT_EQ(r.code, 0) << r.out;
}

// A player at the keyboard: the objective panel opens with LET'S GO framed, and Return (or keypad
// Enter) presses it.
TEST_F(GameplayFlowTest, TheObjectivePanelOpensWithItsButtonSelectedAndEnterPressesIt) {
    for (const char* key : {"Return", "Keypad Enter"}) {
        SCOPED_TRACE(key);
        Result r = run(play("objective-keys", std::string(R"([
            {"set_pref": "UnlockedLevels", "value": 1, "type": "int"},
            {"wait_scene": "Gameplay", "timeout": 10},
            {"wait_until_active": "/Overlays/Objective", "timeout": 5},
            {"wait_until_active": "/Overlays/SelectionFrame", "timeout": 2},
            {"key": ")") + key + R"(", "action": "press"},
            {"wait": 0.2},
            {"expect_active": "/Overlays/Objective", "value": false},
            {"expect_active": "/Overlays/SelectionFrame", "value": false}])"));
        EXPECT_EQ(r.code, 0) << r.out;
    }
}

TEST_F(GameplayFlowTest, ALevelNumberPastTheTableOpensTheLevelListInsteadOfCrashing) {
    Result r = run(play("past", R"([
        {"set_pref": "SelectedLevelCareeMode", "value": 10, "type": "int"},
        {"wait": 0.5},
        {"expect_log": "level 10 is not in this scene's table of 10 levels"}])"));
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
