// The drawing kit of the interface art: images are shaded per pixel from exact signed distances,
// so that edges stay smooth at any size the game scales them to, and written as RGBA PNG files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    float r, g, b, a;
};

/// Colour of a pixel from its centre (x right, y down, pixel units).
using Shader = std::function<Rgba(float x, float y)>;

struct Image {
    std::string name;  // file name without ".png"
    int w, h;
    Shader shade;
};

/// Writes the image as an 8-bit RGBA PNG, channels clamped to 0..1 and rounded; false when the
/// file cannot be written.
bool writePng(const std::filesystem::path& path, const Image& image);

/// Signed distance to a box centred at (cx, cy) with half size (hx, hy) and corner radius r;
/// negative inside.
float box(float x, float y, float cx, float cy, float hx, float hy, float r = 0.0f);
float circle(float x, float y, float cx, float cy, float r);
/// A band of half width w along a circle of radius r.
float ring(float x, float y, float cx, float cy, float r, float w);
/// A stroke of half width w from (ax, ay) to (bx, by), with round ends.
float segment(float x, float y, float ax, float ay, float bx, float by, float w);
/// A triangle pointing along (dirX, dirY) from centre (cx, cy), `s` from centre to tip.
float arrowHead(float x, float y, float cx, float cy, float dirX, float dirY, float s);
inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}

/// Coverage of a shape from its signed distance (one pixel of soft edge).
float coverage(float d);
/// Hermite step from 0 at e0 to 1 at e1.
float smooth(float e0, float e1, float x);

}  // namespace art
