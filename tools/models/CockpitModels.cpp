// The interior as the driver sees it: the outer body's faces look outwards and vanish from inside,
// so the roof, the windscreen frame, the pillars and the door cards are drawn again facing in. Also
// the dashboard's dials and needle, and the car family's tall estate with its back-light panels.
#include "CockpitModels.h"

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
    // Roof lining: its underside is what the driver sees.
    m.add("Liner", *primitives::box({1.38f, 0.03f, 1.16f}, kLiner), {0, 1.415f, -0.37f});
    // Windscreen frame: header, cowl and the two front pillars down the glass's edges.
    beam(m, "Pillars", {-0.69f, 1.39f, 0.21f}, {0.69f, 1.39f, 0.21f}, 0.07f, kPillar);
    beam(m, "Pillars", {-0.74f, 0.98f, 0.80f}, {0.74f, 0.98f, 0.80f}, 0.06f, kDark);
    for (float s : {-1.0f, 1.0f}) {
        beam(m, "Pillars", {s * 0.69f, 1.39f, 0.21f}, {s * 0.76f, 0.98f, 0.80f}, 0.075f, kPillar);
        // Centre pillar behind the front seats and the rear pillar.
        beam(m, "Pillars", {s * 0.72f, 1.39f, -0.62f}, {s * 0.80f, 0.80f, -0.66f}, 0.09f, kPillar);
        beam(m, "Pillars", {s * 0.66f, 1.39f, -0.95f}, {s * 0.72f, 0.98f, -1.28f}, 0.12f, kPillar);
        // Door card and window sill.
        m.add("Doors", *primitives::box({0.05f, 0.46f, 1.36f}, kDoor), {s * 0.83f, 0.73f, 0.0f});
        m.add("Doors", *primitives::box({0.10f, 0.04f, 1.36f}, kDark), {s * 0.80f, 0.97f, 0.0f});
    }
    // Rear-view mirror under the header.
    m.add("Pillars", *primitives::box({0.22f, 0.07f, 0.02f}, kDark), {0, 1.31f, 0.27f}, degrees(-10, 0, 0));
    beam(m, "Pillars", {0, 1.39f, 0.24f}, {0, 1.34f, 0.27f}, 0.015f, kDark);
}

void buildCockpitDash(ModelBuilder& m) {
    m.add("Dash", *primitives::box({1.52f, 0.16f, 0.42f}, {0.17f, 0.17f, 0.19f, 1}), {0, 0, 0});
    // Instrument hood over the driver's dials.
    m.add("Dash", *primitives::box({0.44f, 0.12f, 0.18f}, {0.12f, 0.12f, 0.13f, 1}), {-0.37f, 0.14f, -0.10f});
    m.add("Dash", *primitives::box({0.46f, 0.02f, 0.22f}, kDark), {-0.37f, 0.21f, -0.12f});
    dial(m, {-0.30f, 0.14f, -0.192f}, 0.052f, 11);  // speedometer, 0 to 200 km/h
    dial(m, {-0.44f, 0.14f, -0.192f}, 0.045f, 9);   // rev counter
    // Centre console with the vents.
    m.add("Dash", *primitives::box({0.26f, 0.30f, 0.08f}, {0.13f, 0.13f, 0.14f, 1}), {0.0f, -0.15f, -0.20f});
    for (float x : {-0.06f, 0.06f})
        m.add("Gauges", *primitives::box({0.09f, 0.04f, 0.01f}, {0.30f, 0.32f, 0.35f, 1}), {x, -0.04f, -0.245f});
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
