// The shell's interface art:
//   panel_rounded  white rounded rectangle for nine-sliced panels and buttons (border 24)
//   frame_rounded  white rounded outline in a dark halo, the menus' selection frame (border 24)
//   pill           white capsule, the track of the on/off switches (border 32)
//   circle         white disc with a soft lower shade, the switches' handle
//   backdrop       the splash and loading backdrop: night-blue gradient with a road glow
//   glow           soft white radial glow (behind the title)
#include <algorithm>
#include <cmath>

#include "InterfaceArt.h"

namespace art {

namespace {

/// A white rounded box filling an image of half size (hx, hy), corners of radius r.
Shader whiteBox(float hx, float hy, float r) {
    return [hx, hy, r](float x, float y) { return Rgba{1, 1, 1, coverage(box(x, y, hx, hy, hx, hy, r))}; };
}

}  // namespace

std::vector<Image> shellArt() {
    return {
        {"panel_rounded", 64, 64, whiteBox(32, 32, 24)},
        {"frame_rounded", 64, 64,
         [](float x, float y) {
             // A 6-pixel line just inside the edge with a dark halo on both sides, so that the
             // frame reads on light and dark buttons alike.
             float d = box(x, y, 32, 32, 26, 26, 18);
             float line = coverage(std::abs(d) - 3.0f);
             float halo = 0.6f * (1.0f - smooth(3.0f, 8.0f, std::abs(d)));
             float a = line + halo * (1.0f - line);
             float v = a > 0.0f ? line / a : 0.0f;
             return Rgba{v, v, v, a};
         }},
        {"pill", 128, 64, whiteBox(64, 32, 32)},
        {"circle", 64, 64,
         [](float x, float y) {
             float d = std::hypot(x - 32.0f, y - 32.0f) - 30.0f;
             // A faint shade towards the bottom gives the handle some depth.
             float shade = 1.0f - 0.12f * smooth(20.0f, 62.0f, y);
             return Rgba{shade, shade, shade, coverage(d)};
         }},
        {"backdrop", 256, 256,
         [](float x, float y) {
             float t = y / 256.0f;
             // Night sky at the top down to a warm horizon, then asphalt.
             Rgba top{0.04f, 0.07f, 0.16f, 1}, mid{0.16f, 0.20f, 0.38f, 1}, low{0.05f, 0.05f, 0.08f, 1};
             Rgba c = t < 0.62f
                          ? Rgba{top.r + (mid.r - top.r) * t / 0.62f, top.g + (mid.g - top.g) * t / 0.62f,
                                 top.b + (mid.b - top.b) * t / 0.62f, 1}
                          : Rgba{mid.r + (low.r - mid.r) * (t - 0.62f) / 0.38f,
                                 mid.g + (low.g - mid.g) * (t - 0.62f) / 0.38f,
                                 mid.b + (low.b - mid.b) * (t - 0.62f) / 0.38f, 1};
             // Orange glow on the horizon line.
             float glow =
                 std::exp(-std::pow((t - 0.62f) * 14.0f, 2.0f)) * (1.0f - std::abs(x - 128.0f) / 180.0f);
             c.r += 0.55f * glow;
             c.g += 0.28f * glow;
             c.b += 0.05f * glow;
             // Dashed centre line of a road running towards the horizon.
             if (t > 0.66f) {
                 float half = 1.0f + (t - 0.66f) * 22.0f;
                 float dash = std::fmod((1.0f / (t - 0.6f)) * 3.0f, 1.0f);
                 if (std::abs(x - 128.0f) < half && dash < 0.5f) c = Rgba{0.85f, 0.75f, 0.35f, 1};
             }
             return c;
         }},
        {"glow", 128, 128,
         [](float x, float y) {
             float d = std::hypot(x - 64.0f, y - 64.0f) / 64.0f;
             float a = std::pow(std::max(0.0f, 1.0f - d), 2.0f);
             return Rgba{1, 1, 1, a};
         }},
    };
}

}  // namespace art
