// The drift scene's set-up in both modes: drift mode's arena, start and preset; a parking level
// chosen from the scene's own table with its start, countdown and the simulator preset; a level
// past the table; parts missing from the run, each skipped with its own line; and the career
// scene taking the simulator preset back.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/drift/DriftManager.h"
#include "packages/drive/VehicleSettings.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Loads small drift scenes and checks what the manager made of them: which objects are shown,
// where the car stands, which vehicle preset is in force and whether the countdown runs. A test
// picks its case through start(), which stores the mode and level, writes the car template and the
// scene, loads it and runs one frame. The result is then read through the manager, object paths,
// the log and the countdown. Preferences that set-up reads have to be stored before the load,
// since a later change does not reach the scene already set up.
constexpr const char* kCar = R"({"prefab": {"name": "Car", "tag": "Player",
    "components": [{"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "VehicleController"}],
    "children": [{"name": "Body"}, {"name": "Wheels"}, {"name": "CarArrow", "tag": "Arrow", "active": false}]}})";

// The start markers s0 to s2 are children of their level objects l0 to l2, while the arena and its
// start marker stand apart from the levels, so removing levels leaves the arena's start in place.
class DriftManagerTest : public GameplayTest {
protected:
    /// A drift scene with a three-level table: level 0 untimed, level 1 timed at 1800 (30 s),
    /// level 2 untimed; the car template is `carPrefab`, written as prefabs/`carName`.json (loaded
    /// prefabs are kept, so each template gets a name of its own).
    void writeDriftScene(const std::string& carPrefab, const std::string& carName) {
        // The directory comes first because an ofstream does not create one; it would fail without
        // a word and the scene would find no car template.
        std::filesystem::create_directories(root_ / "prefabs");
        std::ofstream(root_ / "prefabs" / (carName + ".json")) << carPrefab;
        // The pause, result and rate-us screens share one inactive panel, as these tests do not
        // look at them. Timer, button handler and manager sit on one object, which is why the
        // timer field names "m". The raw string is closed and reopened around carName so the
        // vehicle path matches the file written just above.
        writeScene("Driftplay", R"([
          {"id": "ui", "name": "Ui", "children": [
            {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
            {"id": "speed", "name": "Speed", "components": [{"type": "Text"}]},
            {"id": "time", "name": "TimeSlot", "children": [{"id": "timerText", "name": "T", "components": [{"type": "Text"}]}]},
            {"id": "panel", "name": "Panel", "active": false}]},
          {"id": "m", "name": "Manager", "components": [
            {"type": "Timer", "fields": {"TimerText": "timerText"}},
            {"type": "GameplayButtonsHandler", "fields": {"gameCompleteScreen": "panel", "gameFailScreen": "panel",
              "gamePauseScreen": "panel", "timeUpScreen": "panel", "RateUsScreen": "panel"}},
            {"type": "DriftManager", "fields": {
              "vehicle": "prefabs/)" + carName + R"(.json", "driftEnvitonment": "arena", "driftVehiclePos": "driftStart",
              "TimeSlot": "time", "timer": "m", "coinsText": "coins", "speedText": "speed",
              "parkingLevelsInfo": [
                {"playerPos": "s0", "LevelObject": "l0"},
                {"playerPos": "s1", "isTimedLevel": true, "levelTime": 1800, "LevelObject": "l1"},
                {"playerPos": "s2", "LevelObject": "l2"}]}}]},
          {"id": "arena", "name": "DriftArena", "active": false},
          {"id": "driftStart", "name": "DriftStart", "position": [-100, 0, -40], "rotation": [0, 45, 0]},
          {"id": "levels", "name": "ParkingLevels", "children": [
            {"id": "l0", "name": "Level1", "active": false, "children": [{"id": "s0", "name": "Start", "position": [0, 0, -20]}]},
            {"id": "l1", "name": "Level2", "active": false, "children": [{"id": "s1", "name": "Start", "position": [30, 0, 5], "rotation": [0, 270, 0]}]},
            {"id": "l2", "name": "Level3", "active": false, "children": [{"id": "s2", "name": "Start"}]}]}])");
    }
    // Mode and level are stored before the load because set-up takes them from the preferences. A
    // failed ASSERT in here returns from start() alone, so the calling test would still go on.
    void start(int mode, int level = 0, const std::string& carPrefab = kCar, const std::string& carName = "car") {
        prefs().setInt("SelectedMode", mode);
        prefs().setInt("SelectedLevelCareeMode", level);
        writeDriftScene(carPrefab, carName);
        ASSERT_TRUE(world().loadSceneNow("Driftplay"));
        frames(1);
    }
    // Call this again after every start(): a load brings a new manager, and a reference taken
    // earlier belongs to the scene before.
    DriftManager& manager() { return *DriftManager::Instance; }
    GameObject* path(const char* p) { return world().findPath(p); }
    Timer& countdown() { return *Timer::Instance; }
};

TEST_F(DriftManagerTest, DriftModeShowsTheArenaAndStartsTheCarThereWithTheDriftPreset) {
    loader();
    // The stored level 2 is a valid row of the table, so the null selectedLevelInfo below shows
    // that drift mode ignores the stored level.
    start(1, 2);
    DriftManager& m = manager();
    EXPECT_TRUE(m.driftMode());
    EXPECT_TRUE(path("/DriftArena")->activeSelf());
    EXPECT_FALSE(path("/Ui/TimeSlot")->activeSelf());
    EXPECT_EQ(vehicleSettings().behaviourPreset, 3);
    EXPECT_EQ(m.selectedLevelInfo, nullptr);
    GameObject* car = m.selectedCar.get();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(glm::distance(car->transform().position(), glm::vec3(-100, 0, -40)), 0.0f, 1e-3f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 45.0f, 0.1f);
    EXPECT_EQ(car->transform().find("CarArrow"), nullptr) << "the car's arrow has nothing to point at here";
    for (const char* level : {"/ParkingLevels/Level1", "/ParkingLevels/Level2", "/ParkingLevels/Level3"}) {
        // The levels must still exist and be inactive, unlike in a parking run, where the levels
        // not chosen are removed.
        ASSERT_NE(path(level), nullptr) << "drift mode leaves the levels as the scene has them";
        EXPECT_FALSE(path(level)->activeSelf());
    }
    EXPECT_FALSE(countdown().isRunning());
}

TEST_F(DriftManagerTest, AnyOtherModePlaysTheStoredParkingLevelWithTheSimulatorPreset) {
    struct Case {
        int mode, level;
        const char* root;
        glm::vec3 start;
        float heading;
        bool timed;
    };
    // Mode 0 stands for the modes other than 1 and 2: whatever is not drift mode plays a parking
    // level. Level 2's start has no position or rotation in the scene, so its car is expected at
    // the origin with heading 0.
    const Case cases[] = {{2, 1, "/ParkingLevels/Level2", {30, 0, 5}, 270.0f, true},
                          {0, 0, "/ParkingLevels/Level1", {0, 0, -20}, 0.0f, false},
                          {2, 2, "/ParkingLevels/Level3", {0, 0, 0}, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Starting from 3 makes the later check for 0 meaningful, as set-up has to write the
        // preset and cannot pass on a value that was already there.
        vehicleSettings().behaviourPreset = 3;  // left by a drift run
        start(c.mode, c.level);
        DriftManager& m = manager();
        EXPECT_FALSE(m.driftMode());
        EXPECT_FALSE(path("/DriftArena")->activeSelf());
        EXPECT_EQ(vehicleSettings().behaviourPreset, 0);
        ASSERT_NE(m.selectedLevelInfo, nullptr);
        EXPECT_EQ(m.currentLevel(), c.level);
        EXPECT_TRUE(path(c.root)->activeInHierarchy());
        EXPECT_EQ(path("/ParkingLevels")->transform().childCount(), 1) << "the other levels are gone at once";
        GameObject* car = m.selectedCar.get();
        ASSERT_NE(car, nullptr);
        EXPECT_NEAR(glm::distance(car->transform().position(), c.start), 0.0f, 1e-3f);
        EXPECT_NEAR(car->transform().eulerAngles().y, c.heading, 0.1f);
        EXPECT_EQ(path("/Ui/TimeSlot")->activeSelf(), c.timed);
        EXPECT_EQ(countdown().isRunning(), c.timed) << "no objective panel holds a parking level's clock";
        if (c.timed) {
            // The count runs at 60 a second, so 1800 reads as 30 seconds. The one frame run by
            // start() is shorter than the first tick interval of 7/60 s, so the label still shows
            // the full time.
            EXPECT_EQ(path("/Ui/TimeSlot/T")->getComponent<ui::Text>()->text, "00:30");
            seconds(10.0);
            // Ten seconds take 600 off 1800 and leave about 1200. The count moves in steps of 7,
            // so it may be up to one tick away from that.
            EXPECT_NEAR(countdown().currentTime(), 1800 - 600, 7.0f);
        }
    }
}

TEST_F(DriftManagerTest, TheCoinReadoutIsWrittenOnceAtSetUpAndTheSpeedKeepsOneDecimal) {
    prefs().setInt("TotalCoins", 4321);
    start(1);
    EXPECT_EQ(path("/Ui/Coins")->getComponent<ui::Text>()->text, "4321");
    // Changing the stored total after set-up tells a label written once from one refreshed every
    // frame, which would show 5000 three frames later.
    prefs().setInt("TotalCoins", 5000);
    frames(3);
    EXPECT_EQ(path("/Ui/Coins")->getComponent<ui::Text>()->text, "4321");
    EXPECT_EQ(path("/Ui/Speed")->getComponent<ui::Text>()->text, "0.0");
}

TEST_F(DriftManagerTest, AParkingLevelPastTheTableOpensTheLevelListWithNoCarAndNoCountdown) {
    loader();
    // Levels count from 0, so with three rows the last valid one is 2, and 3 is the first index
    // past the end.
    start(2, 3);
    EXPECT_TRUE(log::contains("level 3 is not in this scene's table of 3 levels; opening the level list"));
    // An ASSERT, since the next line indexes loads[0], which would be out of range if no scene had
    // been requested.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "LevelSelection");
    EXPECT_EQ(manager().selectedCar.get(), nullptr);
    EXPECT_EQ(world().findWithTag("Player"), nullptr);
    EXPECT_EQ(manager().selectedLevelInfo, nullptr);
    EXPECT_FALSE(countdown().isRunning());
    EXPECT_FALSE(path("/Ui/TimeSlot")->activeSelf());
}

TEST_F(DriftManagerTest, PartsMissingFromTheRunAreSkippedWithOneLineEach) {
    struct Case {
        const char* what;
        bool withLoader;
        const char* carName;
        std::string car;
        const char* line;
        // Whether CarArrow is still under the car after set-up. Only the two-part car keeps it,
        // because the search for the arrow is skipped there.
        bool arrowLeft;
    };
    // Each template has its own file name, since a prefab once loaded is kept and a second
    // template under the same name would not be read. The untagged car has three parts, so it
    // passes the part count and only the missing tag is reported; the two-part car is tagged, so
    // only its part count is.
    const Case cases[] = {
        {"opened on its own", false, "car", kCar,
         "Driftplay: no loading manager in this run, so there is no loading screen to hide", false},
        {"a car not tagged Player", true, "untagged",
         R"({"prefab": {"name": "Car", "components": [{"type": "RigidBody", "fields": {"useGravity": false}}],
             "children": [{"name": "Body"}, {"name": "Wheels"}, {"name": "Colliders"}]}})",
         "Driftplay: no object is tagged \"Player\" (the vehicle \"prefabs/untagged.json\" should be): the camera is not "
         "pointed at the car",
         false},
        {"a car of two parts", true, "twoParts",
         R"({"prefab": {"name": "Car", "tag": "Player", "components": [{"type": "RigidBody", "fields": {"useGravity": false}}],
             "children": [{"name": "Body"}, {"name": "CarArrow", "tag": "Arrow"}]}})",
         "Driftplay: the vehicle \"prefabs/twoParts.json\" has 2 parts, fewer than a car's 3: its arrow is not looked for",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged in an earlier round could satisfy the check of a later one.
        log::clearHistory();
        if (c.withLoader) loader();
        start(1, 0, c.car, c.carName);
        EXPECT_TRUE(log::contains(c.line)) << c.line;
        GameObject* car = manager().selectedCar.get();
        ASSERT_NE(car, nullptr) << "the rest of the set-up still runs";
        EXPECT_EQ(car->transform().find("CarArrow") != nullptr, c.arrowLeft);
        EXPECT_EQ(vehicleSettings().behaviourPreset, 3);
        frames(2);
        // Taking the loading manager away at the end of the round leaves the next case to decide
        // for itself whether one exists. The lookup may give null, as in the case opened on its
        // own.
        if (LoadingManager* l = LoadingManager::Instance.get()) world().destroy(l->gameObject(), true);
    }
}

TEST_F(DriftManagerTest, PauseAndResumeGoOnWithATimedParkingLevelsCountdownOnly) {
    struct Case {
        int mode, level;
        bool runsAgain;
    };
    // One timed parking level, one untimed and one drift run. Resume is pressed in all three, but
    // the last two have no countdown to go on with, and pressing it must not start one.
    for (const Case c : {Case{2, 1, true}, Case{2, 0, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        interstitialAdapter();
        start(c.mode, c.level);
        GameplayButtonsHandler::Instance->PauseButtonPressed();
        // Read straight after the pause, so any ticks during the paused second would count against
        // the timer as well as those after resuming.
        const float held = countdown().currentTime();
        seconds(1.0);
        GameplayButtonsHandler::Instance->ResumeButtonPressed();
        seconds(1.0);
        // The first tick after a resume comes 7/60 s later, so one second holds eight ticks, 8 * 7
        // = 56, which is past the 50 asked for here.
        if (c.runsAgain) EXPECT_LT(countdown().currentTime(), held - 50.0f);
        else EXPECT_FALSE(countdown().isRunning());
    }
}

TEST_F(DriftManagerTest, TheCareerSceneTakesTheSimulatorPresetBack) {
    start(1);
    // The vehicle settings outlast the scene, so the drift preset is still in force when the
    // career scene loads; without this check the final 0 could simply be a value that never
    // changed.
    ASSERT_EQ(vehicleSettings().behaviourPreset, 3);
    writeScene("Gameplay", R"([
      {"id": "panel", "name": "Panel", "active": false},
      {"id": "t", "name": "T", "components": [{"type": "Text"}]},
      {"id": "m", "name": "Manager", "components": [
        {"type": "Timer", "fields": {"TimerText": "t"}},
        {"type": "GameplayController", "fields": {"careerMode": "panel", "checkpointSlot": "panel", "TimeSlot": "panel",
          "timer": "m", "levelsInfo": [{"playerPos": "panel", "LevelObject": "panel"}]}}]}])");
    // start(1) left mode 1 stored, so the career mode has to be set before the next load.
    prefs().setInt("SelectedMode", 0);
    ASSERT_TRUE(world().loadSceneNow("Gameplay"));
    frames(1);
    EXPECT_EQ(vehicleSettings().behaviourPreset, 0);
}

}  // namespace
}  // namespace zv::game::test
