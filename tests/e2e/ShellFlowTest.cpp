// The game's shell from outside: from the splash through the loading screen to the main menu, the
// sound switched off with its switch, and the choice still there after a restart.
#include <gtest/gtest.h>

#include "tests/e2e/RunGame.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Result = zv::test::GameRun;
Result run(const std::string& args) { return zv::test::runGame(args); }

using ShellFlowTest = zv::test::GameScriptTest;

TEST_F(ShellFlowTest, SplashLoadsTheMenuAndTheSoundSwitchIsRemembered) {
    Result first = run(play("first", R"([
        {"expect_active": "/SplashRoot/Title", "value": true},
        {"expect_active": "/LoadingManager/LoadingScreen", "value": false},
        {"wait_until_active": "/LoadingManager/LoadingScreen", "timeout": 10},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"expect_active": "/LoadingManager/LoadingScreen", "value": false},
        {"expect_log": "Showing banner ad"},
        {"tap": "/Canvas/Audio/SoundSwitch/Track"},
        {"wait": 0.6},
        {"expect_pref": "Sound", "value": 0},
        {"expect_log": "false"},
        {"key": "Escape", "action": "press"},
        {"wait": 0.2},
        {"expect_active": "/Canvas/ExitDialogue", "value": true},
        {"tap": "/Canvas/ExitDialogue/Panel/Yes"}])"));
    EXPECT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("Quting Application"), std::string::npos) << first.out;
    // The ad key is a setting and never reaches the log.
    std::ifstream settings(fs::path(ZV_TEST_BINARY_DIR) / "content" / "settings.json");
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    const std::string marker = "\"adNetworkKey\": \"";
    auto at = text.find(marker);
    ASSERT_NE(at, std::string::npos);
    const auto start = at + marker.size(), end = text.find('"', start);  // the value, without its quotes
    ASSERT_NE(end, std::string::npos);
    std::string key = text.substr(start, end - start);
    ASSERT_GE(key.size(), 16u);
    EXPECT_EQ(first.out.find(key), std::string::npos);

    Result second = run(play("second", R"([
        {"expect_pref": "Sound", "value": 0},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"expect_pref": "Sound", "value": 0}])"));
    EXPECT_EQ(second.code, 0) << second.out;
}

}  // namespace
