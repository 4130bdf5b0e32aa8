// The garage room's textures: polished floor tiles, ribbed wall panels, the window's glow by day
// and by night (emission maps the garage swaps by the stored time of day), and the lock badge of
// items not yet bought.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "WheelModels.h"

namespace zv::models {

namespace {

/// Writes a w x h RGBA picture whose pixels `shade` gives (0..1 channels).
bool writePicture(const std::string& path, int w, int h,
                  const std::function<void(float x, float y, float rgba[4])>& shade) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float c[4] = {0, 0, 0, 1};
            shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c);
            for (int k = 0; k < 4; ++k)
                px[static_cast<size_t>((y * w + x) * 4 + k)] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

float hash(int x, int y) {
    uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>(n & 0xffff) / 65535.0f;
}

float smoothEdge(float d, float width) { return std::clamp(0.5f - d / width, 0.0f, 1.0f); }

}  // namespace

int writeGarageTextures(const std::string& dir) {
    int written = 0;
    auto write = [&](const std::string& name, int w, int h, const std::function<void(float, float, float*)>& shade) {
        if (!writePicture(dir + "/" + name + ".png", w, h, shade)) return false;
        ++written;
        return true;
    };
    // Floor: four light grey tiles per texture with dark grout and a faint speckle.
    bool ok = write("garage_floor", 256, 256, [](float x, float y, float* c) {
        const float gx = std::fmod(x, 128.0f), gy = std::fmod(y, 128.0f);
        const bool grout = gx < 3 || gy < 3;
        const float v = grout ? 0.30f : 0.70f + 0.05f * hash(static_cast<int>(x), static_cast<int>(y)) +
                                            0.04f * ((static_cast<int>(x) / 128 + static_cast<int>(y) / 128) % 2);
        c[0] = v;
        c[1] = v;
        c[2] = v * 1.03f;
    });
    // Wall: vertical ribbed panels, pale blue-grey, a darker skirting at the bottom.
    ok = ok && write("garage_wall", 256, 256, [](float x, float y, float* c) {
        const float rib = 0.5f + 0.5f * std::cos(x / 256.0f * 2.0f * 3.14159265f * 8.0f);
        float v = 0.62f + 0.08f * rib;
        if (y > 236) v = 0.28f;
        c[0] = v * 0.92f;
        c[1] = v * 0.96f;
        c[2] = v;
    });
    // Window glow: a bright sky with a skyline by day, a deep blue night with lit windows and stars.
    auto window = [](bool night) {
        return [night](float x, float y, float* c) {
            const int col = static_cast<int>(x) / 16;
            const float skyline = 150.0f + 60.0f * hash(col, 7);
            const bool building = y > skyline;
            if (!night) {
                const float t = y / 256.0f;
                c[0] = building ? 0.55f : 0.70f + 0.2f * t;
                c[1] = building ? 0.60f : 0.85f + 0.1f * t;
                c[2] = building ? 0.68f : 1.0f;
                return;
            }
            c[0] = 0.03f;
            c[1] = 0.05f;
            c[2] = building ? 0.10f : 0.20f;
            if (building) {
                const bool lit = hash(static_cast<int>(x) / 6, static_cast<int>(y) / 9) > 0.7f &&
                                 std::fmod(x, 6.0f) > 2 && std::fmod(y, 9.0f) > 3;
                if (lit) {
                    c[0] = 1.0f;
                    c[1] = 0.82f;
                    c[2] = 0.45f;
                }
            } else if (hash(static_cast<int>(x), static_cast<int>(y)) > 0.996f) {
                c[0] = c[1] = c[2] = 0.9f;
            }
        };
    };
    ok = ok && write("garage_window_day", 256, 256, window(false));
    ok = ok && write("garage_window_night", 256, 256, window(true));
    // Lock badge: white padlock on transparent (tinted in the scene).
    ok = ok && write("garage_lock", 128, 128, [](float x, float y, float* c) {
        const float bodyD = std::max(std::abs(x - 64) - 34, std::abs(y - 80) - 28);
        const float shackle = std::abs(std::hypot(x - 64, y - 50) - 22) - 7;
        const float shackleD = y > 50 && y < 64 ? shackle : (y <= 50 ? shackle : 99.0f);
        const float keyhole = std::min(std::hypot(x - 64, y - 74) - 8, std::max(std::abs(x - 64) - 3.5f, std::abs(y - 86) - 10));
        const float d = std::max(std::min(bodyD, shackleD), -keyhole);
        c[0] = c[1] = c[2] = 1;
        c[3] = smoothEdge(d, 1.5f);
    });
    return ok ? written : -1;
}

}  // namespace zv::models
