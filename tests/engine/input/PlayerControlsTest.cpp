// The player's controls kept between runs: the round trip through the controls file, a damaged
// file set aside, values out of range, and the steering feel shaping the keys' ramp and the stick.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/input/ControlsFile.h"
#include "tests/engine/input/InputTestSupport.h"
#include "engine/input/PlayerControls.h"

namespace zv::testing {
namespace {

class PlayerControlsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("zv-controls-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = std::make_unique<ControlsFile>(dir_ / "controls.json");
    }
    void TearDown() override {
        system.controls().detach();
        InputTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& text) { std::ofstream(file_->path()) << text; }
    /// A fresh start of the game: stock bindings, then what the file holds.
    void restart() {
        input().reset();
        system.controls().attach(input(), file_.get());
    }
    PlayerControls& controls() { return system.controls(); }

    std::filesystem::path dir_;
    std::unique_ptr<ControlsFile> file_;
};

TEST_F(PlayerControlsTest, BindingsAndFeelComeBackAfterARestart) {
    restart();
    ActionMap& map = input().actions();
    ASSERT_TRUE(map.bindKey(map.find("Vertical +"), 0, SDLK_k).ok);
    controls().bindingsChanged();
    controls().setFeel({5.0f, 1.5f, 0.3f, false});
    restart();
    EXPECT_EQ(input().actions().actions()[input().actions().find("Vertical +")].keys[0], SDLK_k);
    EXPECT_EQ(controls().feel(), (SteeringFeel{5.0f, 1.5f, 0.3f, false}));
    inject().setKey("K", true);
    frames();
    EXPECT_GT(input().getAxis("Vertical"), 0.0f);
}

TEST_F(PlayerControlsTest, ResetPutsBindingsAndFeelBackAndKeepsThat) {
    restart();
    ActionMap& map = input().actions();
    ASSERT_TRUE(map.bindKey(map.find("Jump"), 0, SDLK_j).ok);
    controls().setFeel({8.0f, 2.0f, 0.0f, false});
    controls().resetToDefaults();
    restart();
    EXPECT_TRUE(input().actions().isDefault());
    EXPECT_EQ(controls().feel(), SteeringFeel{});
}

TEST_F(PlayerControlsTest, ADamagedFileIsSetAsideAndTheDefaultsApply) {
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } cases[] = {
        {"not JSON", "{\"bindings\": ", "is not valid JSON"},
        {"not an object", "[1, 2]", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log::clearHistory();
        write(c.text);
        restart();
        EXPECT_TRUE(log::contains(c.says));
        EXPECT_TRUE(log::contains("set aside as controls.json.corrupt-"));
        EXPECT_FALSE(std::filesystem::exists(file_->path()));
        EXPECT_TRUE(input().actions().isDefault());
        // The next save writes a good file beside the kept one.
        EXPECT_TRUE(controls().save());
        std::string problem;
        EXPECT_TRUE(file_->read(problem).has_value()) << problem;
        std::filesystem::remove(file_->path());
    }
}

TEST_F(PlayerControlsTest, ValuesOutsideTheirRangesAreBroughtInWithALine) {
    write(R"({"keyboardSteering": 50, "padSteering": "fast", "padDeadZone": -1, "vibration": 1})");
    restart();
    const SteeringFeel& f = controls().feel();
    EXPECT_EQ(f.keyboardSteering, SteeringFeel::kKeyboardMax);
    EXPECT_EQ(f.padSteering, 1.0f);
    EXPECT_EQ(f.padDeadZone, 0.0f);
    EXPECT_TRUE(f.vibration);
    EXPECT_TRUE(log::contains("controls: keyboardSteering: 50 is outside 1 to 8; using the nearest"));
    EXPECT_TRUE(log::contains("controls: padSteering: expected a number"));
    EXPECT_TRUE(log::contains("controls: vibration: expected true or false"));
}

TEST_F(PlayerControlsTest, SteeringFeelShapesTheKeysRampAndTheStick) {
    restart();
    // Keys: 6 units a second is 0.1 a frame up, 0.2 a frame back; the throttle keeps the stock ramp.
    controls().setFeel({6.0f, 1.0f, 0.15f, true});
    inject().setKey("Right", true);
    inject().setKey("W", true);
    frames(3);
    EXPECT_NEAR(input().getAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_NEAR(input().getAxis("Vertical"), 0.15f, 1e-4f);
    inject().setKey("Right", false);
    frames(1);
    EXPECT_NEAR(input().getAxis("Horizontal"), 0.1f, 1e-4f);

    // Stick: a push of 0.3 is inside a 0.35 dead zone; past it the curve follows the sensitivity.
    const struct {
        float sensitivity, deadZone, push, expected;
    } rows[] = {
        {1.0f, 0.35f, 0.30f, 0.0f},
        {1.0f, 0.0f, 0.25f, 0.125f},   // 0.25 ^ 1.5
        {1.5f, 0.0f, 0.25f, 0.25f},    // 0.25 ^ 1 : more of the wheel for a small push
        {0.5f, 0.0f, 0.5f, 0.125f},    // 0.5 ^ 3
        {1.0f, 0.2f, 0.6f, 0.353553f}, // ((0.6 - 0.2) / 0.8) ^ 1.5
    };
    for (const auto& r : rows) {
        controls().setFeel({3.0f, r.sensitivity, r.deadZone, true});
        input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, r.push));
        frames();
        EXPECT_NEAR(input().getAxis("Horizontal"), r.expected, 1e-3f)
            << "sensitivity " << r.sensitivity << " dead zone " << r.deadZone << " push " << r.push;
    }
}

}  // namespace
}  // namespace zv::testing
