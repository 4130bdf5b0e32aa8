/*
 * Builds the coloured, textured triangles of an image and appends them to the caller's UiGeometry.
 * Axis-aligned shapes end in rectQuad, which drops empty rectangles. The radial fills choose a
 * pivot, a start angle and a signed sweep, and radial turns these into a triangle fan clipped to
 * the rectangle. Texture coordinates follow position within the full rectangle, so a partial fill
 * crops the picture instead of squeezing it. No state is kept between calls.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace zv::ui::imagegeo {

namespace {

// Interpolates the texture coordinate from where `p` lies in the rectangle: a point a quarter of
// the way across gets a quarter of the way from uv.min to uv.max. The size floor avoids dividing
// by zero when the rectangle has no extent.
UiVertex at(const Rect& px, const UvRect& uv, const glm::vec2& p, const glm::vec4& color) {
    glm::vec2 size = glm::max(px.size(), glm::vec2(1e-6f));
    glm::vec2 t = (p - px.min) / size;
    return UiVertex{p, uv.min + (uv.max - uv.min) * t, color, 0.0f};
}

void rectQuad(UiGeometry& out, const Rect& r, const UvRect& uv, const glm::vec4& color) {
    // Callers rely on this: a nine-slice with a zero border passes zero-width cells, which must
    // add nothing.
    if (r.width() <= 0 || r.height() <= 0) return;
    out.quad(UiVertex{r.min, uv.min, color, 0}, UiVertex{{r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color, 0},
             UiVertex{r.max, uv.max, color, 0}, UiVertex{{r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color, 0});
}

/// Point where the ray from `p` at `angle` leaves the rectangle.
glm::vec2 exitPoint(const Rect& r, const glm::vec2& p, float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e30f;
    // Each test gives the distance to the side the ray heads for, and the nearest one wins. The
    // threshold matters at a pivot on a side: from the bottom-left corner at 90 degrees, the
    // cosine comes out as a tiny negative number, and without the threshold the left side would
    // give distance 0 and collapse the triangle.
    if (d.x > 1e-6f) t = std::min(t, (r.max.x - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.min.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.max.y - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.min.y - p.y) / d.y);
    return p + d * std::max(0.0f, t);
}

/// A fan from `p` sweeping `sweep` radians (negative: clockwise) from `start`, cut by the rectangle.
void radial(UiGeometry& out, const Rect& r, const UvRect& uv, const glm::vec2& p, float start, float sweep,
            const glm::vec4& color) {
    if (std::abs(sweep) < 1e-6f) return;
    std::vector<float> angles{start};
    // Corners inside the sweep, in sweep order, keep the fan's outline on the rectangle's edges.
    std::vector<std::pair<float, float>> corners;
    const glm::vec2 cs[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (auto& c : cs) {
        glm::vec2 d = c - p;
        // A corner that is the pivot itself has no direction.
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x);
        // Measures how far the fan turns from `start` to reach the corner, in its own turning
        // direction, wrapped to 0..2 pi. Starting at -90 degrees, a corner at -135 degrees is 225
        // degrees away counter-clockwise but 45 clockwise.
        float delta = (a - start) * (sweep > 0 ? 1.0f : -1.0f);
        delta = std::fmod(delta, glm::two_pi<float>());
        if (delta < 0) delta += glm::two_pi<float>();
        // Corners at either end are dropped because `start` and the end angle are added anyway;
        // keeping them would give sliver triangles.
        if (delta > 1e-5f && delta < std::abs(sweep) - 1e-5f) corners.push_back({delta, a});
    }
    std::sort(corners.begin(), corners.end());
    for (auto& c : corners) angles.push_back(start + (sweep > 0 ? c.first : -c.first));
    angles.push_back(start + sweep);
    UiVertex center = at(r, uv, p, color);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 a = exitPoint(r, p, angles[i]), b = exitPoint(r, p, angles[i + 1]);
        // Wind counter-clockwise whichever way the fill turns.
        if (sweep > 0) out.triangle(center, at(r, uv, a, color), at(r, uv, b, color));
        else out.triangle(center, at(r, uv, b, color), at(r, uv, a, color));
    }
}

}  // namespace

void simple(UiGeometry& out, const Rect& px, const UvRect& uv, const glm::vec4& color) { rectQuad(out, px, uv, color); }

namespace {
/// Borders larger than the rectangle shrink together.
glm::vec4 fitBorder(const Rect& px, glm::vec4 b) {
    // Each axis scales on its own. With borders 20 and 40 in a width of 30 the factor is 0.5,
    // giving 10 and 20 and a centre of zero width.
    float sx = b.x + b.z > px.width() && b.x + b.z > 0 ? px.width() / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > px.height() && b.y + b.w > 0 ? px.height() / (b.y + b.w) : 1.0f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
    return b;
}
}  // namespace

Rect slicedCenter(const Rect& px, const glm::vec4& border) {
    const glm::vec4 b = fitBorder(px, border);
    return Rect{{px.min.x + b.x, px.min.y + b.y}, {px.max.x - b.z, px.max.y - b.w}};
}

void sliced(UiGeometry& out, const Rect& px, const UvRect& uv, const glm::vec4& border, const glm::vec4& uvBorder,
            bool fillCenter, const glm::vec4& color) {
    const glm::vec4 b = fitBorder(px, border);
    float xs[4] = {px.min.x, px.min.x + b.x, px.max.x - b.z, px.max.x};
    float ys[4] = {px.min.y, px.min.y + b.y, px.max.y - b.w, px.max.y};
    // The texture borders are not shrunk with the pixel ones, so a small frame still shows its
    // whole corners, only scaled down.
    float us[4] = {uv.min.x, uv.min.x + uvBorder.x, uv.max.x - uvBorder.z, uv.max.x};
    float vs[4] = {uv.min.y, uv.min.y + uvBorder.y, uv.max.y - uvBorder.w, uv.max.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            rectQuad(out, Rect{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, UvRect{{us[x], vs[y]}, {us[x + 1], vs[y + 1]}},
                     color);
        }
}

void filled(UiGeometry& out, const Rect& px, const UvRect& uv, FillMethod method, int origin, float amount,
            bool clockwise, const glm::vec4& color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const float pi = glm::pi<float>(), half = glm::half_pi<float>();
    switch (method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            Rect r = px;
            int axis = method == FillMethod::Horizontal ? 0 : 1;
            float len = px.max[axis] - px.min[axis];
            // Width 200, amount 0.25, origin 1: the last 50 pixels stay, and the texture starts at
            // 0.75 of its range. Any origin other than 1 fills from the minimum side.
            if (origin == 1) r.min[axis] = px.max[axis] - len * amount;
            else r.max[axis] = px.min[axis] + len * amount;
            UvRect u;
            glm::vec2 size = glm::max(px.size(), glm::vec2(1e-6f));
            u.min = uv.min + (uv.max - uv.min) * ((r.min - px.min) / size);
            u.max = uv.min + (uv.max - uv.min) * ((r.max - px.min) / size);
            rectQuad(out, r, u, color);
            return;
        }
        case FillMethod::Radial90: {
            const glm::vec2 corner[4] = {px.min, {px.min.x, px.max.y}, px.max, {px.max.x, px.min.y}};
            const float from[4] = {0.0f, -half, pi, half};  // each corner's quarter: [from, from + 90 degrees]
            // Wraps any integer into 0..3, negatives included: -1 becomes 3.
            int o = ((origin % 4) + 4) % 4;
            float sweep = half * amount;
            // Clockwise starts at the far end of the same quarter and turns back, so both
            // directions cover the same area at amount 1.
            if (clockwise) radial(out, px, uv, corner[o], from[o] + half, -sweep, color);
            else radial(out, px, uv, corner[o], from[o], sweep, color);
            return;
        }
        case FillMethod::Radial180: {
            glm::vec2 c = px.center();
            // The pivot is the middle of a side and the half turn faces inwards; at amount 1 the
            // two opposite corners join the fan and three triangles cover the rectangle.
            const glm::vec2 edge[4] = {{c.x, px.min.y}, {px.min.x, c.y}, {c.x, px.max.y}, {px.max.x, c.y}};
            const float from[4] = {0.0f, -half, pi, half};
            int o = ((origin % 4) + 4) % 4;
            float sweep = pi * amount;
            if (clockwise) radial(out, px, uv, edge[o], from[o] + pi, -sweep, color);
            else radial(out, px, uv, edge[o], from[o], sweep, color);
            return;
        }
        case FillMethod::Radial360: {
            const float start[4] = {-half, 0.0f, half, pi};
            int o = ((origin % 4) + 4) % 4;
            float sweep = 2.0f * pi * amount;
            radial(out, px, uv, px.center(), start[o], clockwise ? -sweep : sweep, color);
            return;
        }
    }
}

}  // namespace zv::ui::imagegeo
