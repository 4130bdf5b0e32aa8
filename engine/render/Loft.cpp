/*
 * Builds meshes by stretching a skin between outlines placed along z. build() sorts the sections,
 * turns each into a ring of points, joins neighbouring rings with quads and can close the ends
 * with cap(); extrude() is a loft of two equal sections. roundedRect() makes an outline to feed
 * it, and dropStraightSections() can thin a section list beforehand. Point i of one ring is joined
 * to point i of the next, so outlines must match in point count and order.
 */
#include "engine/render/Loft.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace zv::loft {

// Runs anticlockwise seen from +z, starting at the bottom right corner, with cornerSegments + 1
// points per corner. A 4 by 2 rectangle with radius 0.5 and 2 segments has corner centres at
// (±1.5, ±0.5) and 12 points, the first at (1.5, -1). Radius 0 puts all points of a corner in one
// place.
std::vector<glm::vec2> roundedRect(float width, float height, float radius, int cornerSegments) {
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(width, height));
    cornerSegments = std::max(1, cornerSegments);
    glm::vec2 h(width * 0.5f - radius, height * 0.5f - radius);
    const glm::vec2 centers[4] = {{h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}};
    std::vector<glm::vec2> out;
    for (int c = 0; c < 4; ++c) {
        float start = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(c);
        for (int i = 0; i <= cornerSegments; ++i) {
            float a = start + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cornerSegments);
            out.push_back(centers[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

namespace {
// Scale comes before offset, as in build(), so the tolerance is measured on the points that will
// really be drawn.
glm::vec2 placed(const LoftSection& s, size_t i) { return s.outline[i] * s.scale + s.offset; }

/// True when every section strictly between `a` and `b` lies within `tolerance` of the straight
/// skin from `a` to `b`.
bool straightBetween(const std::vector<LoftSection>& s, size_t a, size_t b, float tolerance) {
    const float length = s[b].z - s[a].z;
    for (size_t k = a + 1; k < b; ++k) {
        // Share of the way from `a` to `b`: for z values 0, 1 and 4 the middle section has t =
        // 0.25. Sections at one z use 0 instead of dividing by zero.
        const float t = length > 0.0f ? (s[k].z - s[a].z) / length : 0.0f;
        for (size_t i = 0; i < s[k].outline.size(); ++i) {
            const glm::vec2 onSkin = glm::mix(placed(s[a], i), placed(s[b], i), t);
            if (glm::length(placed(s[k], i) - onSkin) > tolerance) return false;
        }
    }
    return true;
}
}  // namespace

// Returns the sections sorted by z, always keeping the first and last. Lists of fewer than three
// have nothing to drop and come back whole.
std::vector<LoftSection> dropStraightSections(const std::vector<LoftSection>& input, float tolerance) {
    std::vector<LoftSection> s = input;
    std::stable_sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.z < b.z; });
    for (const LoftSection& l : s)
        if (l.outline.size() != s.front().outline.size()) return s;  // build() names the mismatch
    if (s.size() < 3) return s;
    std::vector<LoftSection> kept{s.front()};
    // From each kept section, reach as far along as the skin stays straight.
    for (size_t from = 0; from + 1 < s.size();) {
        // Moves at least one section on each round, so the loop ends. If sections 0 to 3 are
        // straight and 4 bends away, the reach from 0 stops at 3, and 0, 3 and 4 are kept.
        size_t to = from + 1;
        while (to + 1 < s.size() && straightBetween(s, from, to + 1, tolerance)) ++to;
        kept.push_back(s[to]);
        from = to;
    }
    return kept;
}

namespace {
/// Triangle fan cap around the outline's centre; faces -z (front == false) or +z.
void cap(std::vector<glm::vec3>& v, std::vector<glm::vec3>& n, std::vector<glm::vec2>& uv, std::vector<uint32_t>& t,
         const std::vector<glm::vec3>& ring, bool facePlusZ) {
    // The fan meets at the average of the ring's points, which suits outlines whose every edge can
    // be seen from there, such as convex ones. The ring must not be empty; build() guarantees
    // three points or more.
    glm::vec3 c(0.0f);
    for (auto& p : ring) c += p;
    c /= static_cast<float>(ring.size());
    glm::vec3 nn(0, 0, facePlusZ ? 1.0f : -1.0f);
    uint32_t center = static_cast<uint32_t>(v.size());
    v.push_back(c);
    n.push_back(nn);
    uv.push_back({0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(v.size());
    // The rim points are added again with the cap's own normal, so the edge between cap and skin
    // stays sharp. Texture coordinates are distances from the centre in mesh units and may leave
    // 0..1.
    for (auto& p : ring) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back({0.5f + (p.x - c.x), 0.5f + (p.y - c.y)});
    }
    uint32_t count = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t a = first + i, b = first + (i + 1) % count;
        if (facePlusZ) t.insert(t.end(), {center, a, b});
        else t.insert(t.end(), {center, b, a});
    }
}
}  // namespace

// Outlines should run anticlockwise seen from +z, like those of roundedRect(), for the skin and
// caps to face outwards.
std::shared_ptr<Mesh> build(const std::vector<LoftSection>& input, bool capEnds, bool smooth, const glm::vec4& color,
                            std::string& error) {
    if (input.size() < 2) {
        error = "a loft needs at least two sections";
        return nullptr;
    }
    size_t count = input[0].outline.size();
    if (count < 3) {
        error = "a loft outline needs at least 3 points";
        return nullptr;
    }
    for (auto& s : input)
        if (s.outline.size() != count) {
            error = "every loft section needs the same number of outline points";
            return nullptr;
        }
    auto sections = input;
    // A stable sort keeps sections at the same z in their given order, so two of them can form a
    // step in the skin.
    std::stable_sort(sections.begin(), sections.end(), [](auto& a, auto& b) { return a.z < b.z; });
    std::vector<std::vector<glm::vec3>> rings;
    for (auto& s : sections) {
        std::vector<glm::vec3> r;
        for (auto& p : s.outline) r.push_back({p.x * s.scale.x + s.offset.x, p.y * s.scale.y + s.offset.y, s.z});
        rings.push_back(std::move(r));
    }
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;
    float length = sections.back().z - sections.front().z;
    if (smooth) {
        // One vertex per outline point and section (the seam point repeated for texture wrap).
        uint32_t row = static_cast<uint32_t>(count + 1);
        for (size_t r = 0; r < rings.size(); ++r)
            for (size_t i = 0; i <= count; ++i) {
                v.push_back(rings[r][i % count]);
                uv.push_back({static_cast<float>(i) / static_cast<float>(count),
                              length > 0 ? (sections[r].z - sections.front().z) / length : 0.0f});
            }
        for (uint32_t r = 0; r + 1 < rings.size(); ++r)
            for (uint32_t i = 0; i < count; ++i) {
                // With 4 outline points a row is 5 vertices, so ring 1, point 2 gives a = 7 and
                // the triangles 7, 8, 13 and 7, 13, 12.
                uint32_t a = r * row + i;
                t.insert(t.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
            }
        // Normals are worked out on a temporary mesh before the caps exist, so the caps cannot
        // bend them at the rims.
        Mesh tmp;
        tmp.setVertices(v);
        tmp.setTriangles(t);
        tmp.recalculateNormals();
        n = tmp.normals();
        // The seam's two copies share one normal.
        for (uint32_t r = 0; r < rings.size(); ++r) {
            // Each copy has seen only the faces on its own side, which would show as a crease
            // along the seam.
            glm::vec3 avg = glm::normalize(n[r * row] + n[r * row + count]);
            n[r * row] = n[r * row + count] = avg;
        }
    } else {
        for (size_t r = 0; r + 1 < rings.size(); ++r)
            for (size_t i = 0; i < count; ++i) {
                glm::vec3 a = rings[r][i], b = rings[r][(i + 1) % count];
                glm::vec3 c = rings[r + 1][(i + 1) % count], d = rings[r + 1][i];
                glm::vec3 fn = glm::cross(b - a, d - a);
                // When a and d coincide the corner at a has no area, so the corner at b is tried.
                // If that fails too, a fixed normal avoids normalising a zero vector.
                if (glm::length(fn) < 1e-12f) fn = glm::cross(c - b, a - b);
                fn = glm::length(fn) > 1e-12f ? glm::normalize(fn) : glm::vec3(0, 1, 0);
                uint32_t base = static_cast<uint32_t>(v.size());
                for (auto& p : {a, b, c, d}) {
                    v.push_back(p);
                    n.push_back(fn);
                }
                float u0 = static_cast<float>(i) / static_cast<float>(count), u1 = static_cast<float>(i + 1) / static_cast<float>(count);
                // Here v runs 0 to 1 between each pair of sections, not once over the whole length
                // as in the smooth case.
                uv.insert(uv.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
                t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
    }
    if (capEnds) {
        cap(v, n, uv, t, rings.front(), false);
        cap(v, n, uv, t, rings.back(), true);
    }
    auto mesh = std::make_shared<Mesh>("Loft");
    // Taken before `v` is moved away, for the colours below.
    size_t vc = v.size();
    mesh->setVertices(std::move(v));
    mesh->setNormals(std::move(n));
    mesh->setUV(std::move(uv));
    mesh->setColors(std::vector<glm::vec4>(vc, color));
    mesh->setTriangles(std::move(t));
    return mesh;
}

// Centred on z = 0, so depth 0.2 spans -0.1 to 0.1. A negative depth gives the same shape, because
// build() sorts the sections.
std::shared_ptr<Mesh> extrude(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color,
                              std::string& error) {
    std::vector<LoftSection> s(2);
    s[0].z = -depth * 0.5f;
    s[1].z = depth * 0.5f;
    s[0].outline = s[1].outline = outline;
    return build(s, true, false, color, error);
}

}  // namespace zv::loft
