/*
 * Draws the road rectangles as flat triangles beneath the map's round face. collectRoads stores
 * the ground bounds of the tagged objects; populate then moves their corners into map space with
 * the parent Minimap's range and rotation, cuts each shape with clipToCircle and emits what is
 * left. clipToCircle runs clipEdge once per side of the circle, feeding each result into the next
 * cut. Nothing is drawn without a parent Minimap, a player car or stored roads.
 */
#include "game/gameplay/MinimapRoads.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "game/gameplay/Minimap.h"

namespace zv::game {

namespace {
constexpr int kCircleSides = 32;

/// Keeps the part of `poly` on the inner side of the edge a->b (counter-clockwise polygon).
std::vector<glm::vec2> clipEdge(const std::vector<glm::vec2>& poly, glm::vec2 a, glm::vec2 b) {
    std::vector<glm::vec2> out;
    const glm::vec2 e = b - a;
    // The sign of the cross product tells the side: zero or more is left of a->b or on it, which
    // is the inside of a counter-clockwise shape.
    const auto inside = [&](glm::vec2 p) { return e.x * (p.y - a.y) - e.y * (p.x - a.x) >= 0.0f; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const bool pin = inside(p), qin = inside(q);
        // The kept corner goes in before the crossing point, so the result stays in
        // counter-clockwise order for the next cut.
        if (pin) out.push_back(p);
        if (pin != qin) {
            const glm::vec2 d = q - p;
            const float denom = e.x * d.y - e.y * d.x;
            // An edge almost parallel to the cut would divide by nearly zero, so it adds no
            // crossing point.
            if (std::fabs(denom) > 1e-9f) {
                // Solves for the point p + d * t on the line a->b: if p is 2 units inside and q is
                // 6 outside, t is 0.25.
                const float t = (e.x * (a.y - p.y) - e.y * (a.x - p.x)) / denom;
                out.push_back(p + d * t);
            }
        }
    }
    return out;
}
}  // namespace

std::vector<glm::vec2> MinimapRoads::clipToCircle(const std::vector<glm::vec2>& polygon, float radius) {
    std::vector<glm::vec2> poly = polygon;
    // Stops early once a road lies wholly outside.
    for (int i = 0; i < kCircleSides && !poly.empty(); ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kCircleSides;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kCircleSides;
        // The corners lie on the circle, so the cut never reaches past it; at the middle of a side
        // it is about half a percent inside.
        poly = clipEdge(poly, radius * glm::vec2(std::cos(a0), std::sin(a0)), radius * glm::vec2(std::cos(a1), std::sin(a1)));
    }
    return poly;
}

void MinimapRoads::onStart() { collectRoads(); }

void MinimapRoads::collectRoads() {
    // Cleared first, so calling this again does not store the roads twice.
    roads_.clear();
    for (GameObject* o : world().findAllWithTag(roadTag))
        if (const auto* r = o->getComponent<MeshRenderer>()) {
            const Bounds b = r->worldBounds();
            // Packed as min x, min z, max x, max z: the y and w parts hold world z, which populate
            // relies on when it builds the corners.
            roads_.emplace_back(b.min().x, b.min().z, b.max().x, b.max().z);
        }
}

void MinimapRoads::populate(ui::UiGeometry& out, const ui::Rect& rect, float scale) {
    const Minimap* map = gameObject().getComponentInParent<Minimap>();
    GameObject* car = world().findWithTag("Player");
    if (!map || !car || roads_.empty()) return;
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f * scale;
    const glm::vec2 size = (rect.max - rect.min) * scale;
    const float radius = std::min(size.x, size.y) * 0.5f;
    const glm::vec3 at = car->transform().position();
    const glm::vec3 nose = car->transform().forward();
    const glm::vec4 c = drawColor();
    const glm::vec2 white = ui::Font::whiteUv();
    out.useTexture(nullptr);
    for (const glm::vec4& r : roads_) {
        // Counter-clockwise on the map (x right, y up): the map keeps handedness, so the ground
        // rectangle's corners in this order stay counter-clockwise after the turn.
        const glm::vec3 corners[4] = {{r.x, 0, r.y}, {r.z, 0, r.y}, {r.z, 0, r.w}, {r.x, 0, r.w}};
        std::vector<glm::vec2> poly;
        // mapOffset and not mapPosition: pulling far corners to the rim would bend the road before
        // it is cut.
        for (const glm::vec3& p : corners) poly.push_back(Minimap::mapOffset(at, nose, p, map->range, radius, map->rotateWithPlayer));
        poly = clipToCircle(poly, radius);
        // A fan from the first corner, which works because the cut shape is convex: 6 corners give
        // 4 triangles, and fewer than 3 give none.
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            out.triangle({centre + poly[0], white, c, 0.0f}, {centre + poly[i], white, c, 0.0f},
                         {centre + poly[i + 1], white, c, 0.0f});
    }
}

}  // namespace zv::game
