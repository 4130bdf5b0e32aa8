// Scenery of the driving areas: blocks of flats and offices whose windows glow at night, lamp
// posts, trees, kerbs, traffic cones, barriers, coins and checkpoint rings.
#include "Models.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

glm::quat turn(float degX, float degY, float degZ) { return glm::quat(glm::radians(glm::vec3(degX, degY, degZ))); }

/// A box whose texture coordinates count metres / `tile`, so a facade texture repeats per storey.
void tiledBox(ModelBuilder& m, const std::string& group, glm::vec3 size, glm::vec3 centre, float tile, const glm::vec4& color,
              bool withTop) {
    glm::vec3 h = size * 0.5f;
    std::vector<Vertex> v;
    std::vector<uint32_t> t;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float uw, float vh) {
        uint32_t base = static_cast<uint32_t>(v.size());
        v.push_back({centre + a, {0, 0}, color});
        v.push_back({centre + b, {uw / tile, 0}, color});
        v.push_back({centre + c, {uw / tile, vh / tile}, color});
        v.push_back({centre + d, {0, vh / tile}, color});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Four walls, counter-clockwise seen from outside.
    quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, size.x, size.y);     // +z
    quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, size.x, size.y); // -z
    quad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, size.z, size.y);     // +x
    quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, size.z, size.y); // -x
    if (withTop) quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, size.x, size.z);
    m.addTriangles(group, v, t);
}

}  // namespace

void buildBuilding(ModelBuilder& m, float width, float depth, float height, int style) {
    const glm::vec4 tints[] = {{0.96f, 0.90f, 0.80f, 1}, {0.80f, 0.86f, 0.92f, 1}, {0.95f, 0.78f, 0.70f, 1}, {0.86f, 0.92f, 0.82f, 1}};
    const glm::vec4 tint = tints[style % 4];
    // Ground floor a little darker, the floors above with the window facade.
    tiledBox(m, "Facade", {width, height, depth}, {0, height * 0.5f, 0}, 6.0f, tint, false);
    m.add("Roof", *primitives::box({width + 0.3f, 0.4f, depth + 0.3f}, {0.42f, 0.42f, 0.45f, 1}), {0, height + 0.2f, 0});
    // Rooftop details: a plant room and a water tank on the taller blocks.
    if (height > 12.0f) {
        m.add("Roof", *primitives::box({width * 0.3f, 2.2f, depth * 0.3f}, {0.62f, 0.62f, 0.64f, 1}),
              {width * 0.15f, height + 1.5f, -depth * 0.1f});
        m.add("Roof", *primitives::cylinder(0.9f, 1.8f, 12, {0.55f, 0.5f, 0.46f, 1}), {-width * 0.25f, height + 1.3f, depth * 0.2f});
    }
    // A canopy over the entrance.
    m.add("Roof", *primitives::box({3.2f, 0.15f, 1.4f}, {0.25f, 0.3f, 0.36f, 1}), {0, 3.2f, depth * 0.5f + 0.7f});
}

void buildLampPost(ModelBuilder& m) {
    const glm::vec4 metal{0.28f, 0.30f, 0.33f, 1};
    // Eight sides: the pole is a few pixels wide from the road, and the city has dozens of them.
    m.add("Metal", *primitives::cylinder(0.09f, 6.0f, 8, metal), {0, 3.0f, 0});
    m.add("Metal", *primitives::cylinder(0.18f, 0.5f, 8, metal), {0, 0.25f, 0});
    m.add("Metal", *primitives::box({0.08f, 0.08f, 1.5f}, metal), {0, 5.9f, 0.7f});
    m.add("Metal", *primitives::box({0.36f, 0.14f, 0.6f}, metal), {0, 5.86f, 1.4f});
    m.add("Lamp", *primitives::box({0.30f, 0.04f, 0.52f}, {1.0f, 0.93f, 0.72f, 1}), {0, 5.78f, 1.4f});
}

void buildTree(ModelBuilder& m) {
    m.add("Trunk", *primitives::cylinder(0.16f, 2.2f, 8, {0.45f, 0.32f, 0.20f, 1}), {0, 1.1f, 0});
    // Stacked cones, the low-poly way.
    m.lathe("Leaves", {{1.6f, 0.0f}, {1.6f, 1.9f}, {4.2f, 0.0f}}, 9, {0.28f, 0.58f, 0.26f, 1}, {0, 0, 0}, true);
    m.lathe("Leaves", {{3.0f, 0.0f}, {3.0f, 1.5f}, {5.3f, 0.0f}}, 9, {0.32f, 0.64f, 0.30f, 1}, {0, 0, 0}, true);
}

void buildKerb(ModelBuilder& m) {
    // One metre of kerb: the prefab scales it along z.
    m.add("Kerb", *primitives::box({0.30f, 0.15f, 1.0f}, {0.78f, 0.78f, 0.76f, 1}), {0, 0.075f, 0});
    m.add("Kerb", *primitives::box({0.06f, 0.152f, 1.0f}, {0.92f, 0.92f, 0.9f, 1}), {-0.12f, 0.076f, 0});
}

void buildCone(ModelBuilder& m) {
    m.add("Cone", *primitives::box({0.42f, 0.04f, 0.42f}, {0.95f, 0.38f, 0.08f, 1}), {0, 0.02f, 0});
    m.lathe("Cone", {{0.04f, 0.17f}, {0.30f, 0.11f}}, 14, {0.98f, 0.42f, 0.08f, 1}, {0, 0, 0}, true);
    m.lathe("Stripe", {{0.30f, 0.11f}, {0.42f, 0.08f}}, 14, {0.96f, 0.96f, 0.96f, 1}, {0, 0, 0}, true);
    m.lathe("Cone", {{0.42f, 0.08f}, {0.70f, 0.015f}}, 14, {0.98f, 0.42f, 0.08f, 1}, {0, 0, 0}, true);
}

void buildBarrier(ModelBuilder& m) {
    const glm::vec4 red{0.86f, 0.14f, 0.12f, 1}, white{0.96f, 0.96f, 0.96f, 1};
    for (int i = 0; i < 6; ++i)
        m.add("Barrier", *primitives::box({0.33f, 0.3f, 0.12f}, i % 2 ? white : red), {-0.825f + 0.33f * static_cast<float>(i), 0.8f, 0});
    for (float x : {-0.9f, 0.9f}) m.add("Metal", *primitives::box({0.08f, 1.0f, 0.08f}, {0.3f, 0.3f, 0.32f, 1}), {x, 0.5f, 0});
}

void buildCoin(ModelBuilder& m) {
    m.add("Coin", *primitives::cylinder(0.45f, 0.09f, 24, {1.0f, 0.80f, 0.18f, 1}), {0, 0, 0}, turn(90, 0, 0));
    m.add("CoinFace", *primitives::cylinder(0.32f, 0.1f, 24, {1.0f, 0.9f, 0.45f, 1}), {0, 0, 0}, turn(90, 0, 0));
}

void buildGround(ModelBuilder& m, float size, float tile) {
    std::vector<Vertex> v;
    float h = size * 0.5f;
    const glm::vec4 c{1, 1, 1, 1};
    v.push_back({{-h, 0, -h}, {0, 0}, c});
    v.push_back({{-h, 0, h}, {0, size / tile}, c});
    v.push_back({{h, 0, h}, {size / tile, size / tile}, c});
    v.push_back({{h, 0, -h}, {size / tile, 0}, c});
    m.addTriangles("Ground", v, {0, 1, 2, 0, 2, 3});
}

namespace {

const glm::vec4 kWhitePaint{0.93f, 0.93f, 0.91f, 1};
const glm::vec4 kYellowPaint{0.92f, 0.80f, 0.30f, 1};
constexpr float kPaintHeight = 0.02f;  // 1 cm over the road: no fight with it, even far off
constexpr float kRoadHalfWidth = 4.0f;
constexpr float kLineWidth = 0.1875f;  // edge and centre lines
// The road texture is asphalt left of u = 0.7 and plain white paint right of 0.75 (road.png): the
// asphalt and its lines are one part of one material, so the lines cost no draw and no part more.
constexpr float kAsphaltU = 0.7f;
constexpr float kPaintU = 0.875f;

/// One painted rectangle over x0..x1 and z0..z1, facing up, tinted by its vertex colour.
void paint(ModelBuilder& m, float x0, float x1, float z0, float z1, const glm::vec4& c) {
    std::vector<Vertex> v;
    v.push_back({{x0, kPaintHeight, z0}, {kPaintU, 0}, c});
    v.push_back({{x0, kPaintHeight, z1}, {kPaintU, 1}, c});
    v.push_back({{x1, kPaintHeight, z1}, {kPaintU, 1}, c});
    v.push_back({{x1, kPaintHeight, z0}, {kPaintU, 0}, c});
    m.addTriangles("Road", v, {0, 1, 2, 0, 2, 3});
}

/// The white lines along both edges of an 8 m road, 0.31 m in from the edge.
void edgeLines(ModelBuilder& m, float z0, float z1) {
    const float in = kRoadHalfWidth - 0.3125f;
    paint(m, -in - kLineWidth, -in, z0, z1, kWhitePaint);
    paint(m, in, in + kLineWidth, z0, z1, kWhitePaint);
}

/// The asphalt, 1 cm over the ground: the road's width over the texture's asphalt, `tile` metres
/// of it along the road.
void plainRoad(ModelBuilder& m, float hw, float hl, float tile) {
    std::vector<Vertex> v;
    const glm::vec4 c{1, 1, 1, 1};
    v.push_back({{-hw, 0.01f, -hl}, {0, 0}, c});
    v.push_back({{-hw, 0.01f, hl}, {0, hl * 2.0f / tile}, c});
    v.push_back({{hw, 0.01f, hl}, {kAsphaltU, hl * 2.0f / tile}, c});
    v.push_back({{hw, 0.01f, -hl}, {kAsphaltU, 0}, c});
    m.addTriangles("Road", v, {0, 1, 2, 0, 2, 3});
}

}  // namespace

void buildRoadStrip(ModelBuilder& m, float width, float length) {
    // Along z, asphalt 1 cm over the ground with one texture tile per 8 m; the markings are
    // geometry 1 cm over it (they stay sharp far down the road, where a texture's lines blur into
    // the asphalt): both edge lines and a yellow centre line of 2.25 m dashes every 4 m.
    const float hw = width * 0.5f, hl = length * 0.5f;
    plainRoad(m, hw, hl, 8.0f);
    edgeLines(m, -hl, hl);
    for (float z = -hl; z + 4.0f <= hl + 1e-3f; z += 4.0f)
        paint(m, -kLineWidth * 0.5f, kLineWidth * 0.5f, z + 0.875f, z + 3.125f, kYellowPaint);
}

void buildBay(ModelBuilder& m) {
    // One parking bay, 4 m wide and 6 m deep, the texture once over it; 2 cm over the ground.
    std::vector<Vertex> v;
    const glm::vec4 c{1, 1, 1, 1};
    v.push_back({{-2, 0.02f, -3}, {0, 0}, c});
    v.push_back({{-2, 0.02f, 3}, {0, 1}, c});
    v.push_back({{2, 0.02f, 3}, {1, 1}, c});
    v.push_back({{2, 0.02f, -3}, {1, 0}, c});
    m.addTriangles("Bay", v, {0, 1, 2, 0, 2, 3});
}

void buildCheckpointRing(ModelBuilder& m) {
    m.torus("Ring", 3.2f, 0.16f, 40, 8, {0.2f, 0.9f, 1.0f, 1}, {0, 3.2f, 0});
}

}  // namespace zv::models

namespace zv::models {

void buildRoadApproach(ModelBuilder& m) {
    // The last 5 m of a road before a junction (z = 2.5 touches it), 8 m wide, as high as the road
    // strips: the edge lines, a zebra crossing of seven 0.5 m bars 0.6 to 3.6 m from the junction,
    // a stop line over the approaching (right-hand) lane behind it and a solid centre line.
    plainRoad(m, 4.0f, 2.5f, 8.0f);
    const auto fromJunction = [](float d) { return 2.5f - d; };
    edgeLines(m, -2.5f, 2.5f);
    for (int i = 0; i < 7; ++i) {
        const float x0 = -kRoadHalfWidth + 0.625f + static_cast<float>(i);
        paint(m, x0, x0 + 0.5f, fromJunction(3.6f), fromJunction(0.6f), kWhitePaint);
    }
    paint(m, 0.125f, kRoadHalfWidth - 0.5625f, fromJunction(4.3f), fromJunction(3.9f), kWhitePaint);
    paint(m, -kLineWidth * 0.5f, kLineWidth * 0.5f, -2.5f, fromJunction(3.9f), kYellowPaint);
}

void buildHills(ModelBuilder& m) {
    // A ring of low hills round the city, 300 to 520 m out, so that the ground meets the sky in
    // a soft green line instead of an edge. Fixed shapes: the same hills in every build.
    const int n = 72;
    const float inner = 300.0f, outer = 520.0f;
    std::vector<Vertex> v;
    std::vector<uint32_t> t;
    for (int i = 0; i <= n; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i % n) / n;
        const float h = 22.0f + 16.0f * std::sin(a * 3.0f + 0.7f) + 9.0f * std::sin(a * 7.0f + 2.1f) + 5.0f * std::sin(a * 13.0f);
        const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const float mid = inner + (outer - inner) * (0.45f + 0.1f * std::sin(a * 5.0f));
        const glm::vec4 foot{0.30f, 0.52f, 0.26f, 1}, top{0.36f, 0.56f, 0.34f, 1}, back{0.42f, 0.55f, 0.50f, 1};
        v.push_back({dir * inner + glm::vec3(0, -0.5f, 0), {0, 0}, foot});
        v.push_back({dir * mid + glm::vec3(0, h, 0), {0, 0}, top});
        v.push_back({dir * outer + glm::vec3(0, h * 0.55f, 0), {0, 0}, back});
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t a = static_cast<uint32_t>(i * 3), b = a + 3;
        // Faces towards the city (inwards) and up.
        t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1, a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
    }
    m.addTriangles("Hills", v, t);
}

void buildTrafficCar(ModelBuilder& m) {
    // A small saloon for the city's traffic and car parks: body and cabin in the paint (tinted by
    // the material), dark glass, black wheels, light lenses. 1.8 m wide, 4.2 m long, nose along +z.
    const glm::vec4 white{1, 1, 1, 1}, glass{0.12f, 0.16f, 0.22f, 1}, tyre{0.08f, 0.08f, 0.09f, 1};
    m.add("Paint", *primitives::box({1.8f, 0.6f, 4.2f}, white), {0, 0.62f, 0});
    m.add("Paint", *primitives::box({1.6f, 0.5f, 2.1f}, white), {0, 1.15f, -0.25f});
    m.add("Glass", *primitives::box({1.62f, 0.4f, 1.9f}, glass), {0, 1.15f, -0.25f});
    m.add("Trim", *primitives::box({1.84f, 0.16f, 4.24f}, {0.2f, 0.2f, 0.22f, 1}), {0, 0.36f, 0});
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.35f, 1.35f}) m.add("Trim", *primitives::cylinder(0.33f, 0.24f, 10, tyre), {x, 0.33f, z}, turn(0, 0, 90));
    m.add("Lights", *primitives::box({0.36f, 0.12f, 0.04f}, {1.0f, 0.95f, 0.8f, 1}), {-0.6f, 0.72f, 2.1f});
    m.add("Lights", *primitives::box({0.36f, 0.12f, 0.04f}, {1.0f, 0.95f, 0.8f, 1}), {0.6f, 0.72f, 2.1f});
    m.add("Tail", *primitives::box({0.36f, 0.12f, 0.04f}, {0.9f, 0.1f, 0.08f, 1}), {-0.6f, 0.75f, -2.1f});
    m.add("Tail", *primitives::box({0.36f, 0.12f, 0.04f}, {0.9f, 0.1f, 0.08f, 1}), {0.6f, 0.75f, -2.1f});
}

void buildFinishGate(ModelBuilder& m) {
    // A gate over the road for finish lines and speed cameras: two posts 11 m apart and a banner
    // whose lower edge is 5.4 m up, so the chase camera passes under it instead of through it.
    const glm::vec4 post{0.85f, 0.86f, 0.88f, 1};
    for (float x : {-5.6f, 5.6f}) {
        m.add("Post", *primitives::box({0.35f, 6.4f, 0.35f}, post), {x, 3.2f, 0});
        m.add("Post", *primitives::box({0.7f, 0.3f, 0.7f}, post), {x, 0.15f, 0});
    }
    m.add("Banner", *primitives::box({11.2f, 0.9f, 0.2f}, {1, 1, 1, 1}), {0, 5.85f, 0});
}

void buildFinishStrip(ModelBuilder& m) {
    // The painted line across the road under a gate: 10 m by 1 m, 2 cm over the road.
    std::vector<Vertex> v;
    const glm::vec4 c{1, 1, 1, 1};
    v.push_back({{-5, 0.02f, -0.5f}, {0, 0}, c});
    v.push_back({{-5, 0.02f, 0.5f}, {0, 1}, c});
    v.push_back({{5, 0.02f, 0.5f}, {10, 1}, c});
    v.push_back({{5, 0.02f, -0.5f}, {10, 0}, c});
    m.addTriangles("Strip", v, {0, 1, 2, 0, 2, 3});
}

}  // namespace zv::models
