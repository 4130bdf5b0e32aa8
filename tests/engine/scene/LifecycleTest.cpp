/*
 * Pins down the order and the number of times a component's hooks run: created, enabled, start,
 * update, physics step and disabled. Objects come from scene files, from a prefab or from code.
 * Recorder components journal each hook under their label, and the tests compare whole journals or
 * the positions of entries. Created and enabled run within the call that activates an object,
 * while start waits for the next frame.
 */
#include "SceneTestSupport.h"

namespace zv::test {
namespace {

using LifecycleTest = WorldTest;

// Every created hook of a load runs before the first start hook, and starts run before updates.
TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyStart) {
    writeScene("A", R"([
        {"name": "a", "components": [{"type": "Recorder", "fields": {"label": "a"}}],
         "children": [{"name": "b", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]},
        {"name": "c", "components": [{"type": "Recorder", "fields": {"label": "c"}}]}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    frames(1);
    int lastCreated = std::max({journalIndex("created:a"), journalIndex("created:b"), journalIndex("created:c")});
    // Comparing the latest created with the earliest start covers every pair at once. A start that
    // did not run has index -1, which pulls the minimum below 0 and stops the test at the
    // assertion.
    int firstStart = std::min({journalIndex("start:a"), journalIndex("start:b"), journalIndex("start:c")});
    ASSERT_GE(lastCreated, 0);
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastCreated, firstStart);
    EXPECT_EQ(world().activeSceneName(), "A");
}

// A component that instantiates a prefab during an update: the copy's components are all created at
// once, and none starts until the next frame's start phase, before its first update.
class Spawner : public Component {
public:
    void onUpdate() override {
        // Without the flag each update would add another copy, and spawned would point at the
        // newest one.
        if (!done) spawned = world().instantiate("prefabs/pair.json");
        done = true;
    }
    bool done = false;
    GameObject* spawned = nullptr;
};

TEST_F(LifecycleTest, InstantiationCreatesEveryComponentBeforeAnyStarts) {
    write("prefabs/pair.json", R"({"prefab": {"name": "pair",
        "components": [{"type": "Recorder", "fields": {"label": "p1"}}],
        "children": [{"name": "kid", "components": [{"type": "Recorder", "fields": {"label": "p2"}}]}]}})");
    auto& host = world().createObject("host");
    auto& spawner = host.addComponent<Spawner>();
    frames(1);
    ASSERT_NE(spawner.spawned, nullptr);
    // The copy is made in the update phase, after this frame's starts have run, so its components
    // are created but still not started.
    EXPECT_EQ(journalIndex("start:p1"), -1);
    EXPECT_GE(journalIndex("created:p2"), 0);
    auto* rec = spawner.spawned->getComponent<Recorder>();
    // Update logging is switched on between the two frames, so the "update:p1" entry comes from
    // the second one.
    rec->logUpdates = true;
    frames(1);
    EXPECT_LT(journalIndex("created:p2"), journalIndex("start:p1"));
    EXPECT_LT(journalIndex("start:p1"), journalIndex("update:p1"));
}

TEST_F(LifecycleTest, TogglingRunsBecameActiveAndDisabledEachTime) {
    auto& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.label = "r";
    frames(1);
    journal().clear();
    o.setActive(false);
    o.setActive(true);
    r.setEnabled(false);
    r.setEnabled(true);
    o.setActive(false);
    r.setEnabled(false);  // while inactive: no hook
    o.setActive(true);    // disabled component: no hook
    // A hook runs when the combined state of object and component changes. The first five calls
    // each flip it; the last two leave it inactive, so seven calls give five entries.
    EXPECT_EQ(journal(), (std::vector<std::string>{"disabled:r", "enabled:r", "disabled:r", "enabled:r", "disabled:r"}));
}

TEST_F(LifecycleTest, ObjectThatStartsInactiveIsCreatedAtFirstActivation) {
    writeScene("A", R"([{"name": "sleeper", "active": false,
        "components": [{"type": "Recorder", "fields": {"label": "s"}}]}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    frames(3);
    EXPECT_EQ(journalIndex("created:s"), -1);
    world().findPath("/sleeper")->setActive(true);
    // Both hooks have run by the time setActive returns, with no frame in between. Only start
    // needs the next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"created:s", "enabled:s"}));
    frames(1);
    EXPECT_GE(journalIndex("start:s"), 0);
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForTheParent) {
    auto& parent = world().createObject("parent");
    parent.setActive(false);
    auto& child = world().createObject("child", &parent);
    auto& r = child.addComponent<Recorder>();
    r.label = "c";
    EXPECT_FALSE(child.activeInHierarchy());
    // The whole journal is checked, not just "created:c", because a hook run inside addComponent
    // would have come before the label was set.
    EXPECT_TRUE(journal().empty());
    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"created:c", "enabled:c"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButDoesNotStartUntilEnabled) {
    writeScene("A", R"([{"name": "x", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "x"}}]}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"created:x"}));
    world().findPath("/x")->getComponent<Recorder>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"created:x", "enabled:x", "start:x"}));
}

// Physics-step hooks run at a fixed 1/60 s of game time: a long frame runs several, a short one none.
class Stepper : public Component {
public:
    void onPhysicsStep() override {
        ++steps;
        seenDelta = world().time().delta();
    }
    int steps = 0;
    float seenDelta = 0;
};

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAtAFixedStep) {
    auto& o = world().createObject("o");
    auto& s = o.addComponent<Stepper>();
    // A frame of zero length gets the component started without adding any time to the step count.
    frames(1, 0.0);  // start
    frames(1, 0.05);  // 3 steps of 1/60
    EXPECT_EQ(s.steps, 3);
    EXPECT_FLOAT_EQ(s.seenDelta, 1.0f / 60.0f);
    world().time().setTimeScale(0.2f);
    // 5 × 1/60 × 0.2 = 1/60 s. No single frame fills a step, so the unused time has to carry over
    // from frame to frame.
    frames(5, 1.0 / 60.0);  // 5 frames at 0.2 = one step
    EXPECT_EQ(s.steps, 4);
    world().time().setTimeScale(1.0f);
    frames(1, 5.0);  // clamped to 0.1 s: 6 steps, no spiral
    // 4 steps so far plus 0.1 × 60 = 6 makes 10. The full 5 s would have asked for 300.
    EXPECT_EQ(s.steps, 10);
}

}  // namespace
}  // namespace zv::test
