#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace zv {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::clearHistory();
        log::setEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("zv-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        std::filesystem::remove_all(dir_);
    }
    std::string file(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    std::filesystem::path dir_;
};

TEST_F(SettingsTest, LaterSourcesWinAndValuesAreTyped) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.loadFile(file("a.json", R"({"fps": 60, "title": "Zelvora", "scale": 1.5, "vsync": true})"), error));
    ASSERT_TRUE(s.loadFile(file("b.json", R"({"fps": 144})"), error));
    ASSERT_TRUE(s.setFromFlag("title=Night run", error));
    ASSERT_TRUE(s.setFromFlag("vsync=false", error));
    EXPECT_EQ(s.getInt("fps"), 144);
    EXPECT_EQ(s.getString("title"), "Night run");
    EXPECT_FLOAT_EQ(s.getFloat("scale"), 1.5f);
    EXPECT_FLOAT_EQ(s.getFloat("fps"), 144.0f);  // an integer reads as a number too
    EXPECT_FALSE(s.getBool("vsync", true));
    EXPECT_EQ(s.getInt("missing", 7), 7);
}

TEST_F(SettingsTest, MalformedValuesAndFilesAreReported) {
    Settings s;
    std::string error;
    EXPECT_FALSE(s.loadFile(file("bad.json", R"({"fps": )"), error));
    EXPECT_NE(error.find("bad.json: is not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(s.loadFile(file("list.json", "[1, 2]"), error));
    EXPECT_NE(error.find("expected an object"), std::string::npos);
    EXPECT_FALSE(s.loadFile((dir_ / "absent.json").string(), error));
    EXPECT_FALSE(s.setFromFlag("novalue", error));
    ASSERT_TRUE(s.loadFile(file("types.json", R"({"fps": "fast", "ratio": 1.5})"), error));
    EXPECT_EQ(s.getInt("fps", 30), 30);
    EXPECT_EQ(s.getInt("ratio", 2), 2);  // 1.5 is not an integer: no silent truncation
    EXPECT_EQ(s.getInt("fps", 30), 30);
    EXPECT_EQ(log::count("setting \"fps\""), 1);  // reported once
    EXPECT_TRUE(log::contains("must be an integer, found \"fast\""));
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.loadFile(file("s.json", R"({"adNetworkKey": 12345, "secrets": ["adNetworkKey"]})"), error));
    EXPECT_EQ(s.getString("adNetworkKey", "none"), "none");  // wrong type, reported without the value
    for (auto& line : log::lines()) EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    for (auto& line : s.describe()) EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    EXPECT_TRUE(s.isSecret("adNetworkKey"));
}

}  // namespace
}  // namespace zv
