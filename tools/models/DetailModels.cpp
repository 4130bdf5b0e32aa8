// The coarser levels of the lamp post, tree, traffic car, cone, coin, checkpoint ring and wheel. Sizes,
// colours and parts are those of the full models (CityModels.cpp); only the cut changes.
#include "DetailModels.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "CarKit.h"
#include "Models.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

glm::quat turn(float degX, float degY, float degZ) { return glm::quat(glm::radians(glm::vec3(degX, degY, degZ))); }

enum Face : unsigned { PosX = 1, NegX = 2, PosY = 4, NegY = 8, PosZ = 16, NegZ = 32, AllFaces = 63 };

/// Some faces of a box of `size` round `centre` (flat, counter-clockwise seen from outside).
void boxFaces(ModelBuilder& m, const std::string& group, glm::vec3 size, glm::vec3 centre, const glm::vec4& color,
              unsigned faces) {
    const glm::vec3 h = size * 0.5f;
    std::vector<Vertex> v;
    std::vector<uint32_t> t;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const uint32_t base = static_cast<uint32_t>(v.size());
        for (const glm::vec3& p : {a, b, c, d}) v.push_back({centre + p, {0, 0}, color});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    if (faces & PosZ) quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});
    if (faces & NegZ) quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z});
    if (faces & PosX) quad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z});
    if (faces & NegX) quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z});
    if (faces & PosY) quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});
    if (faces & NegY) quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z});
    m.addTriangles(group, v, t);
}

/// An upright tube without ends from y0 to y1 (a pole whose ends are hidden in what it joins).
void tube(ModelBuilder& m, const std::string& group, float radius, float y0, float y1, int segments, const glm::vec4& color,
          const glm::vec3& at = glm::vec3(0.0f)) {
    m.lathe(group, {{y0, radius}, {y1, radius}}, segments, color, at, true);
}

// ---- lamp post: pole, base, arm and head in metal, the lamp under the head ----
void lampPost(ModelBuilder& m, int level) {
    if (level == 0) return buildLampPost(m);
    const glm::vec4 metal{0.28f, 0.30f, 0.33f, 1};
    // The pole's ends sit in the base and under the arm; the base keeps its top from level 1 only.
    tube(m, "Metal", 0.09f, 0.5f, 6.0f, level == 1 ? 6 : 4, metal);
    if (level == 1) m.add("Metal", *primitives::cylinder(0.18f, 0.5f, 6, metal), {0, 0.25f, 0});
    else tube(m, "Metal", 0.18f, 0.0f, 0.5f, 4, metal);
    boxFaces(m, "Metal", {0.08f, 0.08f, 1.5f}, {0, 5.9f, 0.7f}, metal, AllFaces & ~(NegZ | PosZ));
    boxFaces(m, "Metal", {0.36f, 0.14f, 0.6f}, {0, 5.86f, 1.4f}, metal, AllFaces);
    // The lamp keeps its sides: at 100 m their glow is the speck of light that shows the head.
    boxFaces(m, "Lamp", {0.30f, 0.04f, 0.52f}, {0, 5.78f, 1.4f}, {1.0f, 0.93f, 0.72f, 1}, AllFaces);
}

// ---- tree: trunk and two cones of leaves ----
void tree(ModelBuilder& m, int level) {
    if (level == 0) return buildTree(m);
    // The trunk's ends are in the ground and the leaves. The cones keep their undersides: the
    // ring they share with the sides shades the cones' lower edges as the full tree's (without
    // them a far tree turned a lighter green). Their outline is what a far tree is: they keep
    // most of their sides.
    tube(m, "Trunk", 0.16f, 0.0f, 2.2f, level == 1 ? 6 : 4, {0.45f, 0.32f, 0.20f, 1});
    const int sides = level == 1 ? 8 : 7;
    m.lathe("Leaves", {{1.6f, 0.0f}, {1.6f, 1.9f}, {4.2f, 0.0f}}, sides, {0.28f, 0.58f, 0.26f, 1}, {0, 0, 0}, true);
    m.lathe("Leaves", {{3.0f, 0.0f}, {3.0f, 1.5f}, {5.3f, 0.0f}}, sides, {0.32f, 0.64f, 0.30f, 1}, {0, 0, 0}, true);
}

// ---- traffic car: paint, glass, trim (with the wheels), head and tail lights ----
void trafficCar(ModelBuilder& m, int level) {
    if (level == 0) return buildTrafficCar(m);
    const glm::vec4 white{1, 1, 1, 1}, glass{0.12f, 0.16f, 0.22f, 1}, tyre{0.08f, 0.08f, 0.09f, 1};
    // Bottoms under the car and inside the body left out; the glass band round the cabin keeps its
    // four sides (its top is inside the cabin's roof).
    boxFaces(m, "Paint", {1.8f, 0.6f, 4.2f}, {0, 0.62f, 0}, white, AllFaces & ~NegY);
    boxFaces(m, "Paint", {1.6f, 0.5f, 2.1f}, {0, 1.15f, -0.25f}, white, AllFaces & ~NegY);
    boxFaces(m, "Glass", {1.62f, 0.4f, 1.9f}, {0, 1.15f, -0.25f}, glass, PosX | NegX | PosZ | NegZ);
    boxFaces(m, "Trim", {1.84f, 0.16f, 4.24f}, {0, 0.36f, 0}, {0.2f, 0.2f, 0.22f, 1}, AllFaces & ~NegY);
    const int segments = level == 1 ? 7 : 5;
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.35f, 1.35f}) m.add("Trim", *primitives::cylinder(0.33f, 0.24f, segments, tyre), {x, 0.33f, z}, turn(0, 0, 90));
    // The lenses as their faces: 4 cm deep, their sides are under a pixel from here.
    for (float x : {-0.6f, 0.6f}) boxFaces(m, "Lights", {0.36f, 0.12f, 0.04f}, {x, 0.72f, 2.1f}, {1.0f, 0.95f, 0.8f, 1}, PosZ);
    for (float x : {-0.6f, 0.6f}) boxFaces(m, "Tail", {0.36f, 0.12f, 0.04f}, {x, 0.75f, -2.1f}, {0.9f, 0.1f, 0.08f, 1}, NegZ);
}

// ---- cone: foot and body in orange, the white stripe ----
void cone(ModelBuilder& m, int level) {
    if (level == 0) return buildCone(m);
    const int sides = level == 1 ? 8 : 6;
    boxFaces(m, "Cone", {0.42f, 0.04f, 0.42f}, {0, 0.02f, 0}, {0.95f, 0.38f, 0.08f, 1}, AllFaces & ~NegY);
    m.lathe("Cone", {{0.04f, 0.17f}, {0.30f, 0.11f}}, sides, {0.98f, 0.42f, 0.08f, 1}, {0, 0, 0}, true);
    m.lathe("Stripe", {{0.30f, 0.11f}, {0.42f, 0.08f}}, sides, {0.96f, 0.96f, 0.96f, 1}, {0, 0, 0}, true);
    m.lathe("Cone", {{0.42f, 0.08f}, {0.70f, 0.015f}}, sides, {0.98f, 0.42f, 0.08f, 1}, {0, 0, 0}, true);
}

// ---- coin: the rim and the raised face ----
void coin(ModelBuilder& m, int level) {
    if (level == 0) return buildCoin(m);
    const int sides = level == 1 ? 12 : 8;
    m.add("Coin", *primitives::cylinder(0.45f, 0.09f, sides, {1.0f, 0.80f, 0.18f, 1}), {0, 0, 0}, turn(90, 0, 0));
    m.add("CoinFace", *primitives::cylinder(0.32f, 0.1f, sides, {1.0f, 0.9f, 0.45f, 1}), {0, 0, 0}, turn(90, 0, 0));
}

// ---- checkpoint ring ----
void checkpointRing(ModelBuilder& m, int level) {
    if (level == 0) return buildCheckpointRing(m);
    m.torus("Ring", 3.2f, 0.16f, level == 1 ? 24 : 16, level == 1 ? 6 : 4, {0.2f, 0.9f, 1.0f, 1}, {0, 3.2f, 0});
}

// ---- the body of the parked and chased cars (the player's is near) ----
void carBody(ModelBuilder& m, int level) {
    if (level == 0) return buildCarBody(m);
    // Fewer segments round the sections' corners, and lower-body sections dropped where the skin
    // stays within a pixel from the level's distance (0.6 cm at 12 m, 1.2 cm at 30 m).
    addCarBody(m, playerCarShape(), level == 1 ? BodyCut{3, 0.006f} : BodyCut{2, 0.012f});
}

// ---- the wheel of the parked and chased cars (the player's wears its design's own) ----
void wheel(ModelBuilder& m, int level) {
    if (level == 0) return buildWheel(m);
    // Tyre, brake disc, rim ring and hub cut round more coarsely; the spokes stay, they are the design.
    const WheelSegments cut = level == 1 ? WheelSegments{12, 8, 12, 4, 6} : WheelSegments{8, 6, 8, 3, 4};
    buildWheelParts(m, 0.33f, 0.22f, WheelStyle{}, cut);
}

}  // namespace

const std::vector<DetailedModel>& detailedModels() {
    static const std::vector<DetailedModel> list = {
        {"lamp_post", 2, lampPost}, {"tree", 2, tree},         {"traffic_car", 2, trafficCar},
        {"cone", 2, cone},          {"coin", 2, coin},         {"checkpoint_ring", 2, checkpointRing},
        {"car_body", 2, carBody},   {"wheel", 2, wheel},
    };
    return list;
}

std::string detailMismatch(const ModelBuilder& finer, const ModelBuilder& coarse) {
    if (coarse.groupNames() != finer.groupNames())
        return fmt::format("its parts are not those of the finer model ({} against {})", fmt::join(coarse.groupNames(), ", "),
                           fmt::join(finer.groupNames(), ", "));
    if (coarse.triangleCount() >= finer.triangleCount())
        return fmt::format("{} triangles, not fewer than the finer model's {}", coarse.triangleCount(), finer.triangleCount());
    return "";
}

}  // namespace zv::models
