// The steering wheel's tuning in scene files: a speed it is divided by must be above 0, and the
// content check refuses the file with one line naming the value.
#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "game/vehicle/SteeringWheelRotation.h"

namespace zv::game::test {
namespace {

using SteeringWheelTest = VehicleWorldTest;

// The bad values and the good one go into the same scene file in turn, so the last load shows that
// the rest of the file is valid and only the value was refused.
TEST_F(SteeringWheelTest, ALowestSpeedAtSteerNotAboveZeroIsRefused) {
    struct Case {
        const char* value;
        const char* line;
    };
    // The expected path counts from 0: Car is the second object, hence /objects/1, and the wheel
    // is its first component, hence /components/0.
    const Case cases[] = {
        {"0", "scenes/Wheel.json: /objects/1/components/0/fields/lowestSpeedAtSteer: expected a number above 0, found the number 0"},
        {"-3", "scenes/Wheel.json: /objects/1/components/0/fields/lowestSpeedAtSteer: expected a number above 0, found the number -3"},
        {"\"fast\"", "scenes/Wheel.json: /objects/1/components/0/fields/lowestSpeedAtSteer: expected a number, found the text \"fast\""},
    };
    // The history is cleared for each value, so the count of 1 covers this load alone.
    for (const Case& c : cases) {
        log::clearHistory();
        // The value is pasted in as raw JSON, which is why the text case brings its own quotes:
        // "fast" arrives as a string, -3 as a number.
        writeScene("Wheel", std::string(R"([{"id": "w", "name": "Rim"},
            {"name": "Car", "components": [{"type": "SteeringWheelRotation",
             "fields": {"steerWheel": "w", "lowestSpeedAtSteer": )") + c.value + "}}]}]");
        EXPECT_FALSE(world_->loadSceneNow("Wheel")) << c.value;
        EXPECT_EQ(logCount(c.line), 1) << c.value << "\n" << (log::lines().empty() ? "" : log::lines().back());
    }
    writeScene("Wheel", R"([{"id": "w", "name": "Rim"},
        {"name": "Car", "components": [{"type": "SteeringWheelRotation",
         "fields": {"steerWheel": "w", "lowestSpeedAtSteer": 30}}]}])");
    ASSERT_TRUE(world_->loadSceneNow("Wheel"));
    frame();
    auto* w = world_->findPath("/Car")->getComponent<SteeringWheelRotation>();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->lowestSpeedAtSteer.value, 30.0f);
}

}  // namespace
}  // namespace zv::game::test
