// Draws the driving HUD's icons as white-on-transparent PNG files (tinted in the scene), each from
// exact signed distances so that edges stay smooth at any size the HUD scales them to:
//   coin, pause, camera, steering (the steering-wheel scheme), tilt (a tilted phone), buttons
//   (the left/right buttons scheme), arrow_left/right/up/down (pedals and steering buttons),
//   flag (checkpoints), clock (countdown), star (results). Usage: zv_hudart --out DIR
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

/// Signed distance of a shape at a point (x right, y down, pixel units); negative inside.
using Sdf = std::function<float(float x, float y)>;
/// Shade (0..1 grey) inside the shape; 1 by default.
using Shade = std::function<float(float x, float y)>;

float box(float x, float y, float cx, float cy, float hx, float hy, float r = 0.0f) {
    float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float ring(float x, float y, float cx, float cy, float r, float w) { return std::abs(circle(x, y, cx, cy, r)) - w; }
float segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - w;
}
/// A triangle pointing along (dirX, dirY) from centre (cx, cy), `s` from centre to tip.
float arrowHead(float x, float y, float cx, float cy, float dirX, float dirY, float s) {
    // Rotate the point into the arrow's frame (tip along +u).
    float u = (x - cx) * dirX + (y - cy) * dirY;
    float v = -(x - cx) * dirY + (y - cy) * dirX;
    // Isosceles triangle: tip at u = s, base at u = -s * 0.6, half-width s at the base.
    float edge = (std::abs(v) * 1.6f + u - s) / std::sqrt(1.0f + 1.6f * 1.6f);
    float base = -s * 0.6f - u;
    return std::max(edge, base);
}
float unite(float a, float b) { return std::min(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }

float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

bool write(const std::filesystem::path& path, const Sdf& sdf, const Shade& shade = {}) {
    std::vector<unsigned char> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float a = coverage(sdf(fx, fy));
            const float g = shade ? std::clamp(shade(fx, fy), 0.0f, 1.0f) : 1.0f;
            unsigned char* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = static_cast<unsigned char>(std::lround(g * 255.0f));
            p[3] = static_cast<unsigned char>(std::lround(a * 255.0f));
        }
    return stbi_write_png(path.string().c_str(), kSize, kSize, 4, px.data(), kSize * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: zv_hudart --out DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const float c = kSize * 0.5f;

    struct Icon {
        const char* name;
        Sdf sdf;
        Shade shade;
    };
    const std::vector<Icon> icons = {
        {"coin", [c](float x, float y) { return circle(x, y, c, c, 54); },
         [c](float x, float y) {
             // A raised rim and a stamped "Z" read as a coin even when small.
             if (ring(x, y, c, c, 44, 3.5f) < 0) return 0.72f;
             const float z = unite(unite(segment(x, y, c - 18, c - 20, c + 18, c - 20, 5),
                                         segment(x, y, c + 18, c - 20, c - 18, c + 20, 5)),
                                   segment(x, y, c - 18, c + 20, c + 18, c + 20, 5));
             return z < 0 ? 0.72f : 1.0f;
         }},
        {"pause", [c](float x, float y) { return unite(box(x, y, c - 20, c, 11, 40, 5), box(x, y, c + 20, c, 11, 40, 5)); }, {}},
        {"camera",
         [c](float x, float y) {
             float body = box(x, y, c, c + 8, 54, 36, 10);
             float hump = box(x, y, c - 14, c - 32, 20, 10, 5);
             float lens = circle(x, y, c, c + 8, 22);
             return unite(subtract(unite(body, hump), lens), ring(x, y, c, c + 8, 12, 5));
         },
         {}},
        {"steering",
         [c](float x, float y) {
             float rim = ring(x, y, c, c, 48, 8);
             float hub = circle(x, y, c, c, 13);
             float spokes = unite(segment(x, y, c - 46, c + 6, c + 46, c + 6, 6), segment(x, y, c, c, c, c + 46, 6));
             return unite(unite(rim, hub), spokes);
         },
         {}},
        {"tilt",
         [c](float x, float y) {
             // A phone leaning 25 degrees, with two curved arrows of motion around it.
             const float a = 25.0f * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
             float u = (x - c) * ca + (y - c) * sa, v = -(x - c) * sa + (y - c) * ca;
             float phone = subtract(box(u, v, 0, 0, 24, 44, 7), box(u, v, 0, -2, 17, 32, 2));
             float arcs = std::max(ring(x, y, c, c, 58, 3.5f), std::abs(y - c) - 16.0f);
             return unite(phone, arcs);
         },
         {}},
        {"buttons",
         [c](float x, float y) {
             float left = arrowHead(x, y, c - 28, c, -1, 0, 26);
             float right = arrowHead(x, y, c + 28, c, 1, 0, 26);
             return unite(left, right);
         },
         {}},
        {"arrow_left", [c](float x, float y) { return unite(arrowHead(x, y, c - 14, c, -1, 0, 34), box(x, y, c + 22, c, 26, 11, 3)); }, {}},
        {"arrow_right", [c](float x, float y) { return unite(arrowHead(x, y, c + 14, c, 1, 0, 34), box(x, y, c - 22, c, 26, 11, 3)); }, {}},
        {"arrow_up", [c](float x, float y) { return unite(arrowHead(x, y, c, c - 14, 0, -1, 34), box(x, y, c, c + 22, 11, 26, 3)); }, {}},
        {"arrow_down", [c](float x, float y) { return unite(arrowHead(x, y, c, c + 14, 0, 1, 34), box(x, y, c, c - 22, 11, 26, 3)); }, {}},
        {"flag",
         [c](float x, float y) {
             float pole = box(x, y, c - 36, c + 4, 5, 52, 2);
             float cloth = box(x, y, c + 6, c - 24, 38, 24, 3);
             return unite(pole, cloth);
         },
         [c](float x, float y) {
             // Chequered cloth.
             if (x < c - 30) return 1.0f;
             int i = static_cast<int>(std::floor((x - (c - 32)) / 12.7f)), j = static_cast<int>(std::floor((y - (c - 48)) / 12.0f));
             return (i + j) % 2 ? 0.35f : 1.0f;
         }},
        {"clock",
         [c](float x, float y) {
             return unite(ring(x, y, c, c, 50, 7), unite(segment(x, y, c, c, c, c - 34, 6), segment(x, y, c, c, c + 24, c, 6)));
         },
         {}},
        {"star",
         [c](float x, float y) {
             // Five-pointed star from its polar distance.
             float dx = x - c, dy = y - c + 4;
             float ang = std::atan2(dx, -dy), r = std::hypot(dx, dy);
             float k = std::fmod(ang + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;  // -36..36 degrees
             float outer = 58.0f, inner = 24.0f;
             float t = std::abs(k) / (kPi / 5);
             float edge = outer + (inner - outer) * t;
             return (r - edge) * 0.8f;
         },
         {}},
    };
    for (const Icon& icon : icons) {
        auto path = out / (std::string(icon.name) + ".png");
        if (!write(path, icon.sdf, icon.shade)) {
            std::fprintf(stderr, "zv_hudart: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
