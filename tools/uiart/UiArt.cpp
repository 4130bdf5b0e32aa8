// Draws the interface art of the game's shell as PNG files:
//   panel_rounded.png  white rounded rectangle for nine-sliced panels and buttons (border 24)
//   frame_rounded.png  white rounded outline in a dark halo, the menus' selection frame (border 24)
//   pill.png           white capsule, the track of the on/off switches (border 32)
//   circle.png         white disc with a soft lower shade, the switches' handle
//   backdrop.png       the splash and loading backdrop: night-blue gradient with a road glow
//   glow.png           soft white radial glow (behind the title)
// Edges are anti-aliased from exact signed distances. Usage: zv_uiart --out DIR
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

using Shader = std::function<Rgba(float x, float y)>;  // pixel centre, y from the top

bool writePng(const std::filesystem::path& path, int w, int h, const Shader& shade) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            unsigned char* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const float v[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(std::lround(std::clamp(v[i], 0.0f, 1.0f) * 255.0f));
        }
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

/// Signed distance to a rounded box centred at (cx, cy) with half size (hx, hy) and radius r.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

/// Coverage of a shape from its signed distance (one pixel of soft edge).
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: zv_uiart --out DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    struct Image {
        const char* name;
        int w, h;
        Shader shade;
    };
    const Image images[] = {
        {"panel_rounded", 64, 64,
         [](float x, float y) {
             float a = coverage(roundedBox(x, y, 32, 32, 32, 32, 24));
             return Rgba{1, 1, 1, a};
         }},
        {"frame_rounded", 64, 64,
         [](float x, float y) {
             // A 6-pixel line just inside the edge with a dark halo on both sides, so that the
             // frame reads on light and dark buttons alike.
             float d = roundedBox(x, y, 32, 32, 26, 26, 18);
             float line = coverage(std::abs(d) - 3.0f);
             float halo = 0.6f * (1.0f - smooth(3.0f, 8.0f, std::abs(d)));
             float a = line + halo * (1.0f - line);
             float v = a > 0.0f ? line / a : 0.0f;
             return Rgba{v, v, v, a};
         }},
        {"pill", 128, 64,
         [](float x, float y) {
             float a = coverage(roundedBox(x, y, 64, 32, 64, 32, 32));
             return Rgba{1, 1, 1, a};
         }},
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
             Rgba c = t < 0.62f ? Rgba{top.r + (mid.r - top.r) * t / 0.62f, top.g + (mid.g - top.g) * t / 0.62f,
                                       top.b + (mid.b - top.b) * t / 0.62f, 1}
                                : Rgba{mid.r + (low.r - mid.r) * (t - 0.62f) / 0.38f, mid.g + (low.g - mid.g) * (t - 0.62f) / 0.38f,
                                       mid.b + (low.b - mid.b) * (t - 0.62f) / 0.38f, 1};
             // Orange glow on the horizon line.
             float glow = std::exp(-std::pow((t - 0.62f) * 14.0f, 2.0f)) * (1.0f - std::abs(x - 128.0f) / 180.0f);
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
    for (const Image& im : images) {
        auto path = out / (std::string(im.name) + ".png");
        if (!writePng(path, im.w, im.h, im.shade)) {
            std::fprintf(stderr, "zv_uiart: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
