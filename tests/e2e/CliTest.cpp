// The game binary from outside: the command line, the content check, the preferences listing, a
// headless run and the script runner, each run as a child process in temporary folders.
#include <gtest/gtest.h>

#include "tests/e2e/RunGame.h"
#include "engine/core/DataDirLock.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Result = zv::test::GameRun;
Result run(const std::string& args) { return zv::test::runGame(args); }

// Each test works in its own temporary folder. data() and script() build command-line arguments
// that point into it, so that runs in one test share saves while tests never do. SetUp does not
// make the "data" folder: a test that needs it beforehand creates it itself.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process.
        tmp_ = fs::temp_directory_path() / ("zv-cli-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        fs::create_directories(tmp_);
        // The last argument 0 leaves a driver already set in the environment alone; otherwise
        // OpenAL Soft's null output is used, so no sound device is needed.
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { fs::remove_all(tmp_); }
    std::string data() const { return "--data-dir " + (tmp_ / "data").string(); }
    // Each call takes the next number (script1.json, script2.json), so one test can hold several
    // scripts at once. The temporary stream closes at the end of its statement, so the file is
    // complete before its path is handed out.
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
    // The damage is done to a copy, because the other tests run on the built content.
    fs::copy(fs::path(ZV_TEST_BINARY_DIR) / "content", copy, fs::copy_options::recursive);
    fs::path victim = copy / "scenes" / "Splash.json";
    auto size = fs::file_size(victim);
    // Halving the length drops the end of the JSON document, while the file stays present and
    // readable.
    fs::resize_file(victim, size / 2);
    Result bad = run("--check --content " + copy.string());
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.out.find("scenes/Splash.json"), std::string::npos) << bad.out;
}

// The frame limit is what ends this run, as there is neither a script nor a window to close.
TEST_F(CliTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
    Result r = run("--headless --frames 600 " + data());
    EXPECT_EQ(r.code, 0) << r.out;
}

// Takes one folder through three states in order: absent, holding a damaged file, and after the
// game has dealt with that file. Each step relies on what the one before left on disk.
TEST_F(CliTest, PrefsListsWithoutChangingAnythingAndTheGameSetsGarbageAside) {
    // An inspection never makes the folder.
    Result none = run("--prefs " + data());
    // No folder means no preferences, which is an empty listing and a success, unlike the damaged
    // file below.
    EXPECT_EQ(none.code, 0) << none.out;
    EXPECT_EQ(none.out, "");
    EXPECT_FALSE(fs::exists(tmp_ / "data"));

    fs::create_directories(tmp_ / "data");
    std::ofstream(tmp_ / "data" / "prefs.bin") << "this is not a preferences file at all";
    // Reads the folder afresh at each call. The names are sorted because a directory iterator
    // gives them in no particular order.
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(tmp_ / "data")) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    Result listed = run("--prefs " + data());
    EXPECT_EQ(listed.code, 1) << "the listing cannot be given: " << listed.out;
    EXPECT_NE(listed.out.find("is damaged"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("left as it is"), std::string::npos) << listed.out;
    // Comparing the whole list catches a renamed file as well as a newly made one.
    EXPECT_EQ(names(), std::vector<std::string>{"prefs.bin"}) << "nothing moved, nothing made";

    // The game itself keeps the damaged file aside and starts afresh.
    Result game = run("--headless --frames 2 " + data());
    EXPECT_EQ(game.code, 0) << game.out;
    EXPECT_NE(game.out.find("moved it aside"), std::string::npos) << game.out;
    bool aside = false;
    // More text follows this prefix in the name, so only the start is compared; find() returning 0
    // means the name begins with it.
    for (auto& n : names()) aside = aside || n.find("prefs.bin.corrupt-") == 0;
    EXPECT_TRUE(aside);
    // With the damaged file out of the way, the same listing that gave 1 above now gives 0.
    Result again = run("--prefs " + data());
    EXPECT_EQ(again.code, 0) << again.out;
}

TEST_F(CliTest, UnusableDataFolderAndLostSavesExitNonZero) {
    std::ofstream(tmp_ / "plain-file") << "x";
    Result file = run("--headless --frames 2 --data-dir " + (tmp_ / "plain-file").string());
    EXPECT_EQ(file.code, 1) << file.out;
    EXPECT_NE(file.out.find("is not usable: it is not a folder"), std::string::npos) << file.out;

    // A folder in the place of the preferences file: nothing can be saved there, and the exit says so.
    fs::create_directories(tmp_ / "data" / "prefs.bin");
    // The script's one step only changes a value and checks nothing, so the exit code 1 stands for
    // the lost save; a failed script step would give 3.
    Result lost = run("--headless " + data() + " --script " +
                      script(R"([{"set_pref": "TotalCoins", "value": 5, "type": "int"}])"));
    EXPECT_EQ(lost.code, 1) << lost.out;
    EXPECT_NE(lost.out.find("saved changes were lost"), std::string::npos) << lost.out;
}

// The saved value is followed through: 700 is stored, a second game changes it to 1 for itself
// only, and the listing must still give 700.
TEST_F(CliTest, ASecondGameOnTheSameFolderRunsWithoutSaving) {
    fs::create_directories(tmp_ / "data");
    std::string seed = script(R"([{"set_pref": "TotalCoins", "value": 700, "type": "int"}])");
    // Without the stored 700 the checks below would prove nothing, so the test stops here if this
    // run fails.
    ASSERT_EQ(run("--headless " + data() + " " + "--script " + seed).code, 0);
    {
        // This test process holds the folder as a running game would.
        zv::DataDirLock first((tmp_ / "data").string());
        // The second run only meets a folder in use if this process really got the lock. The
        // enclosing block ends the lock object's life before the listing runs.
        ASSERT_EQ(first.state(), zv::DataDirLock::State::Held);
        // The second game still reads the saved 700, and sees its own change to 1 while it runs.
        Result second = run("--headless " + data() + " --script " +
                            script(R"([{"expect_pref": "TotalCoins", "value": 700},
                                       {"set_pref": "TotalCoins", "value": 1, "type": "int"},
                                       {"expect_pref": "TotalCoins", "value": 1}])"));
        EXPECT_EQ(second.code, 0) << second.out;
        // The process named must be the holder of the folder, which here is the test itself.
        EXPECT_NE(second.out.find("is in use by another game (process " + std::to_string(getpid()) +
                                  "); this one runs without saving anything"),
                  std::string::npos)
            << second.out;
    }
    Result listing = run("--prefs " + data());
    // A listing line is name, type and value parted by tabs. The line break in the search text
    // keeps a longer number such as 7000 from matching.
    EXPECT_NE(listing.out.find("TotalCoins\tint\t700\n"), std::string::npos) << "the first game's save stands: " << listing.out;
}

TEST_F(CliTest, HostileInputFilesAreRefusedWithOneLine) {
    const fs::path fifo = tmp_ / "fifo.json";
    // Mode 0600 lets the owner read and write the FIFO, so the refusal comes from the kind of file
    // and not from its permissions. An ordinary blocking open for reading would wait here for a
    // writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The brackets balance, so the text is well-formed JSON and only its depth of 500,000 can be
    // the reason to refuse it.
    const std::string deep = std::string(500000, '[') + std::string(500000, ']');
    std::ofstream(tmp_ / "deep.json") << deep;
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    // The same deep file meets a limit of 8 levels as settings and 16 as a script.
    // 18446744073709551615 is the largest unsigned 64-bit number, so it can be read as an integer
    // and still not fit 32 bits. 1e39 is an ordinary double but lies beyond a float's largest
    // value, about 3.4e38; the negative case tests the other end.
    const Case cases[] = {
        {"--headless --frames 1 " + data() + " --settings " + fifo.string(), 2, fifo.string() + ": is not a regular file (a FIFO)"},
        {"--headless --frames 1 " + data() + " --script " + fifo.string(), 2, fifo.string() + ": is not a regular file (a FIFO)"},
        {"--headless --frames 1 " + data() + " --settings " + (tmp_ / "deep.json").string(), 2, "nests deeper than 8 levels"},
        {"--headless --frames 1 " + data() + " --script " + (tmp_ / "deep.json").string(), 2, "nests deeper than 16 levels"},
        {"--headless --frames 1 " + data() + " --script " +
             script(R"([{"set_pref": "TotalCoins", "value": 18446744073709551615, "type": "int"}])"),
         2, "step 1: the value 18446744073709551615 does not fit a 32-bit integer"},
        {"--headless --frames 1 " + data() + " --script " + script(R"([{"axis": "Vertical", "value": 1e39}])"), 2,
         "step 1: malformed"},
        {"--headless --frames 1 " + data() + " --script " +
             script(R"([{"set_pref": "Volume", "value": -1e39, "type": "float"}])"),
         2, "step 1: malformed"},
    };
    for (const Case& c : cases) {
        // Every case fails on the same two lines below, so the trace tells which command line it
        // was.
        SCOPED_TRACE(c.args);
        Result r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // A FIFO as the preferences file: the game starts without waiting for a writer.
    fs::create_directories(tmp_ / "data");
    ASSERT_EQ(::mkfifo((tmp_ / "data" / "prefs.bin").c_str(), 0600), 0);
    Result prefs = run("--prefs " + data());
    // An unusable preferences file gives 1, as the damaged one does, while a bad file named on the
    // command line gives 2.
    EXPECT_EQ(prefs.code, 1) << prefs.out;
    EXPECT_NE(prefs.out.find("not a regular file"), std::string::npos) << prefs.out;
}

// All three faults go into one copy and one run, so the check has to go on after the first one it
// finds.
TEST_F(CliTest, ContentCheckNamesFifosOutsideLinksAndMissingScenes) {
    fs::path copy = tmp_ / "content";
    fs::copy(fs::path(ZV_TEST_BINARY_DIR) / "content", copy, fs::copy_options::recursive);
    ASSERT_EQ(::mkfifo((copy / "scenes" / "Pipe.json").c_str(), 0600), 0);
    // The scene outside is well-formed, so what is wrong with the link is only where it leads.
    std::ofstream(tmp_ / "Foreign.json") << R"({"scene": "Foreign", "objects": []})";
    fs::create_symlink(tmp_ / "Foreign.json", copy / "scenes" / "Foreign.json");
    // Nothing is left of this file to name, so the fault is reported at the component that refers
    // to the scene.
    fs::remove(copy / "scenes" / "MainMenu.json");
    Result r = run("--check --content " + copy.string());
    EXPECT_EQ(r.code, 2) << r.out;
    for (const char* line : {"scenes/Pipe.json: is not a regular file (a FIFO)",
                             "scenes/Foreign.json: leads out of the content folder (through a symbolic link)",
                             "component SplashController loads the scene \"MainMenu\", which does not exist"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

TEST_F(CliTest, BadArgumentsExitWithTwo) {
    // These cover an unknown option, values that do not parse, two limits given together, an
    // option without its value, and a scene that does not exist.
    const char* cases[] = {"--frobnicate", "--frames ten", "--frames 5 --seconds 2", "--size 12x", "--seed -x",
                           "--scene", "--scene NoSuchScene --headless --frames 1 --data-dir /tmp/zv-cli-none"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        Result r = run(c);
        EXPECT_EQ(r.code, 2) << r.out;
        // The wording is left open here; a refusal only has to say something.
        EXPECT_FALSE(r.out.empty());
    }
    EXPECT_EQ(run("--help").code, 0);
    EXPECT_NE(run("--version").out.find("zelvora "), std::string::npos);
}

TEST_F(CliTest, ScriptPassesFailsAndPrefsSurviveARestart) {
    // 114.5 has an exact binary form, so it comes back from a float unchanged and can be compared
    // and listed as written.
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
    // Steps count from 1, so the expectation after a wait is step 2. The first case needs a key no
    // run in this folder has written: the runs above stored only Sound and RedColor. Expecting an
    // absent object to be inactive fails too, since absent is not the same as inactive.
    const Case failing[] = {
        {R"([{"wait": 0.1}, {"expect_pref": "TotalCoins", "value": 5}])", "step 2 (expect_pref TotalCoins): the key was never written"},
        {R"([{"tap": "/SplashRoot/Nothing"}])", "step 1 (tap /SplashRoot/Nothing): no object at /SplashRoot/Nothing"},
        {R"([{"expect_active": "/SplashRoot/Nothing", "value": false}])",
         "step 1 (expect_active /SplashRoot/Nothing): no object at /SplashRoot/Nothing"},
        {R"([{"expect_text": "/SplashRoot/Nothing", "value": ""}])",
         "step 1 (expect_text /SplashRoot/Nothing): no object at /SplashRoot/Nothing"},
        {R"([{"key": "Escape", "action": "press"}, {"key": "NoSuchKey", "action": "press"}])",
         "step 2 (key NoSuchKey): there is no key named \"NoSuchKey\""},
        {R"([{"axis": "Sideways", "value": 1}])", "step 1 (axis Sideways): there is no axis named \"Sideways\""},
        {R"([{"wait_scene": "MainMenu", "timeout": 0.5}])", "the scene is still \"Splash\""},
        {R"([{"expect_log": "a line nobody wrote"}])", "the log has no such line"},
        {R"([{"screenshot": "x.png"}])", "headless"},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.steps);
        Result f = run("--headless " + data() + " --script " + script(c.steps));
        // 3 means that the script was accepted and then failed; a script that is refused, as the
        // malformed one below, gives 2.
        EXPECT_EQ(f.code, 3) << f.out;
        EXPECT_NE(f.out.find(c.says), std::string::npos) << f.out;
    }
    Result malformed = run("--headless " + data() + " --script " + script(R"([{"wiat": 1}])"));
    EXPECT_EQ(malformed.code, 2) << malformed.out;
    EXPECT_NE(malformed.out.find("step 1: unknown step"), std::string::npos) << malformed.out;
    // Ten frames run out while the script is still in its 100-second wait, and an unfinished
    // script counts as failed.
    Result cut = run("--headless --frames 10 " + data() + " --script " + script(R"([{"wait": 100}])"));
    EXPECT_EQ(cut.code, 3) << cut.out;
}

}  // namespace
