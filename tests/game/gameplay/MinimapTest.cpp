// The HUD minimap: where a point lands relative to the car (nose up, or north up when the map does
// not turn), points past the range pinned to the rim in their own direction, and the dots the map
// keeps for the active "MapPoint" objects of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Minimap.h"
#include "game/gameplay/MinimapRoads.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

constexpr float kRange = 100.0f;
constexpr float kRadius = 90.0f;  // a 200-unit map with 20-unit dots: 100 - 10

void expectNear(glm::vec2 have, glm::vec2 want, const char* what) {
    EXPECT_NEAR(have.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(have.y, want.y, 1e-3f) << what;
}

TEST(MinimapPlacement, PointsSitRelativeToTheCarWithItsNoseUp) {
    const glm::vec3 car{10.0f, 0.0f, -20.0f};
    const glm::vec3 north{0, 0, 1}, east{1, 0, 0}, south{0, 0, -1};
    struct Case {
        const char* what;
        glm::vec3 forward;
        glm::vec3 offset;  // point minus car
        bool rotate;
        glm::vec2 want;
    };
    const Case cases[] = {
        {"facing north, a point ahead", north, {0, 0, 50}, true, {0, 45}},
        {"facing north, a point to the east is right", north, {50, 0, 0}, true, {45, 0}},
        {"facing east, a point to the east is ahead", east, {50, 0, 0}, true, {0, 45}},
        {"facing east, a point to the north is left", east, {0, 0, 50}, true, {-45, 0}},
        {"facing south, a point to the north is behind", south, {0, 0, 50}, true, {0, -45}},
        {"height does not count", north, {0, 30, 50}, true, {0, 45}},
        {"a nose with a tilt counts only on the ground", glm::normalize(glm::vec3(1, 1, 0)), {50, 0, 0}, true, {0, 45}},
        {"north up: facing east, a point to the north is still up", east, {0, 0, 50}, false, {0, 45}},
        {"the car's own spot is the centre", east, {0, 0, 0}, true, {0, 0}},
        {"at the range exactly: on the rim", north, {0, 0, 100}, true, {0, 90}},
    };
    for (const Case& c : cases)
        expectNear(Minimap::mapPosition(car, c.forward, car + c.offset, kRange, kRadius, c.rotate), c.want, c.what);
}

TEST(MinimapPlacement, APointOutOfRangeSitsOnTheRimInItsOwnDirection) {
    const glm::vec3 car{0, 0, 0};
    // 300 m north-east of a car facing north: up and right, on the rim.
    const glm::vec2 p = Minimap::mapPosition(car, {0, 0, 1}, {300, 0, 300}, kRange, kRadius, true);
    EXPECT_NEAR(std::hypot(p.x, p.y), kRadius, 1e-3f);
    EXPECT_NEAR(p.x, p.y, 1e-3f);
    EXPECT_GT(p.x, 0.0f);
    // Far behind a car facing west (a point to the east): straight down.
    expectNear(Minimap::mapPosition(car, {-1, 0, 0}, {5000, 0, 0}, kRange, kRadius, true), {0, -kRadius},
               "far behind");
    // A nose straight up or down (no heading on the ground) reads as north.
    expectNear(Minimap::mapPosition(car, {0, 1, 0}, {50, 0, 0}, kRange, kRadius, true), {45, 0}, "no heading");
}

class MinimapTest : public GameplayTest {
protected:
    Minimap& map() {
        GameObject& o = world().createObject("Minimap");
        auto& rt = o.addComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {200.0f, 200.0f};
        auto& m = o.addComponent<Minimap>();
        m.range = kRange;
        m.dotSize = 20.0f;
        return m;
    }
    GameObject& car(glm::vec3 at, float headingDegrees) {
        GameObject& o = world().createObject("Car");
        o.setTag("Player");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0.0f, headingDegrees, 0.0f});
        return o;
    }
    GameObject& point(const std::string& name, glm::vec3 at, const std::string& tag = "MapPoint") {
        GameObject& o = world().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    static std::vector<glm::vec2> dots(const Minimap& m) {
        std::vector<glm::vec2> out;
        for (int i = 0; i < m.visibleDots(); ++i) out.push_back(m.dotPosition(i));
        std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return out;
    }
    static int activeDotObjects(const Minimap& m) {
        int n = 0;
        const Transform& t = m.gameObject().transform();
        for (int i = 0; i < t.childCount(); ++i) n += t.child(i)->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(MinimapTest, ShowsADotForEveryActiveMapPointAroundTheCarNoseUp) {
    Minimap& m = map();
    car({20, 0, 20}, 90.0f);                      // facing east (+x)
    point("Finish", {50, 0, 20});                // 30 m ahead
    point("Drop", {20, 0, -480});                // 500 m south: to the right, past the range
    GameObject& offer = point("Offer", {20, 0, 60});  // 40 m north: to the left
    point("Shop", {25, 0, 20}, "Untagged");      // not a map point
    GameObject& hidden = point("Job", {0, 0, 0});
    hidden.setActive(false);
    frames(1);
    ASSERT_EQ(m.visibleDots(), 3);
    const std::vector<glm::vec2> want{{-36, 0}, {0, 27}, {90, 0}};
    const auto have = dots(m);
    for (size_t i = 0; i < want.size(); ++i) expectNear(have[i], want[i], "dot");
    EXPECT_EQ(activeDotObjects(m), 3);

    // A point that goes away takes its dot with it; the spare dot is hidden, not left standing.
    offer.setActive(false);
    frames(1);
    EXPECT_EQ(m.visibleDots(), 2);
    EXPECT_EQ(activeDotObjects(m), 2);
    // And one that comes back reuses it.
    offer.setActive(true);
    frames(1);
    EXPECT_EQ(m.visibleDots(), 3);
    EXPECT_EQ(m.gameObject().transform().childCount(), 3);
}

TEST_F(MinimapTest, FollowsTheCarAsItTurnsAndShowsNothingWithoutOne) {
    Minimap& m = map();
    GameObject& c = car({0, 0, 0}, 0.0f);
    point("Finish", {0, 0, 45});
    frames(1);
    ASSERT_EQ(m.visibleDots(), 1);
    expectNear(m.dotPosition(0), {0, 40.5f}, "ahead while facing north");
    c.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    frames(1);
    expectNear(m.dotPosition(0), {0, -40.5f}, "behind after turning round");

    // Between levels there is no car: no dots, and no crash.
    world().destroy(c, true);
    frames(1);
    EXPECT_EQ(m.visibleDots(), 0);
    EXPECT_EQ(activeDotObjects(m), 0);
}

// The parking scene's map draws two layers over its face: the painted bays and the parked cars and
// walls, each layer the ground rectangles of the objects with its own tag.
TEST_F(MinimapTest, EachLayerReadsTheGroundRectanglesOfItsOwnTagOnly) {
    auto block = std::make_shared<Mesh>("block");
    block->setVertices({{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}});
    const auto placed = [&](const char* name, const char* tag, glm::vec3 at, glm::vec3 size) {
        GameObject& o = world().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        o.addComponent<MeshRenderer>().mesh = block;
    };
    placed("ParkedCar", "MapObstacle", {10, 0, 20}, {1.8f, 1.4f, 4.2f});
    placed("Wall", "MapObstacle", {-5, 0, 0}, {0.3f, 1.0f, 8.0f});
    placed("Bay", "MapBay", {0, 0, 20}, {3.0f, 0.01f, 6.0f});
    Minimap& m = map();
    auto& obstacles = world().createObject("Obstacles", &m.gameObject()).addComponent<MinimapRoads>();
    obstacles.roadTag = "MapObstacle";
    auto& bays = world().createObject("Bays", &m.gameObject()).addComponent<MinimapRoads>();
    bays.roadTag = "MapBay";
    frames(1);
    ASSERT_EQ(obstacles.roads().size(), 2u);
    std::vector<glm::vec4> got = obstacles.roads();
    std::sort(got.begin(), got.end(), [](const glm::vec4& a, const glm::vec4& b) { return a.x < b.x; });
    const glm::vec4 want[] = {{-5.15f, -4.0f, -4.85f, 4.0f}, {9.1f, 17.9f, 10.9f, 22.1f}};
    for (size_t i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-4f) << i << " " << k;
    ASSERT_EQ(bays.roads().size(), 1u) << "the bays' layer leaves the cars to the other";
    EXPECT_NEAR(bays.roads()[0].x, -1.5f, 1e-4f);
    EXPECT_NEAR(bays.roads()[0].w, 23.0f, 1e-4f);
}

}  // namespace
}  // namespace zv::game::test
