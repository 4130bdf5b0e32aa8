// The light grid: every lamp in view is listed in the cells it reaches, however far from the
// camera; lights out of view are not; a crowded cell keeps the lights given first.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/LightGrid.h"

namespace zv {
namespace {

LocalLight lamp(const glm::vec3& at, float range = 16.0f) {
    LocalLight l;
    l.position = at;
    l.range = range;
    l.color = glm::vec3(2.2f, 1.9f, 1.4f);
    return l;
}

/// A camera 5 m over the street at z = 0 looking down +z, seeing 300 m.
struct StreetView {
    glm::vec3 eye{0.0f, 5.0f, 0.0f};
    glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f) *
                         glm::lookAt(eye, eye + glm::vec3(0, -0.1f, 1), glm::vec3(0, 1, 0));
    Frustum frustum{viewProj};
};

bool lists(const std::vector<int>& cell, int light) { return std::find(cell.begin(), cell.end(), light) != cell.end(); }

TEST(LightGrid, EveryLampAlongTheStreetLightsTheGroundUnderIt) {
    StreetView v;
    std::vector<LocalLight> lights;
    for (int i = 0; i < 60; ++i) lights.push_back(lamp({i % 2 ? -6.0f : 6.0f, 5.7f, 10.0f + 4.0f * static_cast<float>(i)}));
    LightGrid grid;
    grid.build(lights, v.frustum, v.eye, 300.0f);
    EXPECT_EQ(grid.lightCount(), 60);
    for (int i = 0; i < 60; ++i) {
        glm::vec3 under = lights[static_cast<size_t>(i)].position * glm::vec3(1, 0, 1);
        EXPECT_TRUE(lists(grid.lightsAt(under), i)) << "lamp " << i;
    }
    // Ground beyond every lamp's reach lists none of them.
    EXPECT_TRUE(grid.lightsAt({60.0f, 0.0f, 100.0f}).empty());
    // A pixel pays for a few lamps, not for all sixty.
    for (float z = 10.0f; z < 250.0f; z += 7.0f)
        EXPECT_LE(grid.lightsAt({0.0f, 0.0f, z}).size(), static_cast<size_t>(LightGrid::kMaxPerCell)) << z;
}

TEST(LightGrid, LightsTheCameraCannotSeeAreLeftOut) {
    StreetView v;
    struct Case {
        const char* what;
        LocalLight light;
        bool taken;
    };
    const Case cases[] = {
        {"ahead", lamp({0, 5, 40}), true},
        {"behind, reach short of the camera", lamp({0, 5, -40}), false},
        {"behind, reaching past the camera", lamp({0, 5, -10}), true},
        {"far to the side", lamp({200, 5, 40}), false},
        {"beyond the reach asked for", lamp({0, 5, 340}), false},
        {"no range", lamp({0, 5, 40}, 0.0f), false},
        {"no light", [] { LocalLight l = lamp({0, 5, 40}); l.color = glm::vec3(0.0f); return l; }(), false},
    };
    for (const Case& c : cases) {
        LightGrid grid;
        grid.build({c.light}, v.frustum, v.eye, 300.0f);
        EXPECT_EQ(grid.lightCount(), c.taken ? 1 : 0) << c.what;
        EXPECT_EQ(grid.empty(), !c.taken) << c.what;
    }
}

TEST(LightGrid, ACrowdedCellKeepsTheLightsGivenFirst) {
    StreetView v;
    std::vector<LocalLight> lights;
    for (int i = 0; i < LightGrid::kMaxPerCell + 5; ++i) lights.push_back(lamp({0.0f, 5.0f, 40.0f + 0.1f * static_cast<float>(i)}));
    LightGrid grid;
    grid.build(lights, v.frustum, v.eye, 300.0f);
    std::vector<int> cell = grid.lightsAt({0, 0, 40});
    ASSERT_EQ(cell.size(), static_cast<size_t>(LightGrid::kMaxPerCell));
    for (int i = 0; i < LightGrid::kMaxPerCell; ++i) EXPECT_EQ(cell[static_cast<size_t>(i)], i);
}

TEST(LightGrid, EntriesCarryWhatTheShaderReads) {
    StreetView v;
    LocalLight point = lamp({3, 5, 30}, 10.0f);
    LocalLight spot = lamp({-3, 1, 20}, 25.0f);
    spot.direction = glm::vec3(0, 0, 1);
    spot.coneCos = 0.8f;
    LightGrid grid;
    grid.build({point, spot}, v.frustum, v.eye, 300.0f);
    ASSERT_FALSE(grid.empty());
    ASSERT_EQ(grid.entries().size() % static_cast<size_t>(LightGrid::kEntriesPerRow * LightGrid::kTexelsPerEntry), 0u);
    // Find each light's record through the cell under it, as the shader does.
    auto record = [&](const glm::vec3& p, int light) -> const glm::vec4* {
        glm::vec4 a = grid.area();
        glm::ivec2 c(static_cast<int>(std::floor((p.x - a.x) * a.z)), static_cast<int>(std::floor((p.z - a.y) * a.w)));
        glm::vec2 span = grid.cells()[static_cast<size_t>(c.y * LightGrid::kSide + c.x)];
        std::vector<int> ids = grid.lightsAt(p);
        auto at = std::find(ids.begin(), ids.end(), light);
        if (at == ids.end()) return nullptr;
        return &grid.entries()[(static_cast<size_t>(span.x) + static_cast<size_t>(at - ids.begin())) * 3];
    };
    const glm::vec4* p = record({3, 0, 30}, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(glm::vec3(p[0]), point.position);
    EXPECT_FLOAT_EQ(p[0].w, 1.0f / 100.0f);
    EXPECT_EQ(glm::vec3(p[1]), point.color);
    EXPECT_EQ(p[1].w, 1.0f);
    EXPECT_LT(p[2].w, -1.0f);  // a point light's cone takes every direction
    const glm::vec4* s = record({-3, 0, 30}, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s[1].w, 2.0f);
    EXPECT_EQ(glm::vec3(s[2]), spot.direction);
    EXPECT_FLOAT_EQ(s[2].w, 0.8f);
}

}  // namespace
}  // namespace zv
