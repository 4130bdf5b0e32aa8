// The game binary from outside: the command line, the content check, the preferences listing, a
// headless run and the script runner, each run as a child process in temporary folders.
#include <gtest/gtest.h>

#include "e2e/RunGame.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Result = zv::test::GameRun;
Result run(const std::string& args) { return zv::test::runGame(args); }

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        tmp_ = fs::temp_directory_path() / ("zv-cli-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { fs::remove_all(tmp_); }
    std::string data() const { return "--data-dir " + (tmp_ / "data").string(); }
    std::string script(const std::string& text) {
        auto p = tmp_ / ("script" + std::to_string(++scripts_) + ".json");
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path tmp_;
    int scripts_ = 0;
};

TEST_F(CliTest, ContentCheckIsCleanAndNamesATruncatedFile) {
    Result clean = run("--check");
    EXPECT_EQ(clean.code, 0) << clean.out;
    fs::path copy = tmp_ / "content";
    fs::copy(fs::path(ZV_TEST_BINARY_DIR) / "content", copy, fs::copy_options::recursive);
    fs::path victim = copy / "scenes" / "Splash.json";
    auto size = fs::file_size(victim);
    fs::resize_file(victim, size / 2);
    Result bad = run("--check --content " + copy.string());
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.out.find("scenes/Splash.json"), std::string::npos) << bad.out;
}

TEST_F(CliTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
    Result r = run("--headless --frames 600 " + data());
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(CliTest, GarbagePreferencesAreSetAsideAndListNothing) {
    fs::create_directories(tmp_ / "data");
    std::ofstream(tmp_ / "data" / "prefs.bin") << "this is not a preferences file at all";
    Result r = run("--prefs " + data());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("corrupt"), std::string::npos) << r.out;  // the one log line on stderr
    bool aside = false;
    for (auto& e : fs::directory_iterator(tmp_ / "data")) aside = aside || e.path().filename().string().find("corrupt") != std::string::npos;
    EXPECT_TRUE(aside);
    Result again = run("--prefs " + data());
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out, "");
}

TEST_F(CliTest, BadArgumentsExitWithTwo) {
    const char* cases[] = {"--frobnicate", "--frames ten", "--frames 5 --seconds 2", "--size 12x", "--seed -x",
                           "--scene", "--scene NoSuchScene --headless --frames 1 --data-dir /tmp/zv-cli-none"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        Result r = run(c);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_FALSE(r.out.empty());
    }
    EXPECT_EQ(run("--help").code, 0);
    EXPECT_NE(run("--version").out.find("zelvora "), std::string::npos);
}

TEST_F(CliTest, ScriptPassesFailsAndPrefsSurviveARestart) {
    std::string ok = script(R"([{"wait_scene": "Splash", "timeout": 5}, {"wait": 0.5},
        {"set_pref": "Sound", "value": 0, "type": "int"}, {"set_pref": "RedColor", "value": 114.5, "type": "float"},
        {"expect_pref": "Sound", "value": 0}, {"expect_active": "/SplashRoot/Title", "value": true}])");
    Result r = run("--headless " + data() + " --script " + ok);
    EXPECT_EQ(r.code, 0) << r.out;
    // A second run sees what the first one stored.
    std::string check = script(R"([{"expect_pref": "Sound", "value": 0}, {"expect_pref": "RedColor", "value": 114.5}])");
    Result again = run("--headless " + data() + " --script " + check);
    EXPECT_EQ(again.code, 0) << again.out;
    Result listing = run("--prefs " + data());
    EXPECT_NE(listing.out.find("Sound\tint\t0\n"), std::string::npos) << listing.out;
    EXPECT_NE(listing.out.find("RedColor\tfloat\t114.5\n"), std::string::npos) << listing.out;

    struct Case {
        const char* steps;
        const char* says;
    };
    const Case failing[] = {
        {R"([{"wait": 0.1}, {"expect_pref": "TotalCoins", "value": 5}])", "step 2 (expect_pref TotalCoins): the key was never written"},
        {R"([{"tap": "/SplashRoot/Nothing"}])", "step 1 (tap /SplashRoot/Nothing): no object at that path"},
        {R"([{"wait_scene": "MainMenu", "timeout": 0.5}])", "the scene is still \"Splash\""},
        {R"([{"expect_log": "a line nobody wrote"}])", "the log has no such line"},
        {R"([{"screenshot": "x.png"}])", "headless"},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.steps);
        Result f = run("--headless " + data() + " --script " + script(c.steps));
        EXPECT_EQ(f.code, 3) << f.out;
        EXPECT_NE(f.out.find(c.says), std::string::npos) << f.out;
    }
    Result malformed = run("--headless " + data() + " --script " + script(R"([{"wiat": 1}])"));
    EXPECT_EQ(malformed.code, 2) << malformed.out;
    EXPECT_NE(malformed.out.find("step 1: unknown step"), std::string::npos) << malformed.out;
    Result cut = run("--headless --frames 10 " + data() + " --script " + script(R"([{"wait": 100}])"));
    EXPECT_EQ(cut.code, 3) << cut.out;
}

}  // namespace
