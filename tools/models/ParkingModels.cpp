// The drift arena's and the parking levels' own props: painted circles on the asphalt, a tyre
// wall for the run-off, and a plain block the garage walls and pillars are scaled from.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Models.h"
#include "engine/render/Primitives.h"

namespace zv::models {

void buildPaintedCircle(ModelBuilder& m, float radius, float lineWidth) {
    // A flat white annulus 1 cm over the asphalt, in 96 pieces so it reads round up close.
    constexpr int kSegments = 96;
    const glm::vec4 paint{0.95f, 0.95f, 0.92f, 1};
    std::vector<Vertex> v;
    std::vector<uint32_t> tris;
    const float inner = radius - lineWidth * 0.5f, outer = radius + lineWidth * 0.5f;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
        const float c = std::cos(a), s = std::sin(a);
        v.push_back({{inner * c, 0.01f, inner * s}, {0, 0}, paint});
        v.push_back({{outer * c, 0.01f, outer * s}, {1, 0}, paint});
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        tris.insert(tris.end(), {a, c, b, b, c, d});
    }
    m.addTriangles("Paint", v, tris);
}

void buildTyreWall(ModelBuilder& m) {
    // Ten metres of stacked tyres, two high, the top row red and white.
    const glm::vec4 rubber{0.09f, 0.09f, 0.1f, 1}, red{0.85f, 0.14f, 0.12f, 1}, white{0.95f, 0.95f, 0.95f, 1};
    constexpr int kColumns = 15;
    for (int i = 0; i < kColumns; ++i) {
        const float x = 0.66f * (static_cast<float>(i) - (kColumns - 1) * 0.5f);
        m.add("Tyres", *primitives::cylinder(0.33f, 0.3f, 16, rubber), {x, 0.15f, 0});
        m.add("Tyres", *primitives::cylinder(0.33f, 0.3f, 16, i % 2 ? white : red), {x, 0.45f, 0});
    }
}

void buildBlock(ModelBuilder& m) {
    // A metre cube standing on the ground; walls and pillars are scaled from it.
    m.add("Block", *primitives::box({1.0f, 1.0f, 1.0f}, {0.82f, 0.8f, 0.76f, 1}), {0, 0.5f, 0});
}

}  // namespace zv::models
