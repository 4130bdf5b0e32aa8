// Every career level from outside: the game runs headless as a child process, the script closes
// the objective, the autopilot drives the player's car along the roads through the level's turn
// waypoints to its finish, and the completed screen shows with the level's pay and the next level
// opened. A timed level must leave a careful drive a fair slack: the drive still makes it after
// standing still for a fifth of the countdown, but not after standing for two fifths (so the clock
// is neither a race against the autopilot nor a formality).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "e2e/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelCase {
    int index;         // the stored "SelectedLevelCareeMode"
    int waypoints;     // Waypoint1..N under the level's root, in driving order
    int countdownS;    // 0 for a level without a clock
    int coinsAfter;    // "TotalCoins" after the drive, from an empty purse
    const char* what;  // what the drive has to get right
};

// Coins: 500 for the level, 2 for each coin on the line the autopilot drives (coins set off the
// centre line are for players who weave) and the speed cameras it passes fast enough (it keeps to
// 60 km/h, so the 60 and 70 cameras stay unpaid).
const LevelCase kLevels[] = {
    {0, 0, 0, 508, "straight up the avenue, four coins"},
    {1, 0, 0, 508, "along the cross street, the four coins on its centre line"},
    {2, 2, 32, 512, "right at the second junction against the clock, six coins"},
    {3, 0, 0, 804, "through the 50 km/h camera (300) with two coins"},
    {4, 0, 19, 508, "down the lane of staggered cones without touching one"},
    {5, 8, 60, 518, "round the closed avenue by three streets, nine coins"},
    {6, 0, 0, 506, "down camera alley, three coins"},
    {7, 4, 36, 512, "round the car park block, six coins, clear of the corner cones"},
    {8, 0, 25, 1006, "between the barriers and through the 55 km/h camera (500), three coins"},
    {9, 2, 45, 520, "the marathon: the west edge, the corner cones and the top road, ten coins"},
};

std::string levelRoot(int index) { return "/CareerMode/Levels/Level" + std::to_string(index + 1); }

/// The steps up to the closed objective, then `standSeconds` parked, then the drive to the finish.
json driveScript(const LevelCase& c, double standSeconds) {
    json steps = json::array({
        {{"set_pref", "SelectedLevelCareeMode"}, {"value", c.index}, {"type", "int"}},
        {{"set_pref", "UnlockedLevels"}, {"value", c.index + 1}, {"type", "int"}},
        {{"wait_scene", "Gameplay"}, {"timeout", 10}},
        {{"wait_until_active", "/Overlays/Objective"}, {"timeout", 5}},
        {{"expect_active", "/Canvas/Hud/TimeSlot"}, {"value", c.countdownS > 0}},
        {{"tap", "/Overlays/Objective/Panel/Ok"}},
    });
    if (standSeconds > 0.0) steps.push_back({{"wait", standSeconds}});
    const std::string root = levelRoot(c.index);
    for (int i = 1; i <= c.waypoints; ++i)
        steps.push_back({{"drive_to", root + "/Waypoint" + std::to_string(i)}, {"timeout", 60}});
    steps.push_back({{"drive_to", root + "/Finish"}, {"timeout", 90}});
    return steps;
}

class AllLevelsTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        tmp_ = fs::temp_directory_path() / ("zv-levels-e2e-" + std::to_string(getpid()) + "-" +
                                            std::to_string(GetParam().index));
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { fs::remove_all(tmp_); }

    zv::test::GameRun play(const std::string& name, const json& steps) {
        const fs::path script = tmp_ / (name + ".json");
        std::ofstream(script) << steps.dump(1);
        const fs::path data = tmp_ / ("data-" + name);
        return zv::test::runGame("--headless --scene Gameplay --data-dir " + data.string() + " --script " +
                                 script.string());
    }

    fs::path tmp_;
};

TEST_P(AllLevelsTest, IsDrivenAlongTheRoadsToItsFinishAndPays) {
    const LevelCase& c = GetParam();
    // The clock's fifth parked first: what is left must still be enough.
    json steps = driveScript(c, c.countdownS * 0.2);
    const bool last = c.index == 9;
    for (json step : json::array({
             {{"wait_until_active", "/Overlays/Complete"}, {"timeout", 5}},
             {{"expect_active", "/Overlays/TimeUp"}, {"value", false}},
             {{"expect_active", "/Overlays/Failed"}, {"value", false}},
             {{"expect_active", "/Overlays/Complete/Panel/Next"}, {"value", !last}},
             {{"expect_active", "/Overlays/Complete/Panel/Levels"}, {"value", last}},
             {{"expect_pref", "UnlockedLevels"}, {"value", c.index + 2}},
             {{"expect_pref", "TotalCoins"}, {"value", c.coinsAfter}},
         }))
        steps.push_back(step);
    const auto r = play("drive", steps);
    EXPECT_EQ(r.code, 0) << "level " << c.index << ": " << c.what << "\n" << r.out;
}

TEST_P(AllLevelsTest, ATimedLevelIsLostAfterStandingForTwoFifthsOfItsClock) {
    const LevelCase& c = GetParam();
    if (c.countdownS == 0) GTEST_SKIP() << "level " << c.index << " has no clock";
    // Time's up comes on the way; the drive goes on to the finish, which no longer counts.
    json steps = driveScript(c, c.countdownS * 0.4);
    for (json step : json::array({
             {{"wait", 1.5}},
             {{"expect_active", "/Overlays/TimeUp"}, {"value", true}},
             {{"expect_active", "/Overlays/Complete"}, {"value", false}},
             {{"expect_pref", "UnlockedLevels"}, {"value", c.index + 1}},
         }))
        steps.push_back(step);
    const auto r = play("late", steps);
    EXPECT_EQ(r.code, 0) << "level " << c.index << " (" << c.countdownS << " s): " << c.what << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Career, AllLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                             return "Level" + std::to_string(p.param.index);
                         });

}  // namespace
