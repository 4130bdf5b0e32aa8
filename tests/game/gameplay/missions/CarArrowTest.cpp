// The guiding arrow: it looks at the active object tagged "CarArrowTarget", moves on to the next
// one within a frame when the current one hides, and keeps its heading while there is none.
#include <gtest/gtest.h>

#include "game/gameplay/missions/CarArrow.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

class CarArrowTest : public MissionsTest {
protected:
    GameObject& target(const std::string& name, glm::vec3 at, bool shown) {
        GameObject& t = world().createObject(name);
        t.setTag("CarArrowTarget");
        t.transform().setPosition(at);
        t.setActive(shown);
        return t;
    }
    /// The arrow's forward axis on the ground, as a heading in degrees (0 along +z, 90 along +x).
    static float heading(const GameObject& o) {
        const glm::vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(CarArrowTest, ItTurnsToTheShownTargetAndOnToTheNextWhenThatOneHides) {
    GameObject& first = target("First", {10.0f, 0.0f, 0.0f}, true);
    GameObject& second = target("Second", {0.0f, 0.0f, -10.0f}, false);
    GameObject& arrow = world().createObject("CarArrow");
    auto& a = arrow.addComponent<CarArrow>();
    frames(1);
    EXPECT_EQ(a.target.get(), &first);
    EXPECT_NEAR(heading(arrow), 90.0f, 0.01f);
    EXPECT_NEAR(arrow.transform().up().y, 1.0f, 0.01f) << "the world's up stays up";

    first.setActive(false);
    second.setActive(true);
    frames(2);
    EXPECT_EQ(a.target.get(), &second);
    EXPECT_NEAR(std::fabs(heading(arrow)), 180.0f, 0.01f);
}

TEST_F(CarArrowTest, WithNoTargetShownItKeepsItsLastHeading) {
    GameObject& only = target("Only", {-10.0f, 0.0f, 0.0f}, true);
    GameObject& arrow = world().createObject("CarArrow");
    auto& a = arrow.addComponent<CarArrow>();
    frames(1);
    ASSERT_NEAR(heading(arrow), -90.0f, 0.01f);
    only.setActive(false);
    arrow.transform().setPosition({5.0f, 0.0f, 5.0f});  // the car drives on
    frames(10);
    EXPECT_EQ(a.target.get(), nullptr);
    EXPECT_NEAR(heading(arrow), -90.0f, 0.01f);
}

}  // namespace
}  // namespace zv::game::test
