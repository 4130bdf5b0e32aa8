// Every parking level from outside: the game runs headless in "Driftplay" with the level stored, the
// autopilot drives the player's car along the level's waypoints and parks it in the bay (backing in
// where the level asks for the nose to face the aisle, and reverse-parallel at the kerb: past the
// gap, back in, forward to straighten up), holds it there, and the completed screen
// shows with the level's pay and the next level opened, nothing touched on the way. A timed level
// leaves a careful drive a fair slack: it still makes it after standing for a fifth of its clock,
// but not after standing for two fifths. Drift mode starts in the arena on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "tests/e2e/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelCase {
    int index;         // the stored "SelectedLevelCareeMode"
    int waypoints;     // Waypoint1..N under the level's root, in driving order
    bool reverse;      // backed into the bay; otherwise driven in nose first along its lines
    int countdownS;    // 0 for a level without a clock
    const char* what;  // what the drive has to get right
};

const LevelCase kLevels[] = {
    {0, 0, false, 0, "straight into an open bay past the cones"},
    {1, 0, false, 0, "nose first between two parked cars"},
    {2, 1, false, 0, "a turn from the aisle into a bay between parked cars"},
    {3, 1, true, 0, "past an empty bay and back into it"},
    {4, 1, true, 0, "back into the gap between parked cars"},
    {5, 0, true, 0, "past the gap at the kerb, back into it between the two cars and forward to straighten up"},
    {6, 1, false, 0, "a turn into an angled bay between angled cars"},
    {7, 0, false, 30, "down the lane of cones into a bay, against the clock"},
    {8, 1, true, 0, "at night, back into the gap between parked cars"},
    {9, 0, false, 24, "into the garage without touching its walls, against the clock"},
};

std::string levelRoot(int index) { return "/ParkingLevels/Level" + std::to_string(index + 1); }

/// The level stored, `standSeconds` parked at the start, then the drive into the bay.
json driveScript(const LevelCase& c, double standSeconds) {
    json steps = json::array({
        {{"set_pref", "SelectedMode"}, {"value", 2}, {"type", "int"}},
        {{"set_pref", "SelectedLevelCareeMode"}, {"value", c.index}, {"type", "int"}},
        {{"set_pref", "UnlockedLevels"}, {"value", c.index + 1}, {"type", "int"}},
        {{"set_pref", "TotalCoins"}, {"value", 0}, {"type", "int"}},
        {{"wait_scene", "Driftplay"}, {"timeout", 10}},
        {{"wait", 0.3}},
        {{"expect_active", "/ParkingLevels/Level" + std::to_string(c.index + 1)}, {"value", true}},
        {{"expect_active", "/DriftArena"}, {"value", false}},
        {{"expect_active", "/Canvas/Hud/TimeSlot"}, {"value", c.countdownS > 0}},
    });
    if (standSeconds > 0.0) steps.push_back({{"wait", standSeconds}});
    const std::string root = levelRoot(c.index);
    for (int i = 1; i <= c.waypoints; ++i)
        steps.push_back({{"drive_to", root + "/Waypoint" + std::to_string(i)}, {"timeout", 60}, {"max_speed", 20}});
    steps.push_back({{"drive_to", root + "/Bay"},
                     {"timeout", 90},
                     {"reverse", c.reverse},
                     {"align", !c.reverse},
                     {"max_speed", 12}});
    return steps;
}

class ParkingLevelsTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        // The cases run in parallel: a folder for each.
        tmp_ = fs::temp_directory_path() /
               ("zv-parking-e2e-" + std::to_string(getpid()) + "-" + std::to_string(GetParam().index));
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { fs::remove_all(tmp_); }
    zv::test::GameRun play(const std::string& name, const json& steps) {
        return zv::test::runScriptIn(tmp_, name, steps.dump(1), "Driftplay");
    }

    fs::path tmp_;
};

TEST_P(ParkingLevelsTest, IsParkedInItsBayAndPaysAndOpensTheNextLevel) {
    const LevelCase& c = GetParam();
    json steps = driveScript(c, c.countdownS * 0.2);
    const bool last = c.index == 9;
    for (json step : json::array({
             {{"wait_until_active", "/Overlays/Complete"}, {"timeout", 6}},
             {{"expect_active", "/Overlays/Failed"}, {"value", false}},
             {{"expect_active", "/Overlays/TimeUp"}, {"value", false}},
             {{"expect_active", "/Overlays/Complete/Panel/Next"}, {"value", !last}},
             {{"expect_active", "/Overlays/Complete/Panel/Levels"}, {"value", last}},
             {{"expect_pref", "UnlockedLevels"}, {"value", c.index + 2}},
             {{"expect_pref", "TotalCoins"}, {"value", 500}},
         }))
        steps.push_back(step);
    const auto r = play("park", steps);
    EXPECT_EQ(r.code, 0) << "parking level " << c.index << ": " << c.what << "\n" << r.out;
}

TEST_P(ParkingLevelsTest, ATimedLevelIsLostAfterStandingForTwoFifthsOfItsClock) {
    const LevelCase& c = GetParam();
    if (c.countdownS == 0) GTEST_SKIP() << "parking level " << c.index << " has no clock";
    // Time's up comes on the way; parking afterwards no longer counts.
    json steps = driveScript(c, c.countdownS * 0.4);
    for (json step : json::array({
             {{"wait", 4.0}},
             {{"expect_active", "/Overlays/TimeUp"}, {"value", true}},
             {{"expect_active", "/Overlays/Complete"}, {"value", false}},
             {{"expect_pref", "UnlockedLevels"}, {"value", c.index + 1}},
             {{"expect_pref", "TotalCoins"}, {"value", 0}},
         }))
        steps.push_back(step);
    const auto r = play("late", steps);
    EXPECT_EQ(r.code, 0) << "parking level " << c.index << " (" << c.countdownS << " s): " << c.what << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Parking, ParkingLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                             return "Level" + std::to_string(p.param.index);
                         });

class DriftplayModesTest : public zv::test::GameScriptTest {};

TEST_F(DriftplayModesTest, DriftModeStartsInTheArenaWithNoClockAndNoLevel) {
    // The best drift so far is named on the start and shown beside the drift readout.
    const auto r = zv::test::runGame(play("drift", R"([
        {"set_pref": "SelectedMode", "value": 1, "type": "int"},
        {"set_pref": "DriftBestScore", "value": 12345, "type": "int"},
        {"wait_scene": "Driftplay", "timeout": 10},
        {"wait": 0.3},
        {"expect_active": "/DriftArena", "value": true},
        {"expect_active": "/Canvas/Hud/Drift", "value": true},
        {"expect_text": "/Canvas/Hud/Drift/Best", "value": "BEST 12,345"},
        {"expect_text": "/Canvas/Hud/Hint/Label", "value": "Drift mode: slide round the painted circles and the cones. The handbrake starts a slide. Best drift: 12,345."},
        {"expect_active": "/Canvas/Hud/TimeSlot", "value": false},
        {"expect_active": "/ParkingLevels/Level1", "value": false},
        {"drive_to": "/DriftArena/Circle0", "timeout": 60},
        {"expect_active": "/Overlays/Failed", "value": false},
        {"expect_active": "/Overlays/Complete", "value": false}])",
                                                 "Driftplay"));
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(DriftplayModesTest, AParkingLevelPastTheTableOpensTheLevelList) {
    const auto r = zv::test::runGame(play("past", R"([
        {"set_pref": "SelectedMode", "value": 2, "type": "int"},
        {"set_pref": "SelectedLevelCareeMode", "value": 10, "type": "int"},
        {"wait": 0.5},
        {"expect_log": "level 10 is not in this scene's table of 10 levels; opening the level list"},
        {"wait_scene": "LevelSelection", "timeout": 5}])",
                                                 "Driftplay"));
    EXPECT_EQ(r.code, 0) << r.out;
}

// Backing into a bay is most of parking: the speed panel's gear letter says N at rest, R while the
// car backs and D once it drives forwards again.
TEST_F(DriftplayModesTest, TheSpeedPanelShowsTheGearWhileParking) {
    const auto r = zv::test::runGame(play("gear", R"([
        {"set_pref": "SelectedMode", "value": 2, "type": "int"},
        {"set_pref": "SelectedLevelCareeMode", "value": 5, "type": "int"},
        {"wait_scene": "Driftplay", "timeout": 10},
        {"wait": 0.5},
        {"expect_text": "/Canvas/Hud/Speed/Gear", "value": "N"},
        {"axis": "Vertical", "value": -1, "seconds": 1.5},
        {"expect_text": "/Canvas/Hud/Speed/Gear", "value": "R"},
        {"axis": "Vertical", "value": 1, "seconds": 3},
        {"expect_text": "/Canvas/Hud/Speed/Gear", "value": "D"}])",
                                                 "Driftplay"));
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
