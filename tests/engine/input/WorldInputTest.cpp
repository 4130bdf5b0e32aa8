// The input belongs to its world: each world's input module makes its own input state and
// injector, and what one world is fed never reaches another (two games, or a test beside a
// running scene, cannot press each other's keys).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/input/PlayerControls.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv::testing {
namespace {

/// An empty content folder of the test's own: the input module then keeps the engine's stock
/// bindings, whatever content folder the test program happens to be started beside (a world made
/// without a library reads "content" from the working directory, and the game's bindings file
/// there has no "Jump" action).
inline const std::shared_ptr<SceneLibrary>& emptyContent() {
    static const std::shared_ptr<SceneLibrary> library = [] {
        auto root = std::filesystem::temp_directory_path() / ("zv-world-input-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        return std::make_shared<SceneLibrary>(root);
    }();
    return library;
}

/// A world with the input module's system made the way the application makes it (headless).
struct WorldWithInput {
    WorldWithInput() : world(emptyContent()) {
        ctx.headless = true;
        ctx.world = &world;
        for (const ModuleInfo& m : registeredModules())
            if (m.name == "input" && m.createSystem) system = m.createSystem(ctx);
        if (system) world.addSystem(system.get());
    }
    ~WorldWithInput() {
        if (system) world.removeSystem(system.get());
    }
    void frame() { world.frame(1.0 / 60.0); }
    Input* input() { return world.service<Input>(); }
    InputInjector* inject() { return world.service<InputInjector>(); }

    World world;
    AppContext ctx;
    std::unique_ptr<FrameSystem> system;
};

class WorldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
    }
    void TearDown() override { log::setEchoToStderr(true); }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(emptyContent()->contentRoot(), ec);
    }
};

TEST_F(WorldInputTest, EachWorldsInputModuleProvidesItsOwnInputAndInjector) {
    WorldWithInput a, b;
    ASSERT_NE(a.input(), nullptr);
    ASSERT_NE(b.input(), nullptr);
    ASSERT_NE(a.inject(), nullptr);
    EXPECT_NE(a.input(), b.input());
    EXPECT_NE(a.inject(), b.inject());
    World bare;
    EXPECT_EQ(bare.service<Input>(), nullptr) << "a world without the input module has no input";
}

TEST_F(WorldInputTest, InputInjectedIntoOneWorldIsNotSeenByAnother) {
    WorldWithInput a, b;
    ASSERT_NE(a.inject(), nullptr);
    a.inject()->setKey("Space", true);
    a.inject()->holdAxis("Vertical", 1.0f);
    a.inject()->setPointer(200.0f, 100.0f, true);
    a.frame();
    b.frame();
    EXPECT_TRUE(a.input()->getKey(SDLK_SPACE));
    EXPECT_TRUE(a.input()->getButton("Jump"));
    EXPECT_FLOAT_EQ(a.input()->getAxis("Vertical"), 1.0f);
    EXPECT_TRUE(a.input()->getMouseButton(0));
    EXPECT_FALSE(b.input()->getKey(SDLK_SPACE));
    EXPECT_FALSE(b.input()->getButton("Jump"));
    EXPECT_FLOAT_EQ(b.input()->getAxis("Vertical"), 0.0f);
    EXPECT_FALSE(b.input()->getMouseButton(0));
    EXPECT_EQ(b.input()->mousePosition(), glm::vec2(0.0f));

    // And the other way round: b's press leaves a's state as a left it.
    b.inject()->setKey("Escape", true);
    a.inject()->setKey("Space", false);
    a.frame();
    b.frame();
    EXPECT_TRUE(b.input()->backPressed());
    EXPECT_FALSE(a.input()->backPressed());
    EXPECT_FALSE(a.input()->getKey(SDLK_SPACE));
}

TEST_F(WorldInputTest, RebindingInOneWorldLeavesTheOthersBindings) {
    WorldWithInput a, b;
    const int jump = a.input()->actions().find("Jump");
    ASSERT_GE(jump, 0);
    // Jump moves from Space to J in a only.
    a.input()->actions().clear(jump, BindDevice::Keyboard, 0);
    a.input()->actions().bindKey(jump, 0, SDLK_j);
    EXPECT_FALSE(a.input()->actions().isDefault());
    EXPECT_TRUE(b.input()->actions().isDefault());
    for (WorldWithInput* w : {&a, &b}) w->inject()->setKey("J", true);
    a.frame();
    b.frame();
    EXPECT_TRUE(a.input()->getButton("Jump"));
    EXPECT_FALSE(b.input()->getButton("Jump"));
    for (WorldWithInput* w : {&a, &b}) {
        w->inject()->setKey("J", false);
        w->inject()->setKey("Space", true);
    }
    a.frame();
    b.frame();
    EXPECT_FALSE(a.input()->getButton("Jump"));
    EXPECT_TRUE(b.input()->getButton("Jump"));
}

TEST_F(WorldInputTest, EachWorldHasItsOwnDeviceTrackerAndPlayerControls) {
    WorldWithInput a, b;
    auto* trackerA = a.world.service<InputDeviceTracker>();
    auto* trackerB = b.world.service<InputDeviceTracker>();
    auto* controlsA = a.world.service<PlayerControls>();
    auto* controlsB = b.world.service<PlayerControls>();
    ASSERT_NE(trackerA, nullptr);
    ASSERT_NE(trackerB, nullptr);
    ASSERT_NE(controlsA, nullptr);
    ASSERT_NE(controlsB, nullptr);
    EXPECT_NE(trackerA, trackerB);
    EXPECT_NE(controlsA, controlsB);

    // A touch in a makes a's hints follow the finger; b still saw nothing.
    a.inject()->setKey("Space", true);
    a.frame();
    EXPECT_EQ(trackerA->last(), InputDevice::Keyboard);
    EXPECT_EQ(trackerB->last(), InputDevice::None);
    b.inject()->setPointer(10.0f, 10.0f, true);
    b.frame();
    EXPECT_EQ(trackerB->last(), InputDevice::Mouse);
    EXPECT_EQ(trackerA->last(), InputDevice::Keyboard);

    // The steering feel chosen in one world shapes only that world's keys.
    SteeringFeel slow = controlsA->feel();
    slow.keyboardSteering = SteeringFeel::kKeyboardMin;
    controlsA->setFeel(slow);
    EXPECT_FLOAT_EQ(a.input()->axisResponse("Horizontal").sensitivity, SteeringFeel::kKeyboardMin);
    EXPECT_FLOAT_EQ(b.input()->axisResponse("Horizontal").sensitivity, controlsB->defaults().keyboardSteering);
}

}  // namespace
}  // namespace zv::testing
