// Every career level from outside: the game runs headless as a child process, the script closes
// the objective, the autopilot drives the player's car along the roads through the level's turn
// waypoints and missions to its end, and the completed screen shows with the level's pay and the
// next level opened. A mission is played as a player would: drive into its offer, accept it, pass
// its checkpoints in order, or chase the getaway car until it is caught. A timed level must leave
// a careful drive a fair slack: the drive still makes it after standing still for a fifth of the
// countdown, but not after standing for two fifths (so the clock is neither a race against the
// autopilot nor a formality).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/e2e/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelCase {
    int index;         // the stored "SelectedLevelCareeMode"
    // What the drive does, in order, separated by spaces: a path under the level's root is driven
    // to and stopped on; "accept" taps the mission offer's accept button; "chase=PATH" chases the
    // getaway car at PATH under the root until the completed screen shows; "wait=S" stands (or holds
    // a parking bay and sits through its cut-scene) for S seconds of game time.
    const char* route;
    int countdownS;    // 0 for a level without a clock
    int coinsAfter;    // "TotalCoins" after the drive, from an empty purse
    const char* what;  // what the drive has to get right
};

// Coins: 500 for the level, 2 for each coin on the line the autopilot drives (coins set off the
// centre line are for players who weave), the speed cameras it passes fast enough (it keeps to
// 60 km/h, so the 60 and 70 cameras stay unpaid), 2,000 for a checkpoint chain and 30,000 for a
// pick-and-drop job.
const LevelCase kLevels[] = {
    // The pick-and-drop job: five seconds in each bay, then its cut-scene (8.3 s at the drop-off
    // before the reward panel) before the drive goes on; 30,000 for the job.
    {0, "Offer accept wait=1.1 Job/PickupBay wait=14 Job/DropoffBay wait=14 Finish", 0, 30506,
     "the pick-and-drop job's offer and both bays on the way up the avenue, then its finish, three coins"},
    {1, "Offer accept Chain/Checkpoint1 Chain/Checkpoint2 Chain/Checkpoint3 Chain/Checkpoint4 Chain/Checkpoint5 "
        "Chain/Checkpoint6",
     0, 2508, "the checkpoint tour's offer, then its six checkpoints along the cross street, four coins"},
    {2, "Waypoint1 Waypoint2 Finish", 32, 512, "right at the second junction against the clock, six coins"},
    {3, "Offer accept Chain/Checkpoint1 Waypoint1 Waypoint2 Chain/Checkpoint2 Waypoint3 Waypoint4 Chain/Checkpoint3 "
        "Chain/Checkpoint4 Chain/Checkpoint5",
     0, 2804, "the 50 km/h camera (300) with two coins, then the timed checkpoint job round two corners"},
    {4, "Finish", 19, 508, "down the lane of staggered cones without touching one"},
    {5, "Waypoint1 Waypoint2 Waypoint3 Waypoint4 Waypoint5 Waypoint6 Waypoint7 Waypoint8 Finish", 60, 518,
     "round the closed avenue by three streets, nine coins"},
    {6, "chase=GetawayCar", 0, 506, "the chase's intro, then after the getaway car until it is caught, three coins"},
    {7, "Checkpoint1 Waypoint1 Waypoint2 Checkpoint2 Waypoint3 Waypoint4 Checkpoint3", 44, 2512,
     "the checkpoint lap round the car park block, six coins, clear of the corner cones"},
    // Park and hold: five seconds in the bay stop the clock, then its cut-scene (6.3 s in all) before
    // the completed screen.
    {8, "ParkBay wait=7", 30, 1006,
     "between the barriers and through the 55 km/h camera (500), three coins, then parked in the bay short of the "
     "parked car and held"},
    {9, "Waypoint1 Waypoint2 Finish", 45, 522, "the marathon: the west edge, the corner cones and the top road, eleven coins"},
};

std::string levelRoot(int index) { return "/CareerMode/Levels/Level" + std::to_string(index + 1); }

/// The steps up to the closed objective, then `standSeconds` parked, then the level's route.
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
    std::istringstream legs(c.route);
    for (std::string leg; legs >> leg;) {
        if (leg == "accept") {
            steps.push_back({{"wait_until_active", "/Canvas/Missions/Offer"}, {"timeout", 2}});
            steps.push_back({{"tap", "/Canvas/Missions/Offer/Accept"}});
        } else if (leg.rfind("wait=", 0) == 0) {
            steps.push_back({{"wait", std::stod(leg.substr(5))}});
        } else if (leg.rfind("chase=", 0) == 0) {
            steps.push_back({{"chase", root + "/" + leg.substr(6)}, {"until_active", "/Overlays/Complete"}, {"timeout", 150}});
        } else {
            const bool turn = leg.rfind("Waypoint", 0) == 0;
            steps.push_back({{"drive_to", root + "/" + leg}, {"timeout", turn ? 60 : 90}});
        }
    }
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
