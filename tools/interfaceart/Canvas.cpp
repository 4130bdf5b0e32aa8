/*
 * Turns shapes described by signed distance into pixels. Each shape function says how far a point
 * lies from an outline, in pixels and negative inside, so callers can combine shapes with min and
 * max before coverage makes alpha of the result. writePng calls the image's shader once per pixel,
 * packs the colours row by row and hands the buffer to stb.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace art {

bool writePng(const std::filesystem::path& path, const Image& image) {
    const size_t w = static_cast<size_t>(image.w), h = static_cast<size_t>(image.h);
    std::vector<unsigned char> px(w * h * 4);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            // Samples at the pixel's centre, so pixel 0 is shaded at 0.5.
            const Rgba c = image.shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float v[4] = {c.r, c.g, c.b, c.a};
            unsigned char* p = &px[(y * w + x) * 4];
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<unsigned char>(std::lround(std::clamp(v[i], 0.0f, 1.0f) * 255.0f));
        }
    return stbi_write_png(path.string().c_str(), image.w, image.h, 4, px.data(), image.w * 4) != 0;
}

float box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float ring(float x, float y, float cx, float cy, float r, float w) {
    return std::abs(circle(x, y, cx, cy, r)) - w;
}

float segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Nearest point along the stroke, 0 at a and 1 at b; the clamp makes the round ends. The ends
    // must differ, since this divides by the squared length.
    float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - w;
}

float arrowHead(float x, float y, float cx, float cy, float dirX, float dirY, float s) {
    // Rotate the point into the arrow's frame (tip along +u).
    float u = (x - cx) * dirX + (y - cy) * dirY;
    // The direction must have unit length, or the arrow changes size.
    float v = -(x - cx) * dirY + (y - cy) * dirX;
    // Isosceles triangle: tip at u = s, base at u = -s * 0.6, half-width s at the base.
    float edge = (std::abs(v) * 1.6f + u - s) / std::sqrt(1.0f + 1.6f * 1.6f);
    float base = -s * 0.6f - u;
    return std::max(edge, base);
}

float coverage(float d) {
    // A distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace art
