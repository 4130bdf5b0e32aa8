// Draws the game's application icon (the menu entry, the window and the package) at the usual
// desktop sizes: a rounded tile with an evening sky, a road running to the horizon and a small
// red car seen from behind. Every shape is an exact signed distance, evaluated at each size, so a
// 16 px icon is as clean as a 512 px one. Usage: zv_appicon --out DIR --name NAME
// writes DIR/<N>x<N>/apps/NAME.png for each size (the hicolor theme's layout).
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::array<int, 8> kSizes = {16, 24, 32, 48, 64, 128, 256, 512};

struct Rgba {
    float r, g, b, a;
};

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
/// `top` laid over `under` with coverage `c` (0..1).
Rgba over(Rgba under, Rgba top, float c) {
    c = std::clamp(c, 0.0f, 1.0f) * top.a;
    float a = c + under.a * (1.0f - c);
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto ch = [&](float t, float u) { return (t * c + u * under.a * (1.0f - c)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Signed distances in unit coordinates (0..1 across the tile, y down); negative inside.
float box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
/// A trapezoid between heights y0 (half-width w0) and y1 (half-width w1), centred on x = 0.5.
float trapezoid(float x, float y, float y0, float w0, float y1, float w1) {
    float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    float half = w0 + (w1 - w0) * t;
    float side = (std::abs(x - 0.5f) - half) / std::sqrt(1.0f + std::pow((w1 - w0) / (y1 - y0), 2.0f));
    return std::max({side, y0 - y, y - y1});
}

/// The icon's colour at a point; `px` is one pixel in unit coordinates (for edge coverage).
Rgba shade(float x, float y, float px) {
    auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    Rgba out{0, 0, 0, 0};
    const float tile = box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.11f);
    const float horizon = 0.56f;
    Rgba sky = mix(Rgba{0.16f, 0.36f, 0.78f, 1}, Rgba{1.0f, 0.62f, 0.30f, 1}, (y - 0.05f) / (horizon - 0.05f));
    Rgba ground = mix(Rgba{0.30f, 0.66f, 0.32f, 1}, Rgba{0.18f, 0.48f, 0.22f, 1}, (y - horizon) / 0.4f);
    out = over(out, y < horizon ? sky : ground, cover(tile));
    // The sun sits on the horizon behind the road.
    float sun = std::max(std::hypot(x - 0.5f, y - horizon) - 0.13f, y - horizon);
    out = over(out, Rgba{1.0f, 0.90f, 0.55f, 1}, cover(std::max(sun, tile)));
    // The road narrows to the horizon; its centre dashes follow it.
    float road = std::max(trapezoid(x, y, horizon, 0.03f, 0.97f, 0.36f), tile);
    out = over(out, Rgba{0.22f, 0.23f, 0.27f, 1}, cover(road));
    float dashes = std::max(trapezoid(x, y, horizon + 0.02f, 0.004f, 0.97f, 0.022f), road);
    // Equal steps along the road are ever shorter on screen towards the horizon (depth ~ 1 / height).
    float band = std::sin(1.6f / std::max(y - horizon, 0.01f));
    out = over(out, Rgba{0.98f, 0.93f, 0.55f, 1}, cover(dashes) * (band > 0.0f ? 1.0f : 0.0f));
    // The car from behind: body, cabin with its rear window, tail lights and tyres.
    float tyres = std::min(box(x, y, 0.33f, 0.86f, 0.055f, 0.07f, 0.02f), box(x, y, 0.67f, 0.86f, 0.055f, 0.07f, 0.02f));
    out = over(out, Rgba{0.08f, 0.08f, 0.09f, 1}, cover(tyres));
    float body = box(x, y, 0.5f, 0.76f, 0.23f, 0.09f, 0.05f);
    float cabin = box(x, y, 0.5f, 0.64f, 0.16f, 0.07f, 0.05f);
    out = over(out, Rgba{0.86f, 0.13f, 0.14f, 1}, cover(std::min(body, cabin)));
    out = over(out, Rgba{0.55f, 0.78f, 0.92f, 1}, cover(box(x, y, 0.5f, 0.645f, 0.125f, 0.045f, 0.03f)));
    float lights = std::min(box(x, y, 0.335f, 0.745f, 0.045f, 0.02f, 0.01f), box(x, y, 0.665f, 0.745f, 0.045f, 0.02f, 0.01f));
    out = over(out, Rgba{1.0f, 0.85f, 0.35f, 1}, cover(lights));
    out = over(out, Rgba{0.95f, 0.95f, 0.97f, 1}, cover(box(x, y, 0.5f, 0.795f, 0.07f, 0.02f, 0.005f)));
    return out;
}

bool writeIcon(const std::filesystem::path& file, int size) {
    std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float unit = 1.0f / static_cast<float>(size);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            // 4 samples a pixel: the dashes' bands have no exact distance.
            Rgba sum{0, 0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                float x = (static_cast<float>(i) + 0.25f + 0.5f * static_cast<float>(s % 2)) * unit;
                float y = (static_cast<float>(j) + 0.25f + 0.5f * static_cast<float>(s / 2)) * unit;
                Rgba c = shade(x, y, unit);
                sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
            }
            unsigned char* p = &px[(static_cast<size_t>(j) * static_cast<size_t>(size) + static_cast<size_t>(i)) * 4];
            float a = sum.a / 4.0f;
            auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            p[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            p[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            p[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            p[3] = byte(a);
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, px.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::string name;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out") out = argv[++i];
        else if (a == "--name") name = argv[++i];
    }
    if (out.empty() || name.empty() || name.find('/') != std::string::npos) {
        std::fprintf(stderr, "usage: zv_appicon --out DIR --name NAME\n");
        return 2;
    }
    for (int size : kSizes) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path dir = out / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !writeIcon(dir / (name + ".png"), size)) {
            std::fprintf(stderr, "zv_appicon: cannot write %s\n", (dir / (name + ".png")).string().c_str());
            return 1;
        }
    }
    return 0;
}
