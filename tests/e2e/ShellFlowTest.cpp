// The game's shell from outside: from the splash through the loading screen to the main menu, the
// sound switched off with its switch, and the choice still there after a restart.
#include <gtest/gtest.h>

#include "e2e/RunGame.h"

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

class ShellFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = fs::temp_directory_path() / ("zv-shell-e2e-" + std::to_string(getpid()));
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { fs::remove_all(tmp_); }
    std::string play(const std::string& name, const std::string& steps) {
        auto p = tmp_ / (name + ".json");
        std::ofstream(p) << steps;
        return "--headless --data-dir " + (tmp_ / "data").string() + " --script " + p.string();
    }
    fs::path tmp_;
};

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
    auto at = text.find("\"adNetworkKey\": \"");
    ASSERT_NE(at, std::string::npos);
    std::string key = text.substr(at + 16, 86);
    EXPECT_EQ(first.out.find(key), std::string::npos);

    Result second = run(play("second", R"([
        {"expect_pref": "Sound", "value": 0},
        {"wait_scene": "MainMenu", "timeout": 10},
        {"wait": 0.2},
        {"expect_pref": "Sound", "value": 0}])"));
    EXPECT_EQ(second.code, 0) << second.out;
}

}  // namespace
