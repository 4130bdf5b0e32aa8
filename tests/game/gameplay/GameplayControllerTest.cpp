// The career scene's set-up: day or night, the chosen level's content, start pose, countdown and
// head-up slots, the other levels removed, and the readouts.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/gameplay/GameplayController.h"
#include "packages/sky/SkyCycle.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Loads a small career scene written to disk by the test and checks what the controller made of
// it. The player's choices go into the preferences first, then the scene is loaded and two frames
// run, and after that the tests read objects by path, texts and the controller's own fields. The
// scene starts with the career branch and its levels switched off, so a level found active was
// switched on by the set-up. The controller, the result handler and the timer are reached through
// their static instances, which are there to use only after start() has run.
class GameplayControllerTest : public GameplayTest {
protected:
    /// A scene with a three-level table: level 0 untimed, level 1 timed at 9000 with 8 checkpoints,
    /// level 2 untimed; a small car template (a body that does not fall).
    void writeLevelScene() {
        // An output stream does not create missing folders, so the folder has to exist before the
        // two templates are written.
        std::filesystem::create_directories(root_ / "prefabs");
        std::ofstream(root_ / "prefabs" / "car.json") << R"({"prefab": {"name": "Car", "tag": "Player",
            "components": [{"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "VehicleController"}]}})";
        std::ofstream(root_ / "prefabs" / "env.json") << R"({"prefab": {"name": "Env", "position": [1, 2, 3]}})";
        // Objects refer to each other by id, while the car and environment are given as file
        // paths. The six screen fields share one panel, so its state says that a screen is open
        // but not which one.
        writeScene("Gameplay", R"([
          {"id": "sky", "name": "Sky", "components": [{"type": "SkyCycle"}]},
          {"id": "ui", "name": "Ui", "children": [
            {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
            {"id": "speed", "name": "Speed", "components": [{"type": "Text"}]},
            {"id": "cps", "name": "Checkpoints", "components": [{"type": "Text"}]},
            {"id": "obj", "name": "Objective", "components": [{"type": "Text"}]},
            {"id": "time", "name": "TimeSlot", "children": [{"id": "timerText", "name": "T", "components": [{"type": "Text"}]}]},
            {"id": "cpSlot", "name": "CheckpointSlot"},
            {"id": "panel", "name": "Panel", "active": false}]},
          {"id": "m", "name": "Manager", "components": [
            {"type": "Timer", "fields": {"TimerText": "timerText"}},
            {"type": "GameplayButtonsHandler", "fields": {"gameCompleteScreen": "panel", "gameFailScreen": "panel",
              "gamePauseScreen": "panel", "timeUpScreen": "panel", "RateUsScreen": "panel", "objectiveScreen": "panel"}},
            {"type": "GameplayController", "fields": {
              "vehicle": "prefabs/car.json", "environment": "prefabs/env.json", "careerMode": "career", "skyManager": "sky",
              "checkpointSlot": "cpSlot", "TimeSlot": "time", "timer": "m", "LevelObjectiveText": "obj",
              "coinsText": "coins", "speedText": "speed", "checkpointsText": "cps",
              "levelsInfo": [
                {"playerPos": "s0", "levelObjective": "first", "LevelObject": "l0"},
                {"playerPos": "s1", "isTimedLevel": true, "levelTime": 9000, "isCheckpointLevel": true,
                 "totalCheckPoints": 8, "levelObjective": "second", "LevelObject": "l1"},
                {"playerPos": "s2", "levelObjective": "third", "LevelObject": "l2"}]}}]},
          {"id": "career", "name": "Career", "active": false, "children": [
            {"id": "l0", "name": "L0", "active": false, "children": [{"id": "s0", "name": "S", "position": [0, 0, -50]}]},
            {"id": "l1", "name": "L1", "active": false, "children": [{"id": "s1", "name": "S", "position": [10, 0, 20], "rotation": [0, 90, 0]}]},
            {"id": "l2", "name": "L2", "active": false, "children": [{"id": "s2", "name": "S"}]}]}])");
    }
    // The preferences are written before the load because the controller takes the level, mode and
    // time of day from them while it sets the scene up. The defaults choose career mode by day.
    void start(int level, int mode = 0, int dayTime = 0) {
        prefs().setInt("SelectedLevelCareeMode", level);
        prefs().setInt("SelectedMode", mode);
        prefs().setInt("SelectedDayTime", dayTime);
        writeLevelScene();
        ASSERT_TRUE(world().loadSceneNow("Gameplay"));
        frames(2);
    }
    GameplayController& controller() { return *GameplayController::Instance; }
    // The path must exist and its object must carry a text; neither is checked here.
    std::string text(const char* path) { return world().findPath(path)->getComponent<ui::Text>()->text; }
};

TEST_F(GameplayControllerTest, DayIsOneInTheAfternoonAndAnyOtherValueIsNight) {
    // Only 0 gives day, at 13:00. Both 1 and the unexpected 5 give 20:00, so night is the fallback
    // and not a value of its own.
    for (auto [dayTime, hour] : {std::pair{0, 13.0f}, {1, 20.0f}, {5, 20.0f}}) {
        start(0, 0, dayTime);
        EXPECT_FLOAT_EQ(world().findPath("/Sky")->getComponent<SkyCycle>()->hour(), hour) << dayTime;
    }
}

TEST_F(GameplayControllerTest, ATimedCheckpointLevelStartsHeldAtItsCountWithTheCarAtItsStart) {
    // Stored before the scene starts, so that the coin readout has a value other than zero to
    // show.
    prefs().setInt("TotalCoins", 77);
    start(1);
    GameplayController& c = controller();
    ASSERT_NE(c.selectedLevelInfo, nullptr);
    EXPECT_EQ(c.selectedLevelInfo->levelObjective, "second");
    EXPECT_TRUE(world().findPath("/Career/L1")->activeInHierarchy());
    // The path lookup also finds inactive objects, as the hidden slots of an untimed level show,
    // so a null result means the level is gone and not just switched off.
    EXPECT_EQ(world().findPath("/Career/L0"), nullptr) << "the other levels are removed";
    EXPECT_EQ(world().findPath("/Career/L2"), nullptr);
    GameObject* car = c.selectedCar.get();
    ASSERT_NE(car, nullptr);
    // The level and its parent have no offset of their own, so the position and the 90 degree turn
    // written for the start point are also its world pose.
    EXPECT_NEAR(glm::distance(car->transform().position(), glm::vec3(10, 0, 20)), 0.0f, 1e-3f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NE(world().findPath("/Env"), nullptr);
    EXPECT_TRUE(world().findPath("/Ui/TimeSlot")->activeSelf());
    EXPECT_TRUE(world().findPath("/Ui/CheckpointSlot")->activeSelf());
    EXPECT_EQ(text("/Ui/Checkpoints"), "0 / 8");
    EXPECT_EQ(text("/Ui/Objective"), "second");
    EXPECT_EQ(text("/Ui/Coins"), "77");
    EXPECT_EQ(text("/Ui/Speed"), "0.0");
    EXPECT_TRUE(world().findPath("/Ui/Panel")->activeSelf()) << "the objective is shown";
    seconds(2.0);
    // The level time of 9000 is in sixtieths of a second: 150 s, shown as 02:30. Two seconds of
    // frames have passed without moving it.
    EXPECT_EQ(text("/Ui/TimeSlot/T"), "02:30") << "held while the objective is open";
    // Closing the objective releases the countdown, and one second later 02:29 is shown.
    GameplayButtonsHandler::Instance->HideObjective();
    seconds(1.0);
    EXPECT_EQ(text("/Ui/TimeSlot/T"), "02:29");
}

// The slots are active in the scene file, so the set-up has to hide them for a level with neither
// time limit nor checkpoints. Closing the objective must then not start a countdown that has no
// time set.
TEST_F(GameplayControllerTest, AnUntimedLevelHidesBothSlotsAndItsObjectiveButtonKeepsTheClockStopped) {
    start(2);
    EXPECT_FALSE(world().findPath("/Ui/TimeSlot")->activeSelf());
    EXPECT_FALSE(world().findPath("/Ui/CheckpointSlot")->activeSelf());
    GameplayButtonsHandler::Instance->HideObjective();
    seconds(1.0);
    EXPECT_FALSE(Timer::Instance->isRunning());
}

TEST_F(GameplayControllerTest, OutsideCareerModeOnlyTheWorldIsSetUp) {
    // Level 1 is a valid entry of the table, so the missing car and level come from the mode
    // alone. The environment is still placed, and the career branch stays inactive as written in
    // the file.
    start(1, 2);
    EXPECT_EQ(controller().selectedCar.get(), nullptr);
    EXPECT_EQ(controller().selectedLevelInfo, nullptr);
    EXPECT_FALSE(world().findPath("/Career")->activeSelf());
    EXPECT_NE(world().findPath("/Env"), nullptr);
}

TEST_F(GameplayControllerTest, ALevelPastTheTableOpensTheLevelList) {
    loader();
    // The table holds indices 0 to 2, so 3 is the first value past its end and -1 lies before its
    // start. Both leave the car unset and ask for the level list.
    for (int level : {3, -1}) {
        loads.clear();
        start(level);
        EXPECT_EQ(controller().selectedCar.get(), nullptr);
        // The test's own direct load of the career scene does not pass through the recorder, so
        // the single entry is the one the controller asked for.
        ASSERT_EQ(loads.size(), 1u) << level;
        EXPECT_EQ(loads[0], "LevelSelection");
    }
}

TEST_F(GameplayControllerTest, SpeedAlwaysShowsOneDecimal) {
    EXPECT_EQ(GameplayController::speedLabel(0.0f), "0.0");
    // Rounded to the nearest tenth, not cut off, which would give 45.4. Whole numbers keep their
    // zero, so the readout does not change its format as the speed changes.
    EXPECT_EQ(GameplayController::speedLabel(45.46f), "45.5");
    EXPECT_EQ(GameplayController::speedLabel(120.0f), "120.0");
}

}  // namespace
}  // namespace zv::game::test
