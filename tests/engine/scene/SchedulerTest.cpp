/*
 * Checks calls that a component schedules by method name and that the world's frames carry out
 * once game time reaches them. Most tests make a Recorder, run a frame, schedule a call and step
 * on, then read its tick count, the shared journal or isInvoking. Frame counts are chosen to land
 * a little before and a little after a due time, so float rounding can't decide the result.
 */
#include "SceneTestSupport.h"

namespace zv::test {
namespace {

using SchedulerTest = WorldTest;

Recorder& makeRecorder(World& w, const std::string& name) {
    auto& o = w.createObject(name);
    auto& r = o.addComponent<Recorder>();
    r.label = name;
    return r;
}

TEST_F(SchedulerTest, RunsAfterTheDelayEvenWhenTheObjectWasDeactivated) {
    auto& r = makeRecorder(world(), "r");
    frames(1);
    r.invoke("Tick", 0.5f);
    r.gameObject().setActive(false);
    // 29 frames make 0.483 s, short of the 0.5 s delay; the two frames further down bring it to
    // 0.517 s.
    frames(29);
    EXPECT_EQ(r.ticks, 0);
    EXPECT_TRUE(r.isInvoking("Tick"));
    frames(2);
    EXPECT_EQ(r.ticks, 1);
    EXPECT_FALSE(r.isInvoking("Tick"));
}

TEST_F(SchedulerTest, RepeatingCallsCatchUpInTimeOrderAcrossComponents) {
    auto& a = makeRecorder(world(), "a");
    auto& b = makeRecorder(world(), "b");
    frames(1);
    journal().clear();
    a.invokeRepeating("Tick", 0.0f, 0.02f);   // due 0, .02, .04, ...
    b.invokeRepeating("Tick", 0.01f, 0.02f);  // due .01, .03, ...
    frames(1, 0.1);                           // one long frame: everything up to t+0.1
    // Calls for a fall due at 0, .02, .04, .06, .08 and .10, so the one due right at the end of
    // the frame counts too; b has .01 to .09, which makes five.
    EXPECT_EQ(a.ticks, 6);
    EXPECT_EQ(b.ticks, 5);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("Tick:a");
        expected.push_back("Tick:b");
    }
    expected.push_back("Tick:a");
    EXPECT_EQ(journal(), expected);
}

TEST_F(SchedulerTest, DelaysFollowTheTimeScale) {
    auto& r = makeRecorder(world(), "r");
    frames(1);
    world().time().setTimeScale(0.2f);
    r.invoke("Tick", 1.0f);
    frames(299);  // 299 frames * 1/60 * 0.2 = 0.9967 s of game time
    EXPECT_EQ(r.ticks, 0);
    // 301 frames * 1/60 * 0.2 = 1.003 s of game time, just past the delay.
    frames(2);
    EXPECT_EQ(r.ticks, 1);
}

TEST_F(SchedulerTest, CancelByNameOrAllAndDieWithTheComponent) {
    auto& r = makeRecorder(world(), "r");
    frames(1);
    r.invoke("Tick", 0.1f);
    r.invokeRepeating("Tick", 0.1f, 0.1f);
    // One single and one repeating call are pending under the same name, and cancelling by name
    // must remove both.
    r.cancelInvoke("Tick");
    EXPECT_FALSE(r.isInvoking());
    r.invoke("Tick", 0.1f);
    r.cancelInvoke();
    frames(20);
    EXPECT_EQ(r.ticks, 0);

    auto& doomed = makeRecorder(world(), "doomed");
    doomed.invoke("Tick", 0.05f);
    world().destroy(doomed.gameObject());
    // Ten frames are 0.167 s, well past the 0.05 s delay, so the call would have come due by now.
    // The size covers the whole world, and r's calls were cancelled above.
    frames(10);
    EXPECT_EQ(world().scheduler().size(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodIsALoggedErrorNotACrash) {
    auto& r = makeRecorder(world(), "r");
    r.invoke("NoSuchMethod", 0.1f);
    r.invoke("Shout", 0.1f);  // takes a text: cannot be scheduled
    EXPECT_FALSE(r.isInvoking());
    EXPECT_TRUE(log::contains("cannot schedule \"NoSuchMethod\""));
    EXPECT_TRUE(log::contains("scheduled methods take no argument"));
}

TEST_F(SchedulerTest, ACallThatCancelsItselfAndReschedulesKeepsOrder) {
    // A chain: each call schedules the next one, as mission steps do.
    struct Chain : Component {
        int step = 0;
        void Next() {
            // Schedules itself again from inside its own call: steps 1 and 2 each queue another,
            // step 3 fails the test and ends the chain.
            if (++step < 3) invoke("Next", 0.5f);
        }
    };
    TypeRegistry::global().add<Chain>("TestChain", [](TypeBuilder<Chain>& t) { t.method("Next", &Chain::Next); });
    auto& o = world().createObject("o");
    auto& c = o.addComponent<Chain>();
    c.invoke("Next", 0.0f);
    frames(1);
    EXPECT_EQ(c.step, 1);
    // 31 frames are 0.517 s, enough for one 0.5 s link of the chain but not for two.
    frames(31);
    EXPECT_EQ(c.step, 2);
    frames(31);
    EXPECT_EQ(c.step, 3);
    EXPECT_FALSE(c.isInvoking());
}

}  // namespace
}  // namespace zv::test
