/*
 * Covers how a world finds objects by tag, name, path and component type, how it delivers text
 * messages by name, and how transforms combine rotations and parents. Inactive objects matter
 * throughout the lookups: most searches pass over them, while a full path still reaches them. The
 * transform tests use quarter turns and small offsets, so that expected positions can be worked
 * out by hand.
 */
#include "SceneTestSupport.h"

#include <glm/gtc/epsilon.hpp>

namespace zv::test {
namespace {

using LookupTest = WorldTest;

TEST_F(LookupTest, ByTagNamePathAndType) {
    auto& a = world().createObject("car");
    a.setTag("Player");
    auto& b = world().createObject("car2");
    b.setTag("Player");
    auto& hidden = world().createObject("hidden");
    hidden.setTag("Player");
    hidden.addComponent<Recorder>();
    hidden.setActive(false);
    auto& wheel = world().createObject("Wheel", &a);
    auto& r = wheel.addComponent<Recorder>();

    EXPECT_EQ(world().findWithTag("Player"), &a);
    // Three objects carry the tag, but the hidden one is inactive and is left out.
    EXPECT_EQ(world().findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(world().findWithTag("Nobody"), nullptr);
    EXPECT_EQ(world().find("Wheel"), &wheel);
    EXPECT_EQ(world().find("car/Wheel"), &wheel);
    EXPECT_EQ(world().find("hidden"), nullptr);  // inactive
    EXPECT_EQ(world().findPath("/hidden"), &hidden);
    // The argument says whether inactive objects count: with true both Recorders are found, with
    // false only the one on the wheel.
    EXPECT_EQ(world().findObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(world().findObjectsOfType<Recorder>(false).size(), 1u);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(wheel.getComponentInParent<Recorder>(), &r);
    // The search begins at the object itself and goes up. The wheel finds its own Recorder; the
    // car has none, and the one on its child does not count.
    EXPECT_EQ(a.getComponentInParent<Recorder>(), nullptr);
    a.setTag("Untagged");
    EXPECT_EQ(world().findWithTag("Player"), &b);
}

TEST_F(LookupTest, MessagesByNameCarryOneText) {
    auto& o = world().createObject("Receiver");
    auto& r = o.addComponent<Recorder>();
    world().sendMessage("Receiver", "Shout", "LOADED");
    world().sendMessage("Receiver", "Tick", "ignored text");
    world().sendMessage("Receiver", "Nope", "x");
    world().sendMessage("Nobody", "Shout", "x");
    EXPECT_EQ(r.heard, std::vector<std::string>{"LOADED"});
    EXPECT_EQ(r.ticks, 1);
    // The two failures are told apart in the log: an object that does not take the message, and a
    // name that no active object has.
    EXPECT_TRUE(log::contains("message \"Nope\" has no receiver"));
    EXPECT_TRUE(log::contains("no active object named \"Nobody\""));
}

TEST(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
    // A point on +x turned 90 degrees about z lands on +y; then 90 about x takes +y to +z;
    // then 90 about y takes +z to +x.
    glm::quat q = quatFromEuler({90, 90, 90});
    glm::vec3 p = q * glm::vec3(1, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p, glm::vec3(1, 0, 0), 1e-5f))) << p.x << " " << p.y << " " << p.z;
    glm::quat z = quatFromEuler({0, 0, 90});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(z * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 1e-5f)));
    const glm::vec3 cases[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 0}, {30, 359, 1}};
    for (auto e : cases) {
        glm::quat a = quatFromEuler(e);
        glm::quat b = quatFromEuler(eulerFromQuat(a));
        // The angles may come back as a different triple for the same turn, so rotations are
        // compared instead. q and -q turn alike, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST_F(LookupTest, ParentingKeepsOrDropsTheWorldPose) {
    auto& p = world().createObject("p");
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});
    auto& c = world().createObject("c");
    c.transform().setPosition({10, 0, 5});
    c.transform().setParent(&p.transform(), true);
    EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
    // The world offset from the parent is (0, 0, 5). Undoing 90 degrees about y takes +z to -x,
    // giving (-5, 0, 0), and undoing the scale of 2 gives (-2.5, 0, 0).
    EXPECT_NEAR(glm::distance(c.transform().localPosition(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(c.transform().lossyScale().x, 1.0f, 1e-5f);
    p.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
    c.transform().setParent(nullptr, false);
    // With false the local position is kept and read as a world position, so the object jumps to
    // (-2.5, 0, 0).
    EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(world().roots().size(), 2u);
    // A cycle is refused.
    p.transform().setParent(&c.transform());
    // p already hangs under c, so this call would close a loop; c stays a root.
    c.transform().setParent(&p.transform());
    EXPECT_EQ(c.transform().parent(), nullptr);
}

}  // namespace
}  // namespace zv::test
