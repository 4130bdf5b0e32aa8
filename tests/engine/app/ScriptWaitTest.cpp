// A script's wait counts game time, so a slowed game waits longer; while the game stands still
// (time scale 0, under a pause screen) it counts frame time instead, so the wait still ends.
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

TEST(ScriptWaitTest, AWaitLastsItsGameTimeOrItsFrameTimeWhileTheGameStandsStill) {
    registerAllTypes();
    log::setEchoToStderr(false);
    struct Case {
        float timeScale;
        int frames;  // at 1/60 s each, for {"wait": 1}
    };
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{0.0f, 60}}) {
        SCOPED_TRACE(c.timeScale);
        World world;
        world.time().setTimeScale(c.timeScale);
        AppContext ctx;
        ctx.headless = true;
        ctx.world = &world;
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.loadText(R"([{"wait": 1}])", "wait", error)) << error;
        int frames = 0;
        while (runner.advance(world, ctx) == ScriptRunner::Status::Running && frames < 1000) {
            world.frame(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(runner.status(), ScriptRunner::Status::Passed);
        EXPECT_NEAR(frames, c.frames, 1);
    }
    log::setEchoToStderr(true);
}

}  // namespace
}  // namespace zv
