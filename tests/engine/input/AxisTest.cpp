// Steering and throttle axes: the ramp of held keys, the faster return to centre, the snap on
// reversing, the gamepad's stick and triggers, and axes held by injection.
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/input/InputTestSupport.h"

namespace zv::testing {
namespace {

// Puts injected keys, pointer moves and synthesised pad and wheel events into the input system,
// runs frames of 1/60 s and checks the axis values that result. The table-driven test plays a list
// of steps, a batch of key changes and then its frames, and reads one axis after the last step.
// The other tests drive the fixture directly. Input must go in before the frame whose result is
// checked.
struct Step {
    std::vector<std::pair<const char*, bool>> keys;  // key changes before the frames
    int frames;
};
// One row of the ramp table. The expected value follows from counting frames: 30 frames of Right
// stop at 1.0, then 5 released frames at 0.1 leave 0.5. When reversing after 12 frames, 0.6 drops
// to 0 and one step gives -0.05, not 0.55.
struct RampCase {
    const char* name;
    const char* axis;
    // A key stays down until a later step releases it, so D followed by A holds both and the axis
    // falls back: 0.6 - 3 * 0.1 = 0.3.
    std::vector<Step> steps;
    float expected;
};

// Sensitivity 3 per second and gravity 6 per second at 60 frames per second: +0.05 / -0.1 a frame.
const RampCase kRampCases[] = {
    {"ramps up while held", "Horizontal", {{{{"Right", true}}, 6}}, 0.3f},
    {"stops at full", "Horizontal", {{{{"D", true}}, 30}}, 1.0f},
    {"left is negative", "Horizontal", {{{{"Left", true}}, 4}}, -0.2f},
    {"returns to centre faster", "Horizontal", {{{{"Right", true}}, 30}, {{{"Right", false}}, 5}}, 0.5f},
    {"settles at centre", "Horizontal", {{{{"Right", true}}, 30}, {{{"Right", false}}, 12}}, 0.0f},
    {"both directions centre it", "Horizontal", {{{{"D", true}}, 12}, {{{"A", true}}, 3}}, 0.3f},
    {"reversing snaps through centre", "Horizontal", {{{{"Right", true}}, 12}, {{{"Right", false}, {"Left", true}}, 1}}, -0.05f},
    {"throttle from W", "Vertical", {{{{"W", true}}, 10}}, 0.5f},
    {"brake after throttle snaps", "Vertical", {{{{"Up", true}}, 10}, {{{"Up", false}, {"S", true}}, 2}}, -0.1f},
    {"steering keys leave throttle alone", "Vertical", {{{{"Right", true}}, 10}}, 0.0f},
};

// GoogleTest finds this by argument lookup and prints the case name instead of raw bytes.
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class AxisRampTest : public InputTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(AxisRampTest, FollowsTheKeys) {
    const RampCase& c = GetParam();
    for (const Step& s : c.steps) {
        // All changes of a step land before its first frame, so one frame sees Right released and
        // Left pressed together.
        for (auto& [key, down] : s.keys) inject().setKey(key, down);
        frames(s.frames);
    }
    EXPECT_NEAR(input().getAxis(c.axis), c.expected, 1e-4f);
}

// GoogleTest accepts only letters, digits and underscores here, and names must stay unique after
// the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, AxisRampTest, ::testing::ValuesIn(kRampCases), [](const auto& param) {
    std::string n = param.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(InputTest, RawAxisIgnoresTheRamp) {
    inject().setKey("Left", true);
    frames();
    EXPECT_NEAR(input().getAxis("Horizontal"), -0.05f, 1e-4f);
    EXPECT_EQ(input().getAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, HeldAxisOverridesKeysUntilReleased) {
    inject().setKey("Right", true);
    frames(30);
    // Right stays down throughout the hold.
    inject().holdAxis("Horizontal", -0.4f);
    frames();
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), -0.4f);
    inject().releaseAxis("Horizontal");
    frames();
    // One frame is enough to read full again, which a ramp restarted from -0.4 could not reach.
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, GamepadStickAndTriggersDriveTheAxes) {
    // An exponent of 1 keeps the response linear, so 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
    input().setStickResponse({0.15f, 1.0f});
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    frames();
    EXPECT_NEAR(input().getAxis("Horizontal"), 1.0f, 1e-3f);  // analogue: no ramp
    EXPECT_NEAR(input().getAxis("Vertical"), 1.0f, 1e-3f);
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.575f));  // half way past the dead zone
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));          // inside the dead zone
    frames();
    EXPECT_NEAR(input().getAxis("Vertical"), -0.5f, 1e-3f);
    // Falls from 1 to exactly 0 in one frame, with no return ramp.
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, StickUpIsPositiveVertical) {
    input().setStickResponse({0.0f, 1.0f});
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f));  // SDL reports up as negative
    frames();
    EXPECT_NEAR(input().getAxis("Vertical"), 0.5f, 1e-3f);
}

TEST_F(InputTest, PointerMovementGivesMouseAxesForOneFrame) {
    inject().setPointer(100, 100, false);
    // Settles the starting position, so the next frame measures only the move of 30 and -20
    // pixels, at 0.1 per pixel.
    frames();
    inject().setPointer(130, 80, false);
    frames();
    EXPECT_NEAR(input().getAxis("Mouse X"), 3.0f, 1e-4f);
    EXPECT_NEAR(input().getAxis("Mouse Y"), 2.0f, 1e-4f);  // up is positive
    EXPECT_EQ(input().mousePosition(), glm::vec2(130, 80));
    frames();
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, ScrollWheelCountsNotches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.preciseY = 2.0f;
    input().handleEvent(e);
    frames();
    // Two notches at 0.1 each.
    EXPECT_NEAR(input().getAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    EXPECT_EQ(input().getAxis("Steer"), 0.0f);
    EXPECT_EQ(input().getAxis("Steer"), 0.0f);
    // The count relies on SetUp clearing the log history.
    EXPECT_EQ(log::count("no axis named 'Steer'"), 1);
}

}  // namespace
}  // namespace zv::testing
