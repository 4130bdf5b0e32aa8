#include "CarKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>

#include "engine/render/Loft.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

const glm::vec4 kGlass{0.16f, 0.22f, 0.30f, 1};
const glm::vec4 kTrim{0.10f, 0.10f, 0.11f, 1};
const glm::vec4 kRubber{0.08f, 0.08f, 0.09f, 1};
const glm::vec4 kLens{0.55f, 0.56f, 0.58f, 1};  // the reversing lamps, unlit
const glm::vec4 kHeadlamp{1.0f, 0.97f, 0.88f, 1};
const glm::vec4 kTailLamp{0.78f, 0.05f, 0.04f, 1};
const glm::vec4 kBrakeLamp{0.42f, 0.03f, 0.03f, 1};  // deep red until the brake lights it

glm::quat turn(float degX, float degY, float degZ) { return glm::quat(glm::radians(glm::vec3(degX, degY, degZ))); }

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t;
}

/// A section of a loft: a rounded rectangle from `bottom` to `top`, `width` across, its corners
/// cut round in `corner` segments.
LoftSection section(float z, float width, float bottom, float top, float maxRadius, int corner = BodyCut{}.cornerSegments) {
    const float h = std::max(top - bottom, 0.02f);
    LoftSection l;
    l.z = z;
    l.outline = loft::roundedRect(width, h, std::min(maxRadius, std::min(width, h) * 0.45f), corner);
    l.offset = {0.0f, (top + bottom) * 0.5f};
    return l;
}

void addLoft(ModelBuilder& m, const std::string& group, const std::vector<LoftSection>& sections, const glm::vec4& color) {
    std::string error;
    if (auto mesh = loft::build(sections, true, true, color, error)) m.add(group, *mesh);
}

/// A box stretched from `a` to `b` (a pillar, a rail), `thickness` across and `depth` deep.
void addBeam(ModelBuilder& m, const std::string& group, const glm::vec3& a, const glm::vec3& b, float thickness,
             float depth, const glm::vec4& color) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-4f) return;
    const glm::quat q = glm::rotation(glm::vec3(0, 0, 1), d / length);
    m.add(group, *primitives::box({thickness, depth, length}, color), (a + b) * 0.5f, q);
}

}  // namespace

float deckHeight(const CarShape& s, float z) {
    if (s.deck.empty()) return s.beltY;
    if (z <= s.deck.front().z) return s.deck.front().y;
    for (size_t i = 1; i < s.deck.size(); ++i)
        if (z <= s.deck[i].z) {
            const ProfilePoint& a = s.deck[i - 1];
            const ProfilePoint& b = s.deck[i];
            const float t = (z - a.z) / std::max(b.z - a.z, 1e-4f);
            return a.y + (b.y - a.y) * t;
        }
    return s.deck.back().y;
}

void addCarBody(ModelBuilder& m, const CarShape& s, const BodyCut& cut) {
    auto section = [&cut](float z, float width, float bottom, float top, float maxRadius) {
        return zv::models::section(z, width, bottom, top, maxRadius, cut.cornerSegments);
    };
    const float half = s.length * 0.5f;
    const float archRadius = s.wheelRadius + 0.06f;
    const float axles[2] = {s.axleOffset - s.wheelbase * 0.5f, s.axleOffset + s.wheelbase * 0.5f};

    // Lower body: sections every 5 cm; the underside rises over each wheel in a round arch and
    // towards both bumpers, the ends narrow and drop a little.
    std::vector<LoftSection> lower;
    const int steps = std::max(8, static_cast<int>(std::ceil(s.length / 0.05f)));
    for (int i = 0; i <= steps; ++i) {
        const float z = -half + s.length * static_cast<float>(i) / static_cast<float>(steps);
        const float end = smooth01((std::abs(z) - (half - 0.35f)) / 0.35f);
        const float width = s.width * (1.0f - 0.10f * end);
        float top = deckHeight(s, z) - 0.06f * end;
        float bottom = s.clearance + 0.16f * end;
        for (float axle : axles) {
            const float dz = z - axle;
            if (std::abs(dz) < archRadius) bottom = std::max(bottom, s.wheelRadius + std::sqrt(archRadius * archRadius - dz * dz));
        }
        bottom = std::min(bottom, top - 0.12f);
        lower.push_back(section(z, width, bottom, top, 0.2f));
    }
    // The 5 cm sampling is for the arches and the ends; the straight runs between need no rings.
    addLoft(m, "Body", loft::dropStraightSections(lower, cut.skinTolerance), s.paint);

    // Glasshouse: rear glass, roof, windscreen, with a rounded rake at both ends.
    const float wBase = s.cabinWidth * 0.96f, wRoof = s.cabinWidth * 0.86f;
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    const float foot = s.beltY - 0.02f;
    addLoft(m, "Glass",
            {section(s.glassRearZ, wBase, foot, s.beltY + 0.03f, 0.14f),
             section(mix(s.glassRearZ, s.roofRearZ, 0.55f), mix(wBase, wRoof, 0.6f), foot, mix(s.beltY, s.roofY, 0.8f), 0.14f),
             section(s.roofRearZ, wRoof, foot, s.roofY, 0.14f), section(s.roofFrontZ, wRoof, foot, s.roofY, 0.14f),
             section(mix(s.roofFrontZ, s.glassFrontZ, 0.45f), mix(wRoof, wBase, 0.4f), foot, mix(s.roofY, s.beltY, 0.3f), 0.14f),
             section(s.glassFrontZ, wBase, foot, s.beltY + 0.03f, 0.14f)},
            kGlass);
    // Roof panel and the pillars round the glass, in the body colour.
    addLoft(m, "Body",
            {section(s.roofRearZ + 0.03f, wRoof + 0.02f, s.roofY - 0.02f, s.roofY + 0.045f, 0.05f),
             section(s.roofFrontZ - 0.01f, wRoof + 0.02f, s.roofY - 0.02f, s.roofY + 0.045f, 0.05f)},
            s.paint);
    for (float side : {-1.0f, 1.0f}) {
        const float xBase = side * (wBase * 0.5f - 0.01f), xRoof = side * (wRoof * 0.5f + 0.005f);
        addBeam(m, "Body", {xBase, s.beltY, s.glassFrontZ - 0.03f}, {xRoof, s.roofY, s.roofFrontZ}, 0.06f, 0.05f, s.paint);
        addBeam(m, "Body", {xBase, s.beltY, s.glassRearZ + 0.05f}, {xRoof, s.roofY, s.roofRearZ}, 0.07f, 0.06f, s.paint);
        for (int k = 1; k <= s.pillarsPerSide; ++k) {
            const float z = mix(s.roofRearZ, s.roofFrontZ, static_cast<float>(k) / static_cast<float>(s.pillarsPerSide + 1));
            m.add("Body", *primitives::box({0.03f, s.roofY - s.beltY, 0.08f}, s.paint), {xRoof, (s.beltY + s.roofY) * 0.5f, z});
            // The door's shut line below it.
            const float doorTop = deckHeight(s, z) - 0.04f;
            m.add("Trim", *primitives::box({0.012f, doorTop - s.clearance - 0.08f, 0.014f}, kTrim),
                  {side * s.width * 0.5f, (doorTop + s.clearance + 0.08f) * 0.5f, z});
        }
        // Mirror on a short stalk.
        m.add("Body", *primitives::box({0.15f, 0.09f, 0.10f}, s.paint), {side * (wBase * 0.5f + 0.09f), s.beltY + 0.06f, s.glassFrontZ - 0.16f});
        // Sill between the arches.
        m.add("Trim", *primitives::box({0.04f, 0.07f, s.wheelbase - 2.0f * archRadius - 0.1f}, kTrim),
              {side * (s.width * 0.5f - 0.01f), s.clearance + 0.05f, s.axleOffset});
    }

    // Nose: bumper, grille, head lights.
    const float topFront = deckHeight(s, half) - 0.06f, topRear = deckHeight(s, -half) - 0.06f;
    const float bottomEnd = s.clearance + 0.16f;
    m.add("Trim", *primitives::box({s.width * 0.88f, 0.16f, 0.16f}, kTrim), {0, bottomEnd + 0.07f, half - 0.05f});
    m.add("Trim", *primitives::box({s.width * 0.36f, 0.12f, 0.05f}, kTrim), {0, std::max(topFront - 0.2f, bottomEnd + 0.2f), half});
    for (float side : {-1.0f, 1.0f})
        m.add("Headlights", *primitives::box({0.34f, 0.11f, 0.06f}, kHeadlamp), {side * (s.width * 0.5f - 0.32f), topFront - 0.11f, half});

    // Tail: a dark panel carrying red tail lamps, separate brake lenses and clear reversing lamps,
    // so that the lamps read on any paint and the brake lenses can light up on their own.
    const float lampY = topRear - 0.15f;
    m.add("Trim", *primitives::box({s.width * 0.86f, 0.23f, 0.04f}, kTrim), {0, lampY, -half});
    m.add("Trim", *primitives::box({s.width * 0.88f, 0.16f, 0.16f}, kTrim), {0, bottomEnd + 0.07f, -half + 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        m.add("Taillights", *primitives::box({0.28f, 0.16f, 0.05f}, kTailLamp), {side * (s.width * 0.5f - 0.27f), lampY, -half - 0.012f});
        m.add("Brakelights", *primitives::box({0.15f, 0.16f, 0.05f}, kBrakeLamp), {side * (s.width * 0.5f - 0.50f), lampY, -half - 0.012f});
        m.add("Trim", *primitives::box({0.08f, 0.16f, 0.05f}, kLens), {side * (s.width * 0.5f - 0.63f), lampY, -half - 0.012f});
    }
    // The high brake lamp over the rear glass.
    m.add("Brakelights", *primitives::box({0.36f, 0.04f, 0.03f}, kBrakeLamp), {0, s.roofY - 0.03f, s.roofRearZ - 0.03f});
}

void buildWheelParts(ModelBuilder& m, float r, float width, const WheelStyle& style, const WheelSegments& cut) {
    const float hw = width * 0.5f;
    m.lathe("Tyre", {{-hw, 0.65f * r}, {-1.02f * hw, 0.87f * r}, {-0.86f * hw, 0.98f * r}, {-0.55f * hw, r}, {0.55f * hw, r},
                     {0.86f * hw, 0.98f * r}, {1.02f * hw, 0.87f * r}, {hw, 0.65f * r}},
            cut.tyre, kRubber);
    // Brake disc and the dark inside of the wheel, seen between the spokes.
    m.add("Tyre", *primitives::cylinder(0.64f * r, width * 0.8f, cut.disc, {0.22f, 0.22f, 0.24f, 1}), {0, 0, 0},
          turn(0, 0, 90));
    const float face = 0.86f * hw;
    m.torus("Rim", 0.62f * r, 0.055f * r, cut.rimRing, cut.rimRingSides, style.rim, {face, 0, 0},
            turn(0, 90, 0));
    m.add("Rim", *primitives::cylinder(0.17f * r, 0.18f * r, cut.hub, style.rim), {face, 0, 0}, turn(0, 0, 90));
    if (style.dished) {
        m.add("Rim", *primitives::cylinder(0.6f * r, 0.04f * r, 24, style.rim), {face - 0.05f * r, 0, 0}, turn(0, 0, 90));
        for (int i = 0; i < style.spokes; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(style.spokes);
            m.add("Tyre", *primitives::cylinder(0.07f * r, 0.02f, 10, kRubber),
                  {face - 0.02f * r, 0.4f * r * std::cos(a), 0.4f * r * std::sin(a)}, turn(0, 0, 90));
        }
        return;
    }
    for (int i = 0; i < style.spokes; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(style.spokes);
        const glm::quat q = turn(a, 0, 0);
        m.add("Rim", *primitives::box({0.12f * r, 0.46f * r, 0.12f * r}, style.rim), glm::vec3(face, 0, 0) + q * glm::vec3(0, 0.39f * r, 0), q);
    }
}

void addWheels(ModelBuilder& m, const CarShape& s, const WheelStyle& style) {
    ModelBuilder wheel;
    buildWheelParts(wheel, s.wheelRadius, s.wheelWidth, style);
    const glm::quat leftTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    // The tyres stand a little proud of the flanks, so they show from behind as well as the side.
    const float x = std::max(s.track * 0.5f, s.width * 0.5f + 0.04f - s.wheelWidth * 0.5f);
    for (float z : {s.axleOffset - s.wheelbase * 0.5f, s.axleOffset + s.wheelbase * 0.5f})
        for (float side : {-1.0f, 1.0f})
            m.append(wheel, {side * x, s.wheelRadius, z}, side < 0.0f ? leftTurn : glm::quat(1, 0, 0, 0));
}

}  // namespace zv::models
