/*
 * Checks coroutine tasks owned by a component. startTask runs the body up to its first co_await,
 * and the world's frames resume it from there until it finishes, is stopped, or its object is
 * deactivated or destroyed. The tests read how far a body got from the component's own fields, and
 * use the size of the world's task list to see that an ended task is really gone.
 */
#include "SceneTestSupport.h"

namespace zv::test {
namespace {

using TaskTest = WorldTest;

class Counter : public Component {
public:
    // before changes ahead of the first wait and after only once a wait is over, so the pair tells
    // starting from resuming.
    int before = 0, after = 0;
    bool finished = false;
    Task countFrames() {
        ++before;
        // Has no exit of its own, so any end to the counting must come from outside the body.
        while (true) {
            co_await nextFrame();
            ++after;
        }
    }
    Task waitThenFinish(float seconds) {
        co_await waitSeconds(seconds);
        finished = true;
    }
    Task stopSelf() {
        co_await nextFrame();
        stopAllTasks();  // stopping the running task itself ends it at its next wait
        ++after;
        co_await nextFrame();
        ++after;  // never reached
    }
};

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    auto& c = world().createObject("o").addComponent<Counter>();
    c.startTask(c.countFrames());
    EXPECT_EQ(c.before, 1);
    EXPECT_EQ(c.after, 0);
    frames(3);
    EXPECT_EQ(c.after, 3);
}

TEST_F(TaskTest, WaitSecondsFollowsTheTimeScale) {
    auto& c = world().createObject("o").addComponent<Counter>();
    world().time().setTimeScale(0.5f);
    c.startTask(c.waitThenFinish(1.0f));
    frames(110);  // 110/60*0.5 = 0.917 s of game time
    EXPECT_FALSE(c.finished);
    // 122 frames in all: 122/60*0.5 = 1.017 s of game time, just past the one second asked for.
    frames(12);
    EXPECT_TRUE(c.finished);
    EXPECT_EQ(world().tasks().size(), 0u);
}

TEST_F(TaskTest, StoppedByDeactivationDestructionOrRequest) {
    struct Case {
        const char* name;
        // Gets the world, the component and the task's id; each case uses only what its way of
        // stopping needs.
        std::function<void(World&, Counter&, uint64_t)> stop;
    };
    std::vector<Case> cases = {
        {"deactivate the object", [](World&, Counter& c, uint64_t) { c.gameObject().setActive(false); }},
        {"deactivate the parent", [](World&, Counter& c, uint64_t) { c.transform().parent()->gameObject().setActive(false); }},
        {"destroy the object", [](World& w, Counter& c, uint64_t) { w.destroy(c.gameObject()); }},
        {"stop by id", [](World&, Counter& c, uint64_t id) { c.stopTask(id); }},
        {"stop all", [](World&, Counter& c, uint64_t) { c.stopAllTasks(); }},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto& parent = world().createObject("parent");
        auto& c = world().createObject("o", &parent).addComponent<Counter>();
        uint64_t id = c.startTask(c.countFrames());
        frames(2);
        // Shows the task was really running before the stop, otherwise an unchanged count
        // afterwards would prove nothing.
        ASSERT_EQ(c.after, 2);
        tc.stop(world(), c, id);
        frames(1);  // a destroyed object is freed at the end of this frame
        EXPECT_EQ(world().tasks().size(), 0u);
        // The case's name decides this: after "destroy the object" the component has been freed
        // and c dangles, so only the task list may be checked. A new case that destroys the object
        // needs "destroy" in its name as well.
        if (std::string(tc.name).find("destroy") == std::string::npos) {
            frames(3);
            EXPECT_EQ(c.after, 2);
            // Reactivating does not bring a stopped task back.
            parent.setActive(true);
            c.gameObject().setActive(true);
            frames(2);
            EXPECT_EQ(c.after, 2);
        }
        world().destroy(parent, true);
    }
}

TEST_F(TaskTest, ATaskMayStopItself) {
    auto& c = world().createObject("o").addComponent<Counter>();
    c.startTask(c.stopSelf());
    frames(4);
    // The increment right after stopAllTasks still runs, the one behind the next wait does not,
    // which leaves exactly 1.
    EXPECT_EQ(c.after, 1);
    EXPECT_EQ(world().tasks().size(), 0u);
}

TEST_F(TaskTest, CannotStartOnAnInactiveObject) {
    auto& o = world().createObject("o");
    auto& c = o.addComponent<Counter>();
    o.setActive(false);
    // An id of 0 means no task was started. The argument countFrames() has already made the
    // coroutine by then, yet before stays 0: making a task runs none of its body.
    EXPECT_EQ(c.startTask(c.countFrames()), 0u);
    EXPECT_EQ(c.before, 0);
    EXPECT_TRUE(log::contains("a task cannot start"));
}

}  // namespace
}  // namespace zv::test
