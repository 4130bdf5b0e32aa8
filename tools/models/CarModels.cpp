// The player's car: its body and wheels from the car kit (arches the wheels sit in, tinted glass,
// head lights, tail and brake lamps on a dark rear panel, five-spoke rims); the cockpit (steering
// wheel, seat, dashboard), the roof light bar, the guiding arrow and the driver's simple body parts.
// Cars face +z with the origin on the ground between the axles.
#include "CarKit.h"
#include "Models.h"

#include <glm/gtc/constants.hpp>

#include "engine/anim/TwoBoneIk.h"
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

namespace {

/// A finger or thumb bone of square section `thick` from `a` to `b`, running on by half its
/// thickness at both ends so the joints between bones close.
void bone(ModelBuilder& m, const glm::vec3& a, const glm::vec3& b, float thick, const glm::vec4& color) {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-5f) return;
    m.add("Skin", *primitives::box({thick, len + thick, thick}, color), (a + b) * 0.5f, rotationBetween(glm::vec3(0, 1, 0), d));
}

const glm::vec4 kShirt{0.20f, 0.42f, 0.72f, 1}, kSkin{0.93f, 0.76f, 0.62f, 1};

}  // namespace

void buildDriverHand(ModelBuilder& hand, ModelBuilder& fingers, float side) {
    // The hand frame is the grip's: the rim runs along x 57 mm down the hand (-y), the back of the
    // hand faces the driver (-z), the thumb is on the anticlockwise side (-x for the right hand).
    // The palm leans from the wrist onto the rim's near side.
    const glm::vec3 palmFrom{0, -0.004f, -0.012f}, palmTo{0, -0.072f, -0.040f};
    hand.add("Skin", *primitives::box({0.074f, 0.074f, 0.026f}, kSkin), (palmFrom + palmTo) * 0.5f,
             rotationBetween(glm::vec3(0, -1, 0), palmTo - palmFrom));
    bone(hand, {side * -0.030f, -0.018f, -0.030f}, {side * -0.046f, -0.046f, -0.030f}, 0.021f, kSkin);
    bone(hand, {side * -0.046f, -0.046f, -0.030f}, {side * -0.046f, -0.068f, -0.006f}, 0.019f, kSkin);
    // Four fingers from the knuckles round the rim's underside and up its far side, in three joints
    // each; the little finger is the shortest. The fingers' origin is the knuckle line at the palm's
    // end (the car prefabs stand the fingers' bone 72 mm down the hand and 36 mm towards the driver),
    // so the open-hand pose turns them about their roots and they stay on the palm.
    const float xs[] = {-0.027f, -0.009f, 0.009f, 0.027f}, lengths[] = {0.95f, 1.0f, 0.95f, 0.8f};
    const glm::vec3 curl[] = {{0, 0, 0}, {0, -0.017f, 0.030f}, {0, -0.002f, 0.060f}, {0, 0.028f, 0.066f}};
    for (int f = 0; f < 4; ++f) {
        glm::vec3 prev = curl[0] + glm::vec3(side * xs[f], 0, 0);
        for (int j = 1; j < 4; ++j) {
            const glm::vec3 next = prev + (curl[j] - curl[j - 1]) * lengths[f];
            bone(fingers, prev, next, 0.016f, kSkin);
            prev = next;
        }
    }
}

void buildDriverParts(ModelBuilder& torso, ModelBuilder& head, ModelBuilder& upperArm, ModelBuilder& forearm,
                      ModelBuilder& hand, ModelBuilder& fingers) {
    const glm::vec4 skin = kSkin, hair{0.22f, 0.14f, 0.08f, 1};
    torso.add("Shirt", *primitives::capsule(0.19f, 0.62f, 14, kShirt), {0, 0.31f, 0});
    head.add("Skin", *primitives::sphere(0.11f, 12, 8, skin), {0, 0.11f, 0});
    head.add("Hair", *primitives::sphere(0.113f, 12, 8, hair), {0, 0.15f, -0.01f}, glm::quat(1, 0, 0, 0), {1, 0.6f, 1});
    // Arm parts hang down from their joint (the object's origin).
    upperArm.add("Shirt", *primitives::capsule(0.05f, 0.32f, 10, kShirt), {0, -0.15f, 0});
    // The forearm is sleeved to a cuff and tapers to a slim bare wrist (one part: the colours are
    // the vertices', so the one material either arm names serves). The profile runs up the arm.
    forearm.lathe("Arm", {{-0.236f, 0.0f}, {-0.236f, 0.028f}, {-0.222f, 0.030f}, {-0.205f, 0.028f}, {-0.10f, 0.030f},
                          {-0.02f, 0.036f}, {0.01f, 0.030f}, {0.03f, 0.0f}},
                  10, kShirt, {}, true);
    forearm.lathe("Arm", {{-0.282f, 0.0f}, {-0.282f, 0.019f}, {-0.262f, 0.022f}, {-0.232f, 0.024f}, {-0.228f, 0.0f}}, 8,
                  skin, {}, true);
    buildDriverHand(hand, fingers, 1.0f);
}

}  // namespace zv::models
