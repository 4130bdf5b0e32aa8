/*
 * Builds simple solids by collecting vertices and triangle indices in a Builder, which finish then
 * moves into a Mesh. Round shapes go through revolve, which sweeps a profile around the y axis;
 * the cylinder adds two discs as caps, and sphere and capsule share roundBody. Triangles are wound
 * counter-clockwise seen from the side their normal points to. The public functions raise segment
 * and cell counts to a workable minimum before the helpers divide by them.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace zv::primitives {

namespace {

// Gathers one mesh. The arrays v, n and uv stay the same length because add pushes to all three; t
// holds indices into them. finish moves the arrays out, so a Builder serves for one mesh.
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;
    uint32_t add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Takes the corners in order around the outline and splits along a-c; counter-clockwise
    // corners give two counter-clockwise triangles.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { t.insert(t.end(), {a, b, c, a, c, d}); }
    std::shared_ptr<Mesh> finish(const char* name, const glm::vec4& color) {
        auto m = std::make_shared<Mesh>(name);
        // Taken before the move below, which leaves v without its contents, so that the colour
        // list matches the vertex count.
        size_t count = v.size();
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setColors(std::vector<glm::vec4>(count, color));
        m->setTriangles(std::move(t));
        return m;
    }
};

/// Rings of a surface of revolution around y: profile points (radius, y) from bottom to top.
void revolve(Builder& b, const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& normals, int segments) {
    // Indices are offset by what the builder already holds, so several parts can share one mesh.
    uint32_t base = static_cast<uint32_t>(b.v.size());
    int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // s runs up to segments inclusive: the last column repeats the first one's position
            // but has u = 1 instead of 0, so the texture does not run backwards across the seam.
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            glm::vec3 p(profile[static_cast<size_t>(r)].x * c, profile[static_cast<size_t>(r)].y,
                        profile[static_cast<size_t>(r)].x * sn);
            glm::vec3 pn = normals[static_cast<size_t>(r)];
            glm::vec3 nn(pn.x * c, pn.y, pn.x * sn);
            b.add(p, glm::normalize(nn),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(std::max(1, rings - 1))});
        }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a row has 25 vertices, so ring 1, step 2 starts at base + 27 and
            // the vertex above it is base + 52.
            uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // Counter-clockwise seen from outside.
            b.quad(a, a + row, a + row + 1, a + 1);
        }
}

void disc(Builder& b, float radius, float y, bool up, int segments) {
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t center = b.add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        b.add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Going from angle s to s + 1 turns x towards z, which is clockwise seen from above, so
        // the upward disc takes the rim vertices in reverse.
        if (up) b.t.insert(b.t.end(), {center, first + s + 1, first + s});
        else b.t.insert(b.t.end(), {center, first + s, first + s + 1});
    }
}

}  // namespace

std::shared_ptr<Mesh> box(const glm::vec3& size, const glm::vec4& color) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it (u x v = normal, so the winding faces out).
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : faces) {
        glm::vec3 n = f[0], u = f[1], v = f[2];
        // For size (2, 4, 6) h is (1, 2, 3); the +x face then has c = (1, 0, 0), du = (0, 0, -3)
        // and dv = (0, 2, 0), and its first corner is (1, -2, 3).
        glm::vec3 c = n * h, du = u * h, dv = v * h;
        uint32_t a = b.add(c - du - dv, n, {0, 0});
        uint32_t bb = b.add(c + du - dv, n, {1, 0});
        uint32_t cc = b.add(c + du + dv, n, {1, 1});
        uint32_t d = b.add(c - du + dv, n, {0, 1});
        b.quad(a, bb, cc, d);
    }
    return b.finish("Box", color);
}

std::shared_ptr<Mesh> plane(const glm::vec2& size, int cells, const glm::vec4& color) {
    Builder b;
    cells = std::max(1, cells);
    uint32_t row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float fx = static_cast<float>(x) / static_cast<float>(cells), fz = static_cast<float>(z) / static_cast<float>(cells);
            // z falls as the row number grows, so the quads below, going along x first and then to
            // the next row, face up. size.y is the extent along z.
            b.add({(fx - 0.5f) * size.x, 0, (0.5f - fz) * size.y}, {0, 1, 0}, {fx, fz});
        }
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            uint32_t a = z * row + x;
            b.quad(a, a + 1, a + row + 1, a + row);
        }
    return b.finish("Plane", color);
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, const glm::vec4& color) {
    Builder b;
    segments = std::max(3, segments);
    float h = height * 0.5f;
    // Both rings have purely radial normals. The caps add rim vertices of their own, which keeps
    // the edge sharp under lighting.
    revolve(b, {{radius, -h}, {radius, h}}, {{1, 0, 0}, {1, 0, 0}}, segments);
    disc(b, radius, h, true, segments);
    disc(b, radius, -h, false, segments);
    return b.finish("Cylinder", color);
}

namespace {
void roundBody(Builder& b, float radius, float straight, int segments, int rings) {
    // Profile from the bottom pole to the top pole; a straight middle part when straight > 0.
    std::vector<glm::vec2> prof;
    std::vector<glm::vec3> nrm;
    // 16 rings give half = 8, so each half-sphere has 9 profile points and the whole profile 18.
    int half = std::max(2, rings / 2);
    for (int i = 0; i <= half; ++i) {
        float a = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(half);
        prof.push_back({radius * std::cos(a), radius * std::sin(a) - straight * 0.5f});
        nrm.push_back({std::cos(a), std::sin(a), 0});
    }
    // The equator is entered a second time, raised by straight. The quads between the two copies
    // form the straight wall; for a sphere they have no area.
    for (int i = 0; i <= half; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(half);
        prof.push_back({radius * std::cos(a), radius * std::sin(a) + straight * 0.5f});
        nrm.push_back({std::cos(a), std::sin(a), 0});
    }
    // The cosine of a rounded half pi is not exactly 0, so the poles are put on the axis by hand
    // to close the surface.
    prof.front().x = 0.0f;
    prof.back().x = 0.0f;
    revolve(b, prof, nrm, segments);
}
}  // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings, const glm::vec4& color) {
    Builder b;
    roundBody(b, radius, 0.0f, std::max(3, segments), std::max(4, rings));
    return b.finish("Sphere", color);
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, const glm::vec4& color) {
    Builder b;
    // Radius 0.5 and height 2 leave a straight part of 1, with the poles at y = -1 and 1. A height
    // below twice the radius gives a plain sphere.
    roundBody(b, radius, std::max(0.0f, height - 2.0f * radius), std::max(3, segments), 16);
    return b.finish("Capsule", color);
}

}  // namespace zv::primitives
