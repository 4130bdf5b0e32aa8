// The showroom from outside: stepping round the row, a purchase refused and one made with the
// showroom's own coins, the camera dragged, sharing, Back to the main menu, and after a restart
// the bought car still open and Play on to the level list behind the loading panel.
#include <gtest/gtest.h>

#include "tests/e2e/RunGame.h"

namespace {

using ShowroomFlowTest = zv::test::GameScriptTest;

TEST_F(ShowroomFlowTest, BuyACarTurnTheCameraShareAndFindTheCarStillBoughtNextTime) {
    auto first = zv::test::runGame(play("first", R"([
        {"set_pref": "coins", "value": 2000, "type": "int"},
        {"wait_scene": "Showroom", "timeout": 10},
        {"wait": 0.1},
        {"expect_text": "/Canvas/Coins/Value", "value": "2000"},
        {"expect_text": "/Canvas/CarName", "value": "Sedan"},
        {"expect_active": "/Canvas/Play", "value": true},
        {"expect_active": "/Canvas/Unlock", "value": false},
        {"tap": "/Canvas/Previous"},
        {"wait": 0.05},
        {"expect_text": "/Canvas/CarName", "value": "Muscle Car"},
        {"expect_text": "/Canvas/PriceBadge/Value", "value": "6400"},
        {"expect_active": "/Canvas/Play", "value": false},
        {"tap": "/Canvas/Unlock"},
        {"expect_active": "/Canvas/InsufficientCoin", "value": true},
        {"expect_pref": "coins", "value": 2000},
        {"key": "Escape", "action": "press"},
        {"wait": 0.05},
        {"expect_active": "/Canvas/InsufficientCoin", "value": false},
        {"tap": "/Canvas/Next"},
        {"tap": "/Canvas/Next"},
        {"wait": 0.05},
        {"expect_text": "/Canvas/PriceBadge/Value", "value": "800"},
        {"tap": "/Canvas/Unlock"},
        {"wait": 0.05},
        {"expect_pref": "coins", "value": 1200},
        {"expect_pref": "gadi1", "value": 2},
        {"expect_text": "/Canvas/Coins/Value", "value": "1200"},
        {"expect_active": "/Canvas/Play", "value": true},
        {"drag": [500, 600, 1100, 650], "seconds": 0.4},
        {"axis": "Mouse ScrollWheel", "value": 0.2, "seconds": 0.2},
        {"tap": "/Canvas/Share"},
        {"expect_log": "Copied to the clipboard"},
        {"expect_active": "/Canvas/ShareNotice", "value": true},
        {"tap": "/Canvas/Back"},
        {"wait_scene": "MainMenu", "timeout": 10}])", "Showroom"));
    EXPECT_EQ(first.code, 0) << first.out;

    // The purchase outlives the run: car 1 is open again without paying, car 2 is still for sale.
    auto second = zv::test::runGame(play("second", R"([
        {"wait_scene": "Showroom", "timeout": 10},
        {"wait": 0.1},
        {"tap": "/Canvas/Next"},
        {"wait": 0.05},
        {"expect_text": "/Canvas/CarName", "value": "Hatchback"},
        {"expect_active": "/Canvas/Play", "value": true},
        {"expect_active": "/Canvas/PriceBadge", "value": false},
        {"tap": "/Canvas/Next"},
        {"wait": 0.05},
        {"expect_active": "/Canvas/Unlock", "value": true},
        {"expect_text": "/Canvas/PriceBadge/Value", "value": "1600"},
        {"tap": "/Canvas/Previous"},
        {"wait": 0.05},
        {"tap": "/Canvas/Play"},
        {"expect_pref": "car", "value": 1},
        {"expect_active": "/Canvas/LoadingPanel", "value": true},
        {"wait_scene": "LevelSelect", "timeout": 10},
        {"expect_pref": "coins", "value": 1200}])", "Showroom"));
    EXPECT_EQ(second.code, 0) << second.out;
}

}  // namespace
