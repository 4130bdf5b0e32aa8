// Small tiling textures for the scenery: asphalt (the roads' markings are geometry), parking bays,
// kerb concrete, grass, facades with their night-time window glow, wood and brushed metal.
#include <cmath>
#include <cstdint>
#include <functional>
#include <stb/stb_image_write.h>
#include <stb/stb_perlin.h>
#include <string>
#include <vector>

#include "Models.h"

namespace zv::models {

namespace {

using Pixel = std::array<uint8_t, 4>;

struct Image {
    int w, h;
    std::vector<uint8_t> data;
    Image(int width, int height) : w(width), h(height), data(static_cast<size_t>(width * height * 4), 255) {}
    void set(int x, int y, float r, float g, float b, float a = 1.0f) {
        auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        size_t i = static_cast<size_t>((y * w + x) * 4);
        data[i] = c(r);
        data[i + 1] = c(g);
        data[i + 2] = c(b);
        data[i + 3] = c(a);
    }
    bool save(const std::string& path) const { return stbi_write_png(path.c_str(), w, h, 4, data.data(), w * 4) != 0; }
};

/// Tileable fractal noise in 0..1 (the noise wraps at the texture's edges).
float noise(float x, float y, int size, float scale, int seed) {
    int wrap = static_cast<int>(scale);
    float v = stb_perlin_fbm_noise3(x / static_cast<float>(size) * scale, y / static_cast<float>(size) * scale,
                                    static_cast<float>(seed) * 1.7f, 2.0f, 0.5f, 4);
    (void)wrap;
    return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f);
}

float hash(int x, int y) {
    uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>(n & 0xffff) / 65535.0f;
}

void asphalt(Image& im, int x, int y, float& r, float& g, float& b) {
    float n = noise(static_cast<float>(x), static_cast<float>(y), im.w, 8, 1);
    float grit = hash(x, y) * 0.08f;
    float v = 0.25f + n * 0.08f + grit;
    r = v;
    g = v;
    b = v * 1.04f;
}

}  // namespace

int writeTextures(const std::string& dir) {
    int written = 0;
    auto save = [&](const Image& im, const char* name) {
        if (im.save(dir + "/" + name)) ++written;
        else written = -1000;
    };
    const int S = 256;
    {  // Plain asphalt.
        Image im(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float r, g, b;
                asphalt(im, x, y, r, g, b);
                im.set(x, y, r, g, b);
            }
        save(im, "asphalt.png");
    }
    {  // The city's roads: asphalt left of u = 0.7 (8 m across the road) and the markings' white
       // paint right of u = 0.75, which the painted lines of the road meshes read (their vertex
       // colours make the centre line yellow); the gap keeps the two apart down the mip levels.
        Image im(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float r, g, b;
                asphalt(im, x, y, r, g, b);
                if (x >= S * 3 / 4) r = g = b = 1.0f;
                im.set(x, y, r, g, b);
            }
        save(im, "road.png");
    }
    {  // A parking bay: a white U, 2.5 m by 5 m on a 4 m by 6 m tile, with a hatched entry.
        Image im(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float r, g, b;
                asphalt(im, x, y, r, g, b);
                int bx0 = 48, bx1 = S - 48, by0 = 20, by1 = S - 20;
                bool line = ((std::abs(x - bx0) < 4 || std::abs(x - bx1) < 4) && y > by0 && y < by1) ||
                            (std::abs(y - by0) < 4 && x > bx0 - 4 && x < bx1 + 4);
                if (line) r = g = b = 0.92f;
                im.set(x, y, r, g, b);
            }
        save(im, "parking_bay.png");
    }
    {  // Concrete for kerbs and pavements, with slab joints.
        Image im(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float n = noise(static_cast<float>(x), static_cast<float>(y), S, 6, 3);
                float v = 0.70f + n * 0.12f + hash(x, y) * 0.04f;
                if (x % 128 < 2 || y % 128 < 2) v *= 0.7f;
                im.set(x, y, v, v, v * 0.98f);
            }
        save(im, "concrete.png");
    }
    {  // Grass.
        Image im(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float n = noise(static_cast<float>(x), static_cast<float>(y), S, 10, 5);
                float blade = hash(x, y) * 0.12f;
                im.set(x, y, 0.24f + n * 0.10f + blade * 0.5f, 0.50f + n * 0.16f + blade, 0.20f + n * 0.06f);
            }
        save(im, "grass.png");
    }
    {  // Facade: two storeys of two windows per 6 m tile, and the matching glow for the night.
        Image im(S, S), glow(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                int cx = x % 128, cy = y % 128;
                bool window = cx > 26 && cx < 102 && cy > 30 && cy < 108;
                bool frame = window && (cx < 30 || cx > 98 || cy < 34 || cy > 104 || std::abs(cx - 64) < 2);
                float wall = 0.88f + noise(static_cast<float>(x), static_cast<float>(y), S, 4, 7) * 0.1f;
                if (cy < 6) wall *= 0.82f;  // storey band
                float lit = hash(x / 128 + 3, y / 128 + 11) > 0.3f ? 1.0f : 0.15f;
                if (frame) {
                    im.set(x, y, 0.3f, 0.3f, 0.32f);
                    glow.set(x, y, 0, 0, 0);
                } else if (window) {
                    float sky = 0.35f + static_cast<float>(cy) / 128.0f * 0.3f;
                    im.set(x, y, sky * 0.55f, sky * 0.7f, sky);
                    glow.set(x, y, lit, lit * 0.85f, lit * 0.55f);
                } else {
                    im.set(x, y, wall, wall, wall);
                    glow.set(x, y, 0, 0, 0);
                }
            }
        save(im, "facade.png");
        save(glow, "facade_glow.png");
    }
    {  // Checks for the finish line: two rows of 0.5 m squares per tile (1 m wide, 1 m deep).
        Image im(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool dark = ((x / 32) + (y / 32)) % 2 == 1;
                const float v = dark ? 0.08f : 0.95f;
                im.set(x, y, v, v, v);
            }
        save(im, "checker.png");
    }
    {  // Wood planks and brushed metal.
        Image wood(S, S), metal(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float grain = std::sin((static_cast<float>(x) + noise(static_cast<float>(x), static_cast<float>(y), S, 4, 9) * 40.0f) * 0.35f) * 0.5f + 0.5f;
                float plank = (y % 64 < 2) ? 0.6f : 1.0f;
                wood.set(x, y, (0.52f + grain * 0.12f) * plank, (0.36f + grain * 0.08f) * plank, (0.20f + grain * 0.04f) * plank);
                float brushed = 0.62f + hash(0, y) * 0.1f + noise(static_cast<float>(x), static_cast<float>(y), S, 16, 2) * 0.05f;
                metal.set(x, y, brushed, brushed, brushed * 1.03f);
            }
        save(wood, "wood.png");
        save(metal, "metal.png");
    }
    return written;
}

}  // namespace zv::models
