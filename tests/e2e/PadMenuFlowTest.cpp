// The menus played with a gamepad alone, as a player on a sofa does: the d-pad and the left stick
// move the selection, A chooses, B goes back, from the main menu through the level list into the
// chosen career level.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunGame.h"

namespace {

using zv::test::GameRun;
using zv::test::runGame;

class PadMenuFlowTest : public zv::test::GameScriptTest {};

TEST_F(PadMenuFlowTest, ThePadAloneLeavesTheLevelListWithBAndStartsTheThirdLevelWithA) {
    GameRun r = runGame(play("pad", R"js([
        {"set_pref": "UnlockedLevels", "value": 3, "type": "int"},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"pad": "dpdown", "action": "press"}, {"wait": 0.05},
        {"expect_active": "/Canvas/SelectionFrame", "value": true},
        {"pad": "a", "action": "press"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"pad": "b", "action": "press"},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"pad": "dpdown", "action": "press"}, {"wait": 0.05},
        {"pad": "a", "action": "press"},
        {"wait_scene": "LevelSelection", "timeout": 10},
        {"wait": 0.2},
        {"expect_active": "/Canvas/Levels/Level3/Lock", "value": false},
        {"pad": "leftx", "value": 1, "seconds": 0.1}, {"wait": 0.05},
        {"pad": "dpright", "action": "press"}, {"wait": 0.05},
        {"pad": "dpright", "action": "press"}, {"wait": 0.05},
        {"pad": "dpright", "action": "press"}, {"wait": 0.05},
        {"pad": "a", "action": "press"}, {"wait": 0.05},
        {"expect_pref": "SelectedLevelCareeMode", "value": 2},
        {"expect_text": "/Canvas/PickedLevel/Text", "value": "LEVEL 3"},
        {"pad": "dpdown", "action": "press"}, {"wait": 0.05},
        {"pad": "a", "action": "press"},
        {"wait_scene": "Gameplay", "timeout": 10},
        {"wait": 0.3},
        {"expect_active": "/CareerMode/Levels/Level3", "value": true}])js"));
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
