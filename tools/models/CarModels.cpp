// The player's car: a rounded body with tinted glass, head and tail lights, bumpers and mirrors;
// wheels whose five-spoke rims read from the chase camera; the cockpit (steering wheel, seat,
// dashboard), the roof light bar, the guiding arrow and the driver's simple body parts.
// Cars face +z with the origin on the ground between the axles.
#include "Models.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/Loft.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGlass{0.16f, 0.22f, 0.30f, 1};
const glm::vec4 kTrim{0.12f, 0.12f, 0.13f, 1};
const glm::vec4 kRubber{0.09f, 0.09f, 0.10f, 1};
const glm::vec4 kMetal{0.82f, 0.84f, 0.86f, 1};

glm::quat turn(float degX, float degY, float degZ) {
    return glm::quat(glm::radians(glm::vec3(degX, degY, degZ)));
}

struct Section {
    float z, w, h, y;
};

void loftBody(ModelBuilder& m, const std::string& group, const std::vector<Section>& sections, float radius,
              const glm::vec4& color) {
    std::vector<LoftSection> ls;
    for (const Section& s : sections) {
        LoftSection l;
        l.z = s.z;
        l.outline = loft::roundedRect(s.w, s.h, std::min(radius, std::min(s.w, s.h) * 0.49f), 5);
        l.offset = {0, s.y};
        ls.push_back(l);
    }
    std::string error;
    if (auto mesh = loft::build(ls, true, true, color, error)) m.add(group, *mesh);
}

}  // namespace

void buildCarBody(ModelBuilder& m) {
    // Lower body: a soft wedge from the rear bumper to the nose.
    loftBody(m, "Body",
             {{-2.12f, 1.66f, 0.44f, 0.62f}, {-2.00f, 1.76f, 0.60f, 0.65f}, {-1.20f, 1.80f, 0.66f, 0.66f},
              {1.05f, 1.80f, 0.64f, 0.65f}, {1.85f, 1.76f, 0.50f, 0.60f}, {2.12f, 1.64f, 0.34f, 0.55f}},
             0.22f, kWhite);
    // The glasshouse, with the roof panel on top.
    loftBody(m, "Glass",
             {{-1.30f, 1.36f, 0.06f, 0.99f}, {-1.02f, 1.50f, 0.44f, 1.18f}, {0.22f, 1.50f, 0.46f, 1.19f},
              {0.80f, 1.44f, 0.06f, 0.99f}},
             0.14f, kGlass);
    loftBody(m, "Body", {{-0.92f, 1.40f, 0.07f, 1.43f}, {0.18f, 1.40f, 0.07f, 1.44f}}, 0.03f, kWhite);
    // Bumpers, sills, grille.
    m.add("Trim", *primitives::box({1.74f, 0.16f, 0.14f}, kTrim), {0, 0.40f, 2.08f});
    m.add("Trim", *primitives::box({1.74f, 0.18f, 0.14f}, kTrim), {0, 0.42f, -2.08f});
    for (float x : {-0.91f, 0.91f}) m.add("Trim", *primitives::box({0.05f, 0.10f, 2.3f}, kTrim), {x, 0.37f, 0.0f});
    m.add("Trim", *primitives::box({0.72f, 0.12f, 0.04f}, kTrim), {0, 0.50f, 2.12f});
    // Wheel arches: dark bands over each wheel.
    for (float z : {-1.3f, 1.3f})
        for (float x : {-0.90f, 0.90f}) m.add("Trim", *primitives::box({0.04f, 0.06f, 0.86f}, kTrim), {x, 0.72f, z});
    // Lights.
    for (float x : {-0.60f, 0.60f}) {
        m.add("Headlights", *primitives::box({0.40f, 0.12f, 0.06f}, {1.0f, 0.97f, 0.88f, 1}), {x, 0.68f, 2.07f});
        m.add("Taillights", *primitives::box({0.44f, 0.10f, 0.05f}, {0.85f, 0.06f, 0.05f, 1}), {x, 0.78f, -2.10f});
    }
    // Mirrors.
    for (float x : {-0.84f, 0.84f}) m.add("Body", *primitives::box({0.16f, 0.09f, 0.10f}, kWhite), {x, 1.02f, 0.66f});
}

void buildWheel(ModelBuilder& m) {
    // Radius 0.33 m, 0.22 m wide, turning about x; the outer face is +x (a right-hand wheel).
    m.lathe("Tyre", {{-0.11f, 0.215f}, {-0.112f, 0.29f}, {-0.095f, 0.325f}, {-0.06f, 0.332f}, {0.06f, 0.332f},
                     {0.095f, 0.325f}, {0.112f, 0.29f}, {0.11f, 0.215f}},
            28, kRubber);
    // Brake disc seen through the spokes.
    m.add("Tyre", *primitives::cylinder(0.21f, 0.18f, 20, {0.22f, 0.22f, 0.24f, 1}), {0, 0, 0}, turn(0, 0, 90));
    // Five-spoke rim: rim ring, hub and spokes.
    m.torus("Rim", 0.205f, 0.018f, 28, 6, kMetal, {0.095f, 0, 0}, turn(0, 90, 0));
    m.add("Rim", *primitives::cylinder(0.055f, 0.06f, 12, kMetal), {0.09f, 0, 0}, turn(0, 0, 90));
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i);
        glm::quat q = turn(a, 0, 0);
        m.add("Rim", *primitives::box({0.035f, 0.16f, 0.045f}, kMetal), glm::vec3(0.1f, 0, 0) + q * glm::vec3(0, 0.12f, 0), q);
    }
}

void buildCockpit(ModelBuilder& wheel, ModelBuilder& seat, ModelBuilder& dash) {
    // Steering wheel: ring facing the driver (-z), three spokes, hub. Its origin is the hub.
    wheel.torus("SteeringWheel", 0.18f, 0.022f, 32, 8, {0.10f, 0.10f, 0.11f, 1}, {0, 0, 0});
    wheel.add("SteeringWheel", *primitives::cylinder(0.05f, 0.05f, 16, {0.16f, 0.16f, 0.18f, 1}), {0, 0, 0}, turn(90, 0, 0));
    for (float a : {90.0f, 210.0f, 330.0f}) {
        glm::quat q = turn(0, 0, a);
        wheel.add("SteeringWheel", *primitives::box({0.16f, 0.03f, 0.02f}, {0.14f, 0.14f, 0.15f, 1}), q * glm::vec3(0.09f, 0, 0), q);
    }
    wheel.add("Badge", *primitives::cylinder(0.03f, 0.056f, 12, {0.85f, 0.7f, 0.2f, 1}), {0, 0, -0.002f}, turn(90, 0, 0));
    // Seat: cushion and backrest; origin on the cushion's centre.
    const glm::vec4 cloth{0.20f, 0.22f, 0.26f, 1};
    seat.add("Seat", *primitives::box({0.52f, 0.12f, 0.50f}, cloth), {0, 0, 0});
    seat.add("Seat", *primitives::box({0.50f, 0.66f, 0.12f}, cloth), {0, 0.34f, -0.26f}, turn(-12, 0, 0));
    seat.add("Seat", *primitives::box({0.30f, 0.16f, 0.10f}, cloth), {0, 0.78f, -0.33f}, turn(-12, 0, 0));
    // Dashboard across the car, with the instrument hood.
    dash.add("Dash", *primitives::box({1.56f, 0.16f, 0.42f}, {0.16f, 0.16f, 0.18f, 1}), {0, 0, 0});
    dash.add("Dash", *primitives::box({0.50f, 0.10f, 0.16f}, {0.12f, 0.12f, 0.13f, 1}), {0, 0.12f, -0.10f});
    dash.add("Gauges", *primitives::box({0.40f, 0.07f, 0.01f}, {0.55f, 0.85f, 1.0f, 1}), {0, 0.12f, -0.185f});
}

void buildLightBar(ModelBuilder& m) {
    m.add("Trim", *primitives::box({1.10f, 0.06f, 0.24f}, kTrim), {0, 0, 0});
    m.add("LightBarRed", *primitives::box({0.48f, 0.10f, 0.20f}, {1.0f, 0.12f, 0.10f, 1}), {-0.27f, 0.08f, 0});
    m.add("LightBarBlue", *primitives::box({0.48f, 0.10f, 0.20f}, {0.15f, 0.35f, 1.0f, 1}), {0.27f, 0.08f, 0});
}

void buildArrow(ModelBuilder& m) {
    // Flat arrow pointing +z, lying on the x/z plane, 1.6 m long.
    std::vector<glm::vec2> outline = {{-0.25f, -0.8f}, {0.25f, -0.8f}, {0.25f, 0.1f}, {0.6f, 0.1f},
                                      {0.0f, 0.8f},   {-0.6f, 0.1f}, {-0.25f, 0.1f}};
    std::string error;
    if (auto mesh = loft::extrude(outline, 0.12f, {1.0f, 0.78f, 0.1f, 1}, error))
        m.add("Arrow", *mesh, {0, 0, 0}, turn(90, 0, 0));
}

void buildDriverParts(ModelBuilder& torso, ModelBuilder& head, ModelBuilder& upperArm, ModelBuilder& forearm,
                      ModelBuilder& hand, ModelBuilder& fingers) {
    const glm::vec4 shirt{0.20f, 0.42f, 0.72f, 1}, skin{0.93f, 0.76f, 0.62f, 1}, hair{0.22f, 0.14f, 0.08f, 1};
    torso.add("Shirt", *primitives::capsule(0.19f, 0.62f, 14, shirt), {0, 0.31f, 0});
    head.add("Skin", *primitives::sphere(0.11f, 16, 12, skin), {0, 0.11f, 0});
    head.add("Hair", *primitives::sphere(0.113f, 16, 12, hair), {0, 0.15f, -0.01f}, glm::quat(1, 0, 0, 0), {1, 0.6f, 1});
    // Arm parts hang down from their joint (the object's origin).
    upperArm.add("Shirt", *primitives::capsule(0.055f, 0.32f, 10, shirt), {0, -0.15f, 0});
    forearm.add("Skin", *primitives::capsule(0.045f, 0.30f, 10, skin), {0, -0.14f, 0});
    hand.add("Skin", *primitives::box({0.08f, 0.09f, 0.035f}, skin), {0, -0.045f, 0});
    fingers.add("Skin", *primitives::box({0.075f, 0.06f, 0.03f}, skin), {0, -0.03f, 0});
}

}  // namespace zv::models
