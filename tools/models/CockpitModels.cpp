// The interior as the driver sees it: the outer body's faces look outwards and vanish from inside,
// so the roof, the windscreen frame, the pillars and the door cards are drawn again facing in. Also
// the dashboard's dials and needle, and the car family's tall estate with its back-light panels.
#include "CockpitModels.h"

#include "CarKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/TwoBoneIk.h"
#include "engine/render/Loft.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kLiner{0.72f, 0.71f, 0.68f, 1};
const glm::vec4 kPillar{0.30f, 0.30f, 0.32f, 1};
const glm::vec4 kDoor{0.22f, 0.23f, 0.26f, 1};
const glm::vec4 kDark{0.10f, 0.10f, 0.11f, 1};
const glm::vec4 kDial{0.06f, 0.07f, 0.08f, 1};
const glm::vec4 kTick{0.92f, 0.94f, 0.96f, 1};
const glm::vec4 kCarpet{0.09f, 0.09f, 0.10f, 1};
const glm::vec4 kDashTop{0.11f, 0.11f, 0.12f, 1};
const glm::vec4 kDashFace{0.17f, 0.17f, 0.19f, 1};
const glm::vec4 kGlovebox{0.20f, 0.20f, 0.22f, 1};
const glm::vec4 kVent{0.05f, 0.05f, 0.06f, 1};
const glm::vec4 kScreen{0.10f, 0.16f, 0.22f, 1};
const glm::vec4 kMirrorGlass{0.58f, 0.64f, 0.70f, 1};

glm::quat degrees(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

/// A bar of square section `thick` from `a` to `b`.
void beam(ModelBuilder& m, const std::string& group, const glm::vec3& a, const glm::vec3& b, float thick,
          const glm::vec4& color) {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-5f) return;
    const glm::quat q = rotationBetween(glm::vec3(0, 1, 0), d);
    m.add(group, *primitives::box({thick, len, thick}, color), (a + b) * 0.5f, q);
}

/// A dial facing the driver (-z) at `centre`: face, rim and `ticks` marks over 240 degrees.
void dial(ModelBuilder& m, const glm::vec3& centre, float radius, int ticks) {
    m.add("Gauges", *primitives::cylinder(radius, 0.006f, 24, kDial), centre, degrees(90, 0, 0));
    m.torus("Dash", radius + 0.004f, 0.005f, 24, 6, kPillar, centre + glm::vec3(0, 0, -0.004f));
    for (int k = 0; k < ticks; ++k) {
        const float a = glm::radians(-120.0f + 240.0f * static_cast<float>(k) / static_cast<float>(ticks - 1));
        const glm::vec3 at = centre + glm::vec3(std::sin(a), std::cos(a), 0.0f) * (radius * 0.8f) + glm::vec3(0, 0, -0.005f);
        m.add("Gauges", *primitives::box({0.004f, radius * 0.25f, 0.002f}, kTick), at, glm::angleAxis(-a, glm::vec3(0, 0, 1)));
    }
}

struct Ring {
    float z, w, h, y;
};

void loft(ModelBuilder& m, const std::string& group, const std::vector<Ring>& rings, float radius, const glm::vec4& color) {
    std::vector<LoftSection> sections;
    for (const Ring& r : rings) {
        LoftSection s;
        s.z = r.z;
        s.outline = loft::roundedRect(r.w, r.h, std::min(radius, std::min(r.w, r.h) * 0.49f), 5);
        s.offset = {0, r.y};
        sections.push_back(s);
    }
    std::string error;
    if (auto mesh = loft::build(sections, true, true, color, error)) m.add(group, *mesh);
}

}  // namespace

void buildCockpitShell(ModelBuilder& m) {
    // The inside follows the player's body: its pillars and mirrors are covered from where the
    // driver sits, and the body's waist (the top of the lower body, which runs across the cabin at
    // the glass's foot) is carpeted over, so no paint shows from the seat.
    const CarShape s = playerCarShape();
    const float xBase = s.cabinWidth * 0.96f * 0.5f, xRoof = s.cabinWidth * 0.86f * 0.5f;
    const float inner = xBase + 0.05f;  // the door cards' faces, inside the flanks
    // Roof lining under the roof panel's underside, from the rear glass to the windscreen.
    m.add("Liner", *primitives::box({2.0f * xRoof + 0.04f, 0.03f, s.roofFrontZ - s.roofRearZ + 0.02f}, kLiner),
          {0, s.roofY - 0.035f, (s.roofFrontZ + s.roofRearZ) * 0.5f});
    // Windscreen header, then per side: the windscreen pillar, the centre and rear pillars, each a
    // little inboard of and wider than the body's own, so the paint stays behind them.
    beam(m, "Pillars", {-xRoof, s.roofY - 0.03f, s.roofFrontZ}, {xRoof, s.roofY - 0.03f, s.roofFrontZ}, 0.07f, kPillar);
    const float pillarZ = (s.roofRearZ + s.roofFrontZ) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        beam(m, "Pillars", {side * (xBase - 0.035f), s.beltY, s.glassFrontZ - 0.03f},
             {side * (xRoof - 0.03f), s.roofY - 0.02f, s.roofFrontZ}, 0.09f, kPillar);
        m.add("Pillars", *primitives::box({0.05f, s.roofY - s.beltY, 0.13f}, kPillar),
              {side * (xRoof - 0.03f), (s.beltY + s.roofY) * 0.5f, pillarZ});
        beam(m, "Pillars", {side * (xBase - 0.04f), s.beltY, s.glassRearZ + 0.05f},
             {side * (xRoof - 0.035f), s.roofY - 0.02f, s.roofRearZ}, 0.12f, kPillar);
        // Door tops from the dashboard to the rear glass, with an armrest and a pull on each door.
        m.add("Doors", *primitives::box({inner - xBase + 0.09f, 0.05f, s.glassFrontZ - s.glassRearZ}, kDoor),
              {side * (inner + xBase - 0.09f) * 0.5f, s.beltY + 0.03f, (s.glassFrontZ + s.glassRearZ) * 0.5f});
        for (float z : {0.02f, pillarZ - 0.40f}) {
            m.add("Doors", *primitives::box({0.05f, 0.035f, 0.32f}, kDark), {side * (xBase - 0.06f), s.beltY + 0.07f, z});
            m.add("Pillars", *primitives::box({0.015f, 0.02f, 0.07f}, kPillar), {side * (xBase - 0.035f), s.beltY + 0.087f, z + 0.12f});
        }
        // The door mirror seen from inside: its glass in a dark housing round the body's mirror.
        const glm::vec3 mirror{side * (xBase + 0.09f), s.beltY + 0.06f, s.glassFrontZ - 0.16f};
        m.add("Pillars", *primitives::box({0.165f, 0.10f, 0.11f}, kDark), mirror);
        m.add("Pillars", *primitives::box({0.13f, 0.072f, 0.004f}, kMirrorGlass), mirror + glm::vec3(0, 0, -0.057f));
    }
    // Carpet over the waist from the rear glass to the windscreen, and the centre console between
    // the front seats with the gear lever.
    m.add("Doors", *primitives::box({2.0f * inner, 0.01f, s.glassFrontZ - s.glassRearZ}, kCarpet),
          {0, s.beltY + 0.01f, (s.glassFrontZ + s.glassRearZ) * 0.5f});
    m.add("Doors", *primitives::box({0.20f, 0.04f, 0.62f}, kDoor), {0, s.beltY + 0.03f, 0.08f});
    beam(m, "Pillars", {0, s.beltY + 0.04f, 0.24f}, {0, s.beltY + 0.13f, 0.27f}, 0.016f, kPillar);
    m.add("Doors", *primitives::sphere(0.025f, 8, 6, kDark), {0, s.beltY + 0.14f, 0.275f});
    // Rear-view mirror under the header.
    m.add("Pillars", *primitives::box({0.22f, 0.07f, 0.02f}, kDark), {0, 1.31f, 0.27f}, degrees(-10, 0, 0));
    m.add("Pillars", *primitives::box({0.20f, 0.055f, 0.004f}, kMirrorGlass), {0, 1.31f, 0.259f}, degrees(-10, 0, 0));
    beam(m, "Pillars", {0, s.roofY - 0.03f, 0.24f}, {0, 1.34f, 0.27f}, 0.015f, kDark);
}

void buildCockpitDash(ModelBuilder& m) {
    // Origin on the windscreen's foot less 2 cm, 9 cm under the glass's foot. The top runs from the
    // glass back to a brow, and the face falls from the brow towards the driver's knees; both span
    // the cabin from door to door.
    const glm::quat topTilt = degrees(8, 0, 0), faceTilt = degrees(-22, 0, 0);
    m.add("Dash", *primitives::box({1.54f, 0.03f, 0.27f}, kDashTop), {0, 0.098f, -0.155f}, topTilt);
    m.add("Dash", *primitives::box({1.54f, 0.03f, 0.17f}, kDashFace), {0, 0.09f, -0.355f}, faceTilt);
    // Vents at both ends and two in the middle, the centre screen between them and the glovebox
    // lid, each standing a few millimetres proud of the face.
    const glm::vec3 faceUp = faceTilt * glm::vec3(0, 1, 0);
    auto onFace = [&](const std::string& group, const glm::vec3& size, float x, float along, const glm::vec4& c) {
        const glm::vec3 at = glm::vec3(x, 0.09f, -0.355f) + faceTilt * glm::vec3(0, 0, along) + faceUp * 0.017f;
        m.add(group, *primitives::box(size, c), at, faceTilt);
    };
    for (float x : {-0.66f, -0.07f, 0.07f, 0.66f}) onFace("Dash", {0.11f, 0.004f, 0.045f}, x, 0.03f, kVent);
    onFace("Gauges", {0.20f, 0.004f, 0.07f}, 0.0f, -0.03f, kScreen);
    onFace("Dash", {0.34f, 0.004f, 0.09f}, 0.40f, -0.02f, kGlovebox);
    // Instrument hood over the driver's dials.
    m.add("Dash", *primitives::box({0.42f, 0.12f, 0.10f}, kDashTop), {-0.37f, 0.16f, -0.14f});
    m.add("Dash", *primitives::box({0.46f, 0.02f, 0.15f}, kDark), {-0.37f, 0.228f, -0.16f});
    dial(m, {-0.30f, 0.16f, -0.192f}, 0.052f, 11);  // speedometer, 0 to 200 km/h
    dial(m, {-0.44f, 0.16f, -0.192f}, 0.045f, 9);   // rev counter
}

void buildSpeedoNeedle(ModelBuilder& m) {
    m.add("Needle", *primitives::box({0.005f, 0.046f, 0.003f}, {1.0f, 0.30f, 0.10f, 1}), {0, 0.02f, 0});
    m.add("Needle", *primitives::cylinder(0.008f, 0.004f, 10, kDark), {0, 0, -0.001f}, degrees(90, 0, 0));
}

void buildFamilyCar(ModelBuilder& m) {
    // A tall estate: a blunt nose, a long flat roof and an upright tail.
    loft(m, "Body",
         {{-2.05f, 1.70f, 0.56f, 0.66f}, {-1.95f, 1.78f, 0.66f, 0.68f}, {0.90f, 1.80f, 0.66f, 0.68f},
          {1.75f, 1.76f, 0.52f, 0.62f}, {2.05f, 1.62f, 0.36f, 0.56f}},
         0.18f, kWhite);
    loft(m, "Glass",
         {{-1.98f, 1.46f, 0.10f, 1.03f}, {-1.90f, 1.52f, 0.56f, 1.26f}, {0.28f, 1.54f, 0.56f, 1.27f},
          {0.86f, 1.48f, 0.08f, 1.02f}},
         0.12f, {0.14f, 0.20f, 0.27f, 1});
    loft(m, "Body", {{-1.90f, 1.48f, 0.06f, 1.55f}, {0.26f, 1.48f, 0.06f, 1.56f}}, 0.03f, kWhite);
    // Roof rails, bumpers, sills and the grille.
    for (float x : {-0.62f, 0.62f}) m.add("Trim", *primitives::box({0.05f, 0.05f, 1.9f}, kDark), {x, 1.61f, -0.82f});
    m.add("Trim", *primitives::box({1.76f, 0.20f, 0.16f}, kDark), {0, 0.40f, 2.02f});
    m.add("Trim", *primitives::box({1.76f, 0.20f, 0.16f}, kDark), {0, 0.42f, -2.02f});
    for (float x : {-0.91f, 0.91f}) m.add("Trim", *primitives::box({0.05f, 0.12f, 2.2f}, kDark), {x, 0.38f, 0.0f});
    m.add("Trim", *primitives::box({0.90f, 0.16f, 0.04f}, kDark), {0, 0.56f, 2.07f});
    for (float z : {-1.3f, 1.3f})
        for (float x : {-0.90f, 0.90f}) m.add("Trim", *primitives::box({0.05f, 0.07f, 0.90f}, kDark), {x, 0.74f, z});
    for (float x : {-0.62f, 0.62f}) {
        m.add("Headlights", *primitives::box({0.36f, 0.14f, 0.06f}, {1.0f, 0.97f, 0.88f, 1}), {x, 0.72f, 2.03f});
        m.add("Taillights", *primitives::box({0.38f, 0.14f, 0.05f}, {0.55f, 0.05f, 0.05f, 1}), {x, 0.90f, -2.06f});
    }
    for (float x : {-0.86f, 0.86f}) m.add("Body", *primitives::box({0.16f, 0.10f, 0.11f}, kWhite), {x, 1.06f, 0.72f});
}

void buildBackLightPanel(ModelBuilder& m) {
    m.add("Glow", *primitives::box({0.36f, 0.12f, 0.01f}, kWhite), {0, 0, 0});
}

}  // namespace zv::models
