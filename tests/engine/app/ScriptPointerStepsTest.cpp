// The script steps that drive the devices: a drag in canvas units spread over its seconds with the
// chosen button held only while it moves, a held "Mouse X", the first gamepad's buttons and axes
// through the controller events a real pad sends, and malformed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/Module.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace zv {
namespace {

/// Adds up what the game would read each frame.
class PointerProbe : public Component {
public:
    float movedWhileHeld[3] = {0, 0, 0};  // "Mouse X" summed over frames with button i held
    float mouseX = 0.0f;                  // the last frame's "Mouse X"
    int heldFrames[3] = {0, 0, 0};
    void clear() {
        for (int b = 0; b < 3; ++b) movedWhileHeld[b] = 0.0f, heldFrames[b] = 0;
        mouseX = 0.0f;
    }
    void onUpdate() override {
        const Input& in = world().services().get<Input>();
        mouseX = in.getAxis("Mouse X");
        for (int b = 0; b < 3; ++b)
            if (in.getMouseButton(b)) {
                movedWhileHeld[b] += mouseX;
                ++heldFrames[b];
            }
    }
};

/// What the game reads of the pad each frame.
class PadProbe : public Component {
public:
    std::vector<bool> backDown, upDown, submitHeld;
    std::vector<float> stickX;
    void onUpdate() override {
        const Input& in = world().services().get<Input>();
        backDown.push_back(in.backPressed());
        upDown.push_back(in.getKeyDown("Up"));  // the d-pad reads as the arrows too
        submitHeld.push_back(in.getButton("Submit"));
        stickX.push_back(in.gamepadStick().x);
    }
};

class ScriptPointerStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        ui::Canvas::setHeadlessScreenSize({1280.0f, 720.0f});  // 2/3 of a pixel per canvas unit
        world_.createObject("Canvas").addComponent<ui::Canvas>();
        probe_ = &world_.createObject("Probe").addComponent<PointerProbe>();
        ctx_.headless = true;
        ctx_.world = &world_;
        ctx_.provide<Input>(&input_);
        ctx_.provide<InputInjector>(&inject_);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
    }
    /// Runs the script to its end; returns the frames it took.
    int run(const std::string& text) {
        ScriptRunner runner;
        std::string error;
        EXPECT_TRUE(runner.loadText(text, "pointer", error)) << error;
        int frames = 0;
        while (runner.advance(world_, ctx_) == ScriptRunner::Status::Running && frames < 2000) {
            input_.update(1.0f / 60.0f);
            world_.frame(1.0 / 60.0);
            ++frames;
        }
        input_.update(1.0f / 60.0f);  // the frame after the last step sees its release
        EXPECT_EQ(runner.status(), ScriptRunner::Status::Passed) << runner.failure();
        return frames;
    }
    Input input_;  // the world's input, fresh for every test
    World world_;
    AppContext ctx_;
    InjectedInput inject_{input_};
    ScriptRunner runner_;
    PointerProbe* probe_ = nullptr;
};

TEST_F(ScriptPointerStepsTest, ADragMovesTheWholeDistanceWithTheButtonHeldOverItsSeconds) {
    struct Case {
        const char* button;
        int index;
    };
    for (const Case& c : {Case{"left", 0}, Case{"middle", 2}, Case{"right", 1}}) {
        SCOPED_TRACE(c.button);
        probe_->clear();
        const int frames = run(std::string(R"([{"drag": [300, 540, 1200, 540], "seconds": 0.5, "button": ")") + c.button + R"("}])");
        // 900 canvas units are 600 pixels, 0.1 of the axis per pixel.
        EXPECT_NEAR(probe_->movedWhileHeld[c.index], 60.0f, 1e-3f);
        EXPECT_GE(probe_->heldFrames[c.index], 30);
        EXPECT_LE(frames, 34);
        EXPECT_FALSE(input_.getMouseButton(c.index));  // released at the end
    }
}

TEST_F(ScriptPointerStepsTest, AMouseAxisIsHeldForItsSecondsLikeTheOtherAxes) {
    std::string error;
    ASSERT_TRUE(runner_.loadText(R"([{"axis": "Mouse X", "value": 2.5, "seconds": 0.25}, {"wait": 0.1}])", "axis", error)) << error;
    std::vector<float> seen;
    while (runner_.advance(world_, ctx_) == ScriptRunner::Status::Running && seen.size() < 100) {
        input_.update(1.0f / 60.0f);
        world_.frame(1.0 / 60.0);
        seen.push_back(probe_->mouseX);
    }
    ASSERT_EQ(runner_.status(), ScriptRunner::Status::Passed) << runner_.failure();
    ASSERT_GE(seen.size(), 20u);
    EXPECT_FLOAT_EQ(seen.front(), 2.5f);  // mouse axes are not bounded to -1..1
    EXPECT_FLOAT_EQ(seen[12], 2.5f);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);  // released when the step ends
}

TEST_F(ScriptPointerStepsTest, MalformedPointerStepsAreRefusedWhenTheScriptIsRead) {
    const char* bad[] = {
        R"([{"drag": [1, 2, 3]}])",
        R"([{"drag": [1, 2, 3, "4"]}])",
        R"([{"drag": [0, 0, 1, 1], "button": "side"}])",
        R"([{"drag": [0, 0, 1, 1], "seconds": -1}])",
        R"([{"drag": [0, 0, 1, 1], "speed": 2}])",
        R"([{"drag": "/Canvas/Next"}])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(runner_.loadText(text, "bad", error));
        EXPECT_NE(error.find("bad: step 1"), std::string::npos) << error;
    }
}

// A press is down for one frame and up the next, a hold stays down until its release, and an axis
// with seconds springs back to rest after them; each arrives as SDL's controller events.
TEST_F(ScriptPointerStepsTest, PadButtonsAndAxesArriveAsTheFirstGamepadsEvents) {
    PadProbe& pad = world_.createObject("Pad").addComponent<PadProbe>();
    std::vector<uint32_t> events;
    input_.addEventListener([&](const SDL_Event& e) { events.push_back(e.type); });
    run(R"([{"pad": "b", "action": "press"}, {"wait": 0.05},
            {"pad": "dpup", "action": "press"}, {"wait": 0.05},
            {"pad": "a", "action": "hold"}, {"wait": 0.1}, {"pad": "a", "action": "release"}, {"wait": 0.05},
            {"pad": "leftx", "value": -1, "seconds": 0.25}, {"wait": 0.05}])");
    const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(count(pad.backDown), 1);
    EXPECT_EQ(count(pad.upDown), 1);
    EXPECT_GE(count(pad.submitHeld), 6);
    EXPECT_FALSE(input_.getButton("Submit"));
    EXPECT_EQ(std::count(pad.stickX.begin(), pad.stickX.end(), -1.0f), 15);  // 0.25 s of frames
    EXPECT_EQ(pad.stickX.back(), 0.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), SDL_CONTROLLERBUTTONDOWN), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), SDL_CONTROLLERBUTTONUP), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), SDL_CONTROLLERAXISMOTION), 16);
}

TEST_F(ScriptPointerStepsTest, AnUnknownPadButtonOrAxisFailsItsStep) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {R"([{"pad": "z", "action": "press"}])", "step 1 (pad z): there is no pad button named \"z\""},
        {R"([{"pad": "leftx", "action": "hold"}])", "step 1 (pad leftx): there is no pad button named \"leftx\""},
        {R"([{"pad": "leftz", "value": 0.5}])", "step 1 (pad leftz): there is no pad axis named \"leftz\""},
        {R"([{"pad": "a", "value": 1}])", "step 1 (pad a): there is no pad axis named \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.loadText(c.script, "pad", error)) << error;
        EXPECT_EQ(runner.advance(world_, ctx_), ScriptRunner::Status::Failed);
        EXPECT_EQ(runner.failure(), c.failure);
    }
}

TEST_F(ScriptPointerStepsTest, MalformedPadStepsAreRefusedWhenTheScriptIsRead) {
    const char* bad[] = {
        R"([{"pad": "a"}])",
        R"([{"pad": "a", "action": "tap"}])",
        R"([{"pad": "a", "action": "press", "value": 1}])",
        R"([{"pad": "a", "action": "press", "seconds": 1}])",
        R"([{"pad": "leftx", "value": 1.5}])",
        R"([{"pad": "leftx", "value": "1"}])",
        R"([{"pad": 3, "action": "press"}])",
        R"([{"pad": "leftx", "value": 0.5, "speed": 1}])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(runner_.loadText(text, "bad", error));
        EXPECT_NE(error.find("bad: step 1"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zv
