// The city's traffic: a car drives its loop of corners, wraps round it, and stops behind the
// player's car instead of driving into it, then goes on once the way is clear.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/traffic/TrafficCar.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Checks a traffic car that follows a closed loop of corners and halts for the player. car()
// builds a rectangular route and runs one frame so that the car has started. The tests then query
// points along the loop directly, or let time pass and compare position and speed.
class TrafficCarTest : public GameplayTest {
protected:
    /// A 40 m by 20 m loop from the origin: east, north, west, south.
    TrafficCar& car(float speedKmh = 36.0f) {
        GameObject& route = world().createObject("Route");
        const glm::vec3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}};
        // The corners are children of the route, and the order in which they are created is the
        // order in which they are driven.
        for (const glm::vec3& c : corners) world().createObject("Corner", &route).transform().setPosition(c);
        GameObject& o = world().createObject("Traffic");
        auto& t = o.addComponent<TrafficCar>();
        t.route = &route;
        t.speedKmh = speedKmh;
        frames(1);
        return t;
    }
};

TEST_F(TrafficCarTest, PointsAlongTheLoopWrapRound) {
    TrafficCar& t = car();
    EXPECT_FLOAT_EQ(t.loopLength(), 120.0f);
    struct Case {
        float at;
        glm::vec3 point, direction;
    };
    // Distances run from the first corner. 50 is the 40 m side plus 10 m north, 70 is 60 m plus 10
    // m west. Past the end, 130 wraps to 10; before the start, -10 becomes 110, which is 10 m down
    // the last side.
    const Case cases[] = {{10, {10, 0, 0}, {1, 0, 0}}, {50, {40, 0, 10}, {0, 0, 1}}, {70, {30, 0, 20}, {-1, 0, 0}},
                          {130, {10, 0, 0}, {1, 0, 0}}, {-10, {0, 0, 10}, {0, 0, -1}}};
    for (const Case& c : cases) {
        glm::vec3 dir;
        const glm::vec3 p = t.pointAt(c.at, &dir);
        EXPECT_LT(glm::length(p - c.point), 1e-3f) << c.at;
        EXPECT_LT(glm::length(dir - c.direction), 1e-3f) << c.at;
    }
}

TEST_F(TrafficCarTest, DrivesItsLoopAndStopsBehindThePlayerUntilTheWayIsClear) {
    TrafficCar& t = car(36.0f);  // 10 m/s
    seconds(1.0);
    const glm::vec3 p = t.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1.0f);
    EXPECT_NEAR(p.z, 0.0f, 0.3f);
    // The player appears only after the car has started, so the car must notice one that arrives
    // later.
    GameObject& player = world().createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({20.0f, 0.0f, 0.5f});  // 10 m ahead, in its lane
    EXPECT_TRUE(t.blocks(player.transform().position()));
    EXPECT_FALSE(t.blocks({0.0f, 0.0f, 0.0f})) << "behind it";
    EXPECT_FALSE(t.blocks({20.0f, 0.0f, 6.0f})) << "in the next lane";
    // At 10 m/s three seconds would carry the car 30 m, well past the player, so it has to brake
    // to stay behind.
    seconds(3.0);
    EXPECT_FLOAT_EQ(t.speed(), 0.0f);
    EXPECT_LT(t.transform().position().x, 20.0f - 2.0f) << "it stopped short of the player";
    player.transform().setPosition({-50.0f, 0.0f, -50.0f});
    seconds(2.0);
    EXPECT_NEAR(t.speed(), 10.0f, 1e-3f);
}

TEST_F(TrafficCarTest, ARouteOfOneCornerLeavesTheCarStandingWithOneLine) {
    GameObject& route = world().createObject("Route");
    // A single corner gives a loop without length or direction, so there is nothing to drive
    // along.
    world().createObject("Corner", &route);
    auto& t = world().createObject("Lonely").addComponent<TrafficCar>();
    t.route = &route;
    frames(1);
    seconds(1.0);
    EXPECT_FLOAT_EQ(t.speed(), 0.0f);
    EXPECT_TRUE(log::contains("traffic car \"Lonely\": its route needs two corners or more; it stands still"));
}

}  // namespace
}  // namespace zv::game::test
