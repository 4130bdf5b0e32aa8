// Which local lights light a frame in a big city: the player's headlights always, then the lamps
// that matter most to what the camera sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Module.h"
#include "engine/render/Light.h"
#include "engine/render/detail/LightChoice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

// Fills a World with lights, asks chooseLocalLights for those to use at a camera position, and
// checks which come back and in what order. add() creates real components, and choose() finds them
// through the RenderRegistry of the same world, so a test never hands over a list itself. Each
// test calls registerAllTypes() before it creates components. The pointers that come back are
// owned by the world, so they are good only while the Street lives.
struct Street {
    World world;
    Light& add(const char* name, Light::Type type, const glm::vec3& at, float range, float intensity = 2.0f) {
        auto& l = world.createObject(name).addComponent<Light>();
        l.type = type;
        l.range = range;
        l.intensity = intensity;
        l.transform().setPosition(at);
        return l;
    }
    std::vector<Light*> choose(const glm::vec3& camera, int max = 16) {
        return chooseLocalLights(RenderRegistry::of(world).lights, camera, max);
    }
    static bool has(const std::vector<Light*>& list, const Light* l) {
        return std::find(list.begin(), list.end(), l) != list.end();
    }
};

TEST(LightChoice, HeadlightsNearTheCameraWinOverManyStrongerStreetLamps) {
    registerAllTypes();
    Street s;
    // Twenty-four lamps of wide reach along a street, and a car with short-reaching headlights.
    for (int i = 0; i < 24; ++i)
        s.add("lamp", Light::Type::Point, {i % 2 ? -6.0f : 6.0f, 5.0f, static_cast<float>(i / 2) * 6.0f - 30.0f}, 30.0f);
    // Directional lights sit in the same registry list, and this one must not use up one of the 16
    // places.
    s.add("sun", Light::Type::Directional, {0, 50, 0}, 10.0f);
    // Each headlight is about 7.4 m from the camera while the nearest lamps are about 6.4 m away
    // and also reach it, so neither distance nor coverage alone would put the headlights first.
    Light& left = s.add("headlight", Light::Type::Spot, {-0.7f, 0.7f, 2.0f}, 12.0f, 3.0f);
    Light& right = s.add("headlight", Light::Type::Spot, {0.7f, 0.7f, 2.0f}, 12.0f, 3.0f);
    glm::vec3 chaseCamera(0, 3, -5);
    auto chosen = s.choose(chaseCamera);
    ASSERT_EQ(chosen.size(), 16u);
    // Both headlights are equally far from the camera, so this order expects a tie to keep the
    // order of creation.
    EXPECT_EQ(chosen[0], &left);
    EXPECT_EQ(chosen[1], &right);
    for (Light* l : chosen) EXPECT_NE(l->type, Light::Type::Directional);
    // The lamps that make the rest are the ones nearest the camera.
    float farthestChosen = 0.0f, nearestLeftOut = 1e9f;
    for (Light* l : RenderRegistry::of(s.world).lights) {
        if (l->gameObject().name() != "lamp") continue;
        float d = glm::length(l->transform().position() - chaseCamera);
        if (Street::has(chosen, l)) farthestChosen = std::max(farthestChosen, d);
        else nearestLeftOut = std::min(nearestLeftOut, d);
    }
    EXPECT_LT(farthestChosen, nearestLeftOut);
}

TEST(LightChoice, ReachDecidesAmongLightsThatDoNotCoverTheCamera) {
    registerAllTypes();
    struct Case {
        const char* what;
        glm::vec3 nearAt;
        float nearRange;
        glm::vec3 farAt;
        float farRange;
        Light::Type farType;
        bool nearWins;
    };
    // What counts first is how far the reach falls short of the camera: the floodlight misses by
    // 60 - 55 = 5 m, the small lamp by 20 - 2 = 18 m. In the last row both lights cover the
    // camera, and the spot wins although it is 20 m away against 1 m.
    const Case cases[] = {
        {"a floodlight reaching almost to the camera beats a small lamp nearer", {0, 0, 20}, 2.0f, {0, 0, 60}, 55.0f, Light::Type::Point, false},
        {"a lamp whose reach covers the camera beats a far spot light", {0, 0, 8}, 10.0f, {0, 0, 90}, 40.0f, Light::Type::Spot, true},
        {"a spot light covering the camera beats a nearer lamp covering it", {0, 0, 1}, 10.0f, {0, 0, 20}, 40.0f, Light::Type::Spot, false},
    };
    for (const Case& c : cases) {
        Street s;
        Light& nearL = s.add("near", Light::Type::Point, c.nearAt, c.nearRange);
        Light& farL = s.add("far", c.farType, c.farAt, c.farRange);
        auto chosen = s.choose({0, 0, 0}, 1);
        ASSERT_EQ(chosen.size(), 1u) << c.what;
        EXPECT_EQ(chosen[0], c.nearWins ? &nearL : &farL) << c.what;
    }
}

TEST(LightChoice, UnlitAndSwitchedOffLightsAreLeftOut) {
    registerAllTypes();
    Street s;
    s.add("dark", Light::Type::Point, {0, 0, 1}, 10.0f, 0.0f);
    s.add("no reach", Light::Type::Spot, {0, 0, 1}, 0.0f);
    Light& off = s.add("off", Light::Type::Point, {0, 0, 1}, 10.0f);
    off.gameObject().setActive(false);
    // This light's reach ends 45 m short of the camera, yet it is chosen: not covering the camera
    // lowers a light's rank but does not exclude it.
    Light& lit = s.add("lit", Light::Type::Point, {0, 0, 50}, 5.0f);
    auto chosen = s.choose({0, 0, 0});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], &lit);
}

}  // namespace
}  // namespace zv
