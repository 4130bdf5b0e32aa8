/*
 * Checks when a destroyed object or component disappears from lookups, references and later hooks.
 * Destruction waits for the end of a frame by default and happens within the call when the second
 * argument is true. Recorder components write their hooks to a journal, and the tests read its
 * entries or their positions after running frames.
 */
#include "SceneTestSupport.h"

namespace zv::test {
namespace {

using DestructionTest = WorldTest;

TEST_F(DestructionTest, EndOfFrameAgainstAtOnce) {
    auto& a = world().createObject("a");
    auto& ra = a.addComponent<Recorder>();
    ra.label = "a";
    auto& b = world().createObject("b");
    b.addComponent<Recorder>().label = "b";
    // Gets the start hooks out of the way, so that after the clear the journal holds destruction
    // entries alone.
    frames(1);
    journal().clear();

    // Requested from outside a frame: still there until the end of the next frame.
    world().destroy(a);
    EXPECT_EQ(world().find("a"), &a);
    EXPECT_TRUE(a.alive());
    // At once: gone from lookups now, hooks already ran.
    world().destroy(b, true);
    EXPECT_EQ(world().find("b"), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"disabled:b", "destroyed:b"}));
    Ref<GameObject> refA(&a);
    frames(1);
    EXPECT_FALSE(refA);
    EXPECT_EQ(world().find("a"), nullptr);
    // Entries 0 and 1 belong to b. The frame adds "disabled:a" at 2, so "destroyed:a" lands at 3.
    EXPECT_EQ(journalIndex("destroyed:a"), 3);
}

TEST_F(DestructionTest, ChildrenGoWithTheParentAndRefsEmpty) {
    auto& p = world().createObject("p");
    auto& c = world().createObject("c", &p);
    auto& rc = c.addComponent<Recorder>();
    rc.label = "c";
    Ref<Recorder> ref(&rc);
    frames(1);
    world().destroy(p, true);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().find("c"), nullptr);
    EXPECT_GE(journalIndex("destroyed:c"), 0);
    frames(1);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingDuringUpdateSkipsTheVictimsLaterHooks) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void onUpdate() override {
            if (victim) world().destroy(*victim, true);
        }
    };
    // The killer is made before its victim, and the test relies on its update running first.
    auto& k = world().createObject("k").addComponent<Killer>();
    auto& v = world().createObject("v");
    auto& rv = v.addComponent<Recorder>();
    rv.label = "v";
    rv.logUpdates = true;
    k.victim = &v;
    frames(1);
    EXPECT_EQ(journalIndex("update:v"), -1);
    EXPECT_GE(journalIndex("destroyed:v"), 0);
}

TEST_F(DestructionTest, ComponentAloneCanBeDestroyed) {
    auto& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.label = "r";
    frames(1);
    // Without the second argument the component goes at the end of the next frame, so a frame must
    // run before the check.
    world().destroy(r);
    frames(1);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o.alive());
}

}  // namespace
}  // namespace zv::test
