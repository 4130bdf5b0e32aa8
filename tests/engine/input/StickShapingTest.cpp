// The gamepad's dead zone and response curve.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/StickShaping.h"

namespace zv {
namespace {

TEST(StickShapingTest, AxisTable) {
    const struct {
        float raw, deadZone, exponent, expected;
    } rows[] = {
        {0.10f, 0.15f, 1.0f, 0.0f},     // resting wobble is ignored
        {0.15f, 0.15f, 1.0f, 0.0f},     // the edge of the dead zone is still rest
        {0.575f, 0.15f, 1.0f, 0.5f},    // rescaled so that the zone's edge is 0
        {1.0f, 0.15f, 1.0f, 1.0f},      // full travel stays full
        {-0.575f, 0.15f, 1.0f, -0.5f},  // sign kept
        {0.575f, 0.15f, 2.0f, 0.25f},   // the curve bends after the dead zone
        {0.5f, 0.0f, 3.0f, 0.125f},
        {1.2f, 0.15f, 1.0f, 1.0f},      // out-of-range input is clamped
    };
    for (const auto& r : rows)
        EXPECT_NEAR(shapeAxis(r.raw, {r.deadZone, r.exponent}), r.expected, 1e-5f)
            << "raw " << r.raw << " dead zone " << r.deadZone << " exponent " << r.exponent;
}

TEST(StickShapingTest, DeadZoneIsRadialNotPerAxis) {
    // Each axis alone is inside the dead zone, but the diagonal is well outside it.
    glm::vec2 v = shapeStick({0.14f, 0.14f}, {0.15f, 1.0f});
    EXPECT_GT(glm::length(v), 0.0f);
    EXPECT_NEAR(v.x, v.y, 1e-6f);  // the direction is kept
    EXPECT_EQ(shapeStick({0.1f, 0.05f}, {0.15f, 1.0f}), glm::vec2(0.0f));
}

TEST(StickShapingTest, CornersNeverExceedFullLength) {
    glm::vec2 v = shapeStick({1.0f, 1.0f}, {0.15f, 1.5f});
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    EXPECT_NEAR(v.x, std::sqrt(0.5f), 1e-5f);
}

TEST(StickShapingTest, ZeroStickStaysZero) { EXPECT_EQ(shapeStick({0.0f, 0.0f}, {0.0f, 2.0f}), glm::vec2(0.0f)); }

}  // namespace
}  // namespace zv
