// The player's settings file and the settings panel from outside: the file in the config folder (or
// inside a chosen data folder), a damaged one set aside with the game playing on its defaults, the
// log in the state folder, a --set that holds for its run without touching the stored choice, and
// the panel's choices kept for the next run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/RunGame.h"

namespace {

namespace fs = std::filesystem;
using Result = zv::test::GameRun;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        tmp_ = fs::temp_directory_path() / ("zv-settingsfile-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // A home of its own: the XDG folders, and SDL's data folder under the data one.
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("XDG_CONFIG_HOME", (tmp_ / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (tmp_ / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (tmp_ / "share").c_str(), 1);
        for (const char* v : {"ZELVORA_DATA_DIR", "ZELVORA_STATE_DIR", "ZELVORA_CONFIG_DIR"}) unsetenv(v);
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    std::string script(const std::string& text) {
        auto p = tmp_ / ("script" + std::to_string(++scripts_) + ".json");
        std::ofstream(p) << text;
        return " --script " + p.string();
    }
    /// A script that opens the main menu's settings screen, then runs `steps` (the rest of the
    /// list, its closing bracket included).
    std::string inSettings(const std::string& steps) {
        return script(R"([{"wait_scene": "MainMenu", "timeout": 15}, {"wait": 0.3}, {"tap": "/Canvas/Menu/Settings"},
                           {"wait": 0.5},)" + steps);
    }
    fs::path configFile() const { return tmp_ / "config" / "zelvora" / "settings.json"; }
    fs::path tmp_;
    int scripts_ = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsFileTest, ADamagedFileInTheConfigFolderIsSetAsideAndTheLogGoesToTheStateFolder) {
    fs::create_directories(configFile().parent_path());
    std::ofstream(configFile()) << "{\"musicVolume\": 40,";
    Result r = zv::test::runGame("--headless --frames 3");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("settings file " + configFile().string() + " is not valid JSON"), std::string::npos) << r.out;
    int aside = 0;
    for (const auto& e : fs::directory_iterator(configFile().parent_path()))
        if (e.path().filename().string().starts_with("settings.json.corrupt-")) {
            ++aside;
            EXPECT_EQ(readAll(e.path()), "{\"musicVolume\": 40,") << "kept as the player left it";
        }
    EXPECT_EQ(aside, 1);
    const fs::path log = tmp_ / "state" / "zelvora" / "zelvora.log";
    ASSERT_TRUE(fs::exists(log)) << r.out;
    EXPECT_NE(readAll(log).find("set aside as"), std::string::npos);

    // --log still names the log; a chosen data folder keeps the settings file and the log inside it.
    const fs::path data = tmp_ / "portable";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"musicVolume": 40})";
    Result portable = zv::test::runGame("--headless --frames 3 --data-dir " + data.string() + " --log " +
                                        (tmp_ / "run.log").string());
    EXPECT_EQ(portable.code, 0) << portable.out;
    EXPECT_TRUE(fs::exists(tmp_ / "run.log"));
    EXPECT_FALSE(fs::exists(data / "zelvora.log")) << "--log names the log";
    EXPECT_EQ(readAll(data / "settings.json"), R"({"musicVolume": 40})") << "read, not rewritten";
}

TEST_F(SettingsFileTest, ASetFlagHoldsForItsRunAndLeavesTheStoredChoice) {
    const std::string data = " --data-dir " + (tmp_ / "data").string();
    // The player chose Medium (2) in an earlier run.
    Result first = zv::test::runGame("--headless" + data + script(R"([{"set_pref": "QualityLevel", "value": 2, "type": "int"}])"));
    ASSERT_EQ(first.code, 0) << first.out;
    // A run with --set quality=4 plays at 4 into the menu (whose settings controller applies the
    // rule again), and the stored choice stays Medium.
    Result flagged = zv::test::runGame("--headless --set quality=4" + data + inSettings(R"(
        {"expect_log": "graphics quality 4 (Very High), from --set for this run only"},
        {"expect_pref": "QualityLevel", "value": 2}])"));
    EXPECT_EQ(flagged.code, 0) << flagged.out;
    // Without the flag the stored choice is back.
    Result plain = zv::test::runGame("--headless" + data + script(R"J([
        {"wait_scene": "MainMenu", "timeout": 15},
        {"expect_log": "graphics quality 2 (Medium)"}])J"));
    EXPECT_EQ(plain.code, 0) << plain.out;
    EXPECT_EQ(plain.out.find("from --set"), std::string::npos) << plain.out;
}

TEST_F(SettingsFileTest, ThePanelsChoicesAreShownAppliedAndKeptForTheNextRun) {
    const std::string data = " --data-dir " + (tmp_ / "data").string();
    Result first = zv::test::runGame("--headless" + data + inSettings(R"(
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "100 %"},
        {"tap": "/Canvas/SettingsPanel/Panel/MusicVolume/Less"},
        {"tap": "/Canvas/SettingsPanel/Panel/MusicVolume/Less"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "80 %"},
        {"tap": "/Canvas/SettingsPanel/Panel/FieldOfView/More"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/FieldOfView/Value/Text", "value": "65\u00b0"},
        {"tap": "/Canvas/SettingsPanel/Panel/UiScale/More"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/UiScale/Value/Text", "value": "125 %"}])"));
    ASSERT_EQ(first.code, 0) << first.out;
    const std::string saved = readAll(tmp_ / "data" / "settings.json");
    EXPECT_NE(saved.find("\"musicVolume\": 80"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"fieldOfView\": 65"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"uiScale\": 125"), std::string::npos) << saved;

    Result second = zv::test::runGame("--headless" + data + inSettings(R"(
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "80 %"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/UiScale/Value/Text", "value": "125 %"}])"));
    EXPECT_EQ(second.code, 0) << second.out;
    // --set beats the file for its run.
    Result flagged = zv::test::runGame("--headless --set musicVolume=30" + data + inSettings(R"(
        {"expect_text": "/Canvas/SettingsPanel/Panel/MusicVolume/Value/Text", "value": "30 %"}])"));
    EXPECT_EQ(flagged.code, 0) << flagged.out;
    EXPECT_NE(readAll(tmp_ / "data" / "settings.json").find("\"musicVolume\": 80"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SettingsFileTest, TheWindowModeAndSizeFromThePanelReachTheRealWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command runs one)";
    const std::string data = " --data-dir " + (tmp_ / "data").string();
    zv::test::WindowedRunLeakCheckOff windowed;
    Result r = zv::test::runGame("--windowed --size 800x600" + data + script(R"([
        {"wait_scene": "MainMenu", "timeout": 30},
        {"wait": 0.3},
        {"tap": "/Canvas/Menu/Settings"},
        {"wait": 0.8},
        {"expect_text": "/Canvas/SettingsPanel/Panel/WindowMode/Value/Text", "value": "WINDOWED"},
        {"tap": "/Canvas/SettingsPanel/Panel/Resolution/More"},
        {"expect_text": "/Canvas/SettingsPanel/Panel/Resolution/Value/Text", "value": "1280 x 720"},
        {"tap": "/Canvas/SettingsPanel/Panel/WindowMode/More"},
        {"expect_log": "window: fullscreen (borderless"},
        {"tap": "/Canvas/SettingsPanel/Panel/WindowMode/Less"},
        {"expect_log": "window: windowed"}])"));
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string saved = readAll(tmp_ / "data" / "settings.json");
    EXPECT_NE(saved.find("\"windowMode\": \"windowed\""), std::string::npos) << saved;
    // The next size up that the 1280x720 virtual display can show (1024x768 is too tall for it).
    EXPECT_NE(saved.find("\"size\": \"1280x720\""), std::string::npos) << saved;
}

}  // namespace
