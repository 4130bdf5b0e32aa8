// The player's car: its body and wheels from the car kit (arches the wheels sit in, tinted glass,
// head lights, tail and brake lamps on a dark rear panel, five-spoke rims); the cockpit (steering
// wheel, seat, dashboard), the roof light bar, the guiding arrow and the driver's simple body parts.
// Cars face +z with the origin on the ground between the axles.
#include "CarKit.h"
#include "Models.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/Loft.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

const glm::vec4 kTrim{0.12f, 0.12f, 0.13f, 1};

glm::quat turn(float degX, float degY, float degZ) {
    return glm::quat(glm::radians(glm::vec3(degX, degY, degZ)));
}

}  // namespace

/// The player's car: a four-door saloon on the prefab's wheel positions (axles 2.6 m apart, wheel
/// centres 0.83 m out, 0.33 m tyres), 1.72 m wide so the tyres stand 8 cm proud of the flanks and
/// show from the chase camera; painted by its material so the garage's colour shows.
CarShape playerCarShape() {
    const CarShape s{.length = 4.24f, .width = 1.72f, .wheelbase = 2.6f, .track = 1.66f, .wheelRadius = 0.33f,
                     .clearance = 0.30f,
                     .deck = {{-2.12f, 0.86f}, {-2.0f, 0.95f}, {-1.2f, 0.99f}, {1.05f, 0.97f}, {1.85f, 0.86f}, {2.12f, 0.74f}},
                     .glassRearZ = -1.30f, .roofRearZ = -1.02f, .roofFrontZ = 0.22f, .glassFrontZ = 0.80f,
                     .beltY = 0.99f, .roofY = 1.41f, .cabinWidth = 1.56f};
    return s;
}

void buildCarBody(ModelBuilder& m) { addCarBody(m, playerCarShape()); }

void buildWheel(ModelBuilder& m) {
    // 0.33 m tyre, 0.22 m wide, turning about x; the outer face is +x (a right-hand wheel).
    buildWheelParts(m, 0.33f, 0.22f, WheelStyle{});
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
