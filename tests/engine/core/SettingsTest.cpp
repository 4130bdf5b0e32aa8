/*
 * Exercises Settings as its callers do: JSON files and key=value flags go in, typed reads with a
 * fallback come out. Failed loads are judged by their error text, and badly typed values by the
 * fallback returned and the line left in the log. The log is shared by the whole process, so the
 * fixture clears its history before each test; the files live in a temporary folder that is
 * removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace zv {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines kept from an earlier test would upset the log::count and log::contains checks.
        log::clearHistory();
        log::setEchoToStderr(false);
        // The process id keeps test processes that run at once apart. Tests in one process reuse
        // the path, one after another.
        dir_ = std::filesystem::temp_directory_path() / ("zv-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        std::filesystem::remove_all(dir_);
    }
    // Returns the path, ready for loadFile. The temporary stream closes at the end of its
    // statement, so the text is in the file before the path is used.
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
    // A flag value needs no JSON quotes: "Night run" is kept as text, while "false" below is read
    // as a bool.
    ASSERT_TRUE(s.setFromFlag("title=Night run", error));
    ASSERT_TRUE(s.setFromFlag("vsync=false", error));
    EXPECT_EQ(s.getInt("fps"), 144);
    EXPECT_EQ(s.getString("title"), "Night run");
    EXPECT_FLOAT_EQ(s.getFloat("scale"), 1.5f);
    EXPECT_FLOAT_EQ(s.getFloat("fps"), 144.0f);  // an integer reads as a number too
    // The fallback is true, so a false can only come from the flag.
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
    // Reads the same bad setting a second time, so that the count below shows the repeat adds no
    // line.
    EXPECT_EQ(s.getInt("fps", 30), 30);
    EXPECT_EQ(log::count("setting \"fps\""), 1);  // reported once
    EXPECT_TRUE(log::contains("must be an integer, found \"fast\""));
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.loadFile(file("s.json", R"({"adNetworkKey": 12345, "secrets": ["adNetworkKey"]})"), error));
    EXPECT_EQ(s.getString("adNetworkKey", "none"), "none");  // wrong type, reported without the value
    // The failed read above is what would put the value in the log. The key counts as secret
    // because the file's own "secrets" list names it, and describe() must keep the value out as
    // well.
    for (auto& line : log::lines()) EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    for (auto& line : s.describe()) EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    EXPECT_TRUE(s.isSecret("adNetworkKey"));
}

TEST_F(SettingsTest, HostileFilesAndOutOfRangeValuesAreRefused) {
    Settings s;
    std::string error;
    // Nested half a million deep: one line, no stack overflow (nothing deep is ever built or copied).
    EXPECT_FALSE(s.loadFile(file("deep.json", std::string(500000, '[') + std::string(500000, ']')), error));
    // Eight brackets are allowed, so the ninth, at column 9, is where reading stops.
    EXPECT_NE(error.find("deep.json: nests deeper than 8 levels at line 1, column 9"), std::string::npos) << error;
    // A FIFO nobody writes to is refused at once instead of hanging the game.
    const auto fifo = dir_ / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(s.loadFile(fifo.string(), error));
    EXPECT_EQ(error, fifo.string() + ": is not a regular file (a FIFO)");
    // --set with a deep value keeps it as text.
    ASSERT_TRUE(s.setFromFlag("deep=" + std::string(100000, '['), error));
    EXPECT_EQ(s.getString("deep").size(), 100000u);

    ASSERT_TRUE(s.loadFile(file("range.json", R"({"huge": 18446744073709551615, "big": 2147483648, "low": -2147483649,
        "edge": -2147483648, "wide": 1e39, "fine": 3.4e38, "volume": -1e39})"), error));
    // 7 is the fallback in both reads, so a 7 marks a refused value. For example 2147483648 is one
    // above INT_MAX: refused as an int, fine as a float. 1e39 is above the float maximum of about
    // 3.4e38 and is refused as both. The lowest int is written as -2147483647 - 1 because
    // 2147483648 on its own does not fit an int.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"huge", 7, 1.8446744e19f},  // not -1: the unsigned number is out of the int range
        {"big", 7, 2147483648.0f},
        {"low", 7, -2147483649.0f},
        {"edge", -2147483647 - 1, -2147483648.0f},
        {"wide", 7, 7.0f},  // would be inf as a float
        {"fine", 7, 3.4e38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getInt(c.key, 7), c.asInt);
        EXPECT_FLOAT_EQ(s.getFloat(c.key, 7.0f), c.asFloat);
    }
    EXPECT_TRUE(log::contains("setting \"huge\" from " + (dir_ / "range.json").string() + " must be an integer"));
    // The float limit holds on the negative side too; -1e39 must not become minus infinity.
    EXPECT_FLOAT_EQ(s.getFloat("volume", 0.5f), 0.5f);
    EXPECT_TRUE(log::contains("setting \"volume\" from " + (dir_ / "range.json").string() +
                              " must be a number within the float range, found -1e+39"));
}

}  // namespace
}  // namespace zv
