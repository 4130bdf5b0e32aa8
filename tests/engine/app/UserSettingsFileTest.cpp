// The player's settings file: sections kept across runs, a damaged file set aside, saves that never
// leave half a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/app/UserSettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsIo.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test points UserSettingsFile at a path in its own temporary folder and checks three things
// against each other: the sections in memory, the bytes on disk and the lines in the log.
// Persistence is shown by loading the path through a second object, so a value can only have come
// from disk. Damaged input is written raw with write() and read back with readAll(), which bypass
// the class under test. Log counts are exact, so the history must be cleared before the code under
// test runs.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UserSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Process id plus a random number keeps test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("zv-usersettings-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir_);
        log::clearHistory();
        log::setEchoToStderr(false);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        std::error_code ec;
        // The error_code overload does not throw on a failed removal, so cleanup cannot fail a
        // test.
        fs::remove_all(dir_, ec);
    }
    // SetUp leaves out the zelvora/ level, so a first save has to create it.
    fs::path file() const { return dir_ / "zelvora" / "settings.json"; }
    void write(const std::string& text) {
        fs::create_directories(file().parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the next load.
        std::ofstream(file(), std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(UserSettingsFileTest, SectionsSurviveASaveAndTheNextRun) {
    {
        UserSettingsFile f(file());
        f.load();  // nothing yet: an empty file, no complaint, nothing set aside
        EXPECT_TRUE(f.sections().empty());
        EXPECT_TRUE(f.setAsidePath().empty());
        f.setSection("musicVolume", 35);
        f.setSection("controls", json{{"keyboard", {{"Accelerate", "W"}, {"Brake", "S"}}}});
        std::string error;
        ASSERT_TRUE(f.save(error)) << error;  // makes the zelvora/ folder too
    }
    UserSettingsFile again(file());
    again.load();
    EXPECT_EQ(again.section("musicVolume"), json(35));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(again.section("controls"), (json{{"keyboard", {{"Accelerate", "W"}, {"Brake", "S"}}}}));
    EXPECT_FALSE(again.section("windowMode").has_value());

    // Replacing one section keeps every other, also those this build does not know.
    write(R"({"musicVolume": 35, "fromANewerBuild": {"x": [1, 2]}})");
    // Loading again replaces what the object held: "controls" was in memory before, yet it is
    // absent from what the third object reads.
    again.load();
    ASSERT_TRUE(again.store("musicVolume", 70));
    UserSettingsFile third(file());
    third.load();
    EXPECT_EQ(third.sections(), (json{{"musicVolume", 70}, {"fromANewerBuild", {{"x", {1, 2}}}}}));
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        EXPECT_FALSE(isPrefsTempName(file(), e.path())) << "temp file left: " << e.path();
    EXPECT_EQ(log::count("settings file"), 0);
}

TEST_F(UserSettingsFileTest, AMalformedFileIsSetAsideWithOneLineAndTheDefaultsAreUsed) {
    // Seventeen nested arrays for a limit of 16, inside an object that adds one more level. The
    // expected message below spells out 16, so a new limit needs both changed.
    const std::string deep = std::string(UserSettingsFile::kMaxDepth + 1, '[') + std::string(UserSettingsFile::kMaxDepth + 1, ']');
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"{\"musicVolume\": 80,", "is not valid JSON"},
        {"", "is not valid JSON"},
        {"[1, 2, 3]", "is not a JSON object of sections"},
        {"\"fullscreen\"", "is not a JSON object of sections"},
        {"{\"a\": " + deep + "}", "nests deeper than 16 levels"},
    };
    long long when = 1700000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        log::clearHistory();
        write(c.text);
        UserSettingsFile f(file());
        // The number passed to load becomes the suffix of the set-aside name; raising it per case
        // gives every case its own file.
        f.load(++when);
        EXPECT_TRUE(f.sections().empty());
        const fs::path aside = fs::path(file()).concat(".corrupt-" + std::to_string(when));
        EXPECT_EQ(f.setAsidePath(), aside);
        EXPECT_EQ(readAll(aside), c.text) << "the player's text is kept as it was";
        // The damaged file is moved, not copied, which leaves the name free for the store below.
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(log::count("set aside as " + aside.string() + ", using the default settings"), 1);
        EXPECT_TRUE(log::contains(c.says));

        // The next change writes a good file in its place.
        ASSERT_TRUE(f.store("uiScale", 125));
        UserSettingsFile next(file());
        next.load(when);
        EXPECT_EQ(next.section("uiScale"), json(125));
        EXPECT_TRUE(next.setAsidePath().empty());
    }
}

TEST_F(UserSettingsFileTest, AFolderUnderTheNameIsLeftAloneAndTheDefaultsUsed) {
    fs::create_directories(file());
    UserSettingsFile f(file());
    f.load();
    EXPECT_TRUE(f.sections().empty());
    EXPECT_TRUE(f.setAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(log::count("is a folder; using the default settings"), 1);
}

/// A disk that fails the fsync of the temp file (a full or failing disk).
class FailingSync : public PrefsFileOps {
public:
    // The result is an errno value, not -1; its text ends up in the error that save reports.
    int sync(int fd) override {
        (void)fd;
        return EIO;
    }
};

TEST_F(UserSettingsFileTest, AFailedSaveKeepsTheOldFileWholeAndSaysSoOnce) {
    write(R"({"musicVolume": 20})");
    UserSettingsFile f(file(), std::make_shared<FailingSync>());
    f.load();
    f.setSection("musicVolume", 90);
    std::string error;
    EXPECT_FALSE(f.save(error));
    EXPECT_EQ(error, "fsync temp file: Input/output error");
    EXPECT_EQ(readAll(file()), R"({"musicVolume": 20})");
    EXPECT_EQ(f.section("musicVolume"), json(90)) << "the change holds for this run";

    // With the save above, three attempts fail in a row, but the log may hold only one line about
    // it.
    EXPECT_FALSE(f.store("musicVolume", 91));
    EXPECT_FALSE(f.store("musicVolume", 92));
    EXPECT_EQ(log::count("settings not saved to " + file().string()), 1);
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        EXPECT_FALSE(isPrefsTempName(file(), e.path())) << "temp file left: " << e.path();
}

}  // namespace
}  // namespace zv
