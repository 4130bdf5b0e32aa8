// Six wheel designs that read apart from the chase camera: different spoke counts and shapes on
// rims whose colour comes from each design's own material (the rim's vertices are white). The
// design buttons' icons are drawn from the same numbers, so a button shows the wheel it fits.
#include "WheelModels.h"

#include "CarKit.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRubber{0.09f, 0.09f, 0.10f, 1};

/// What tells one design from another.
struct Design {
    int spokes;
    float spokeWidth;  ///< metres, across the spoke
    bool paired;       ///< spokes come in close pairs (split spokes)
    bool dish;         ///< a closed face with round vents instead of open spokes
    std::array<float, 3> iconColor;  ///< the rim colour the icon is drawn in (the material's colour)
};

constexpr std::array<Design, 6> kDesigns{{
    {5, 0.045f, false, false, {0.84f, 0.86f, 0.88f}},  // classic five-spoke, silver
    {10, 0.022f, false, false, {0.30f, 0.32f, 0.36f}}, // fine ten-spoke, gunmetal
    {3, 0.085f, false, false, {0.10f, 0.10f, 0.11f}},  // wide three-spoke, black
    {8, 0.030f, false, false, {0.95f, 0.72f, 0.20f}},  // eight-spoke, gold
    {6, 0.020f, true, false, {0.90f, 0.14f, 0.12f}},   // six split spokes, red
    {7, 0.060f, false, true, {0.96f, 0.96f, 0.98f}},   // dish with seven vents, white
}};

glm::quat turn(float degX, float degY, float degZ) { return glm::quat(glm::radians(glm::vec3(degX, degY, degZ))); }

/// The angles of a design's spokes (degrees about the axle).
std::vector<float> spokeAngles(const Design& d) {
    std::vector<float> out;
    const float step = 360.0f / static_cast<float>(d.spokes);
    for (int i = 0; i < d.spokes; ++i) {
        const float a = step * static_cast<float>(i);
        if (d.paired) {
            out.push_back(a - 5.0f);
            out.push_back(a + 5.0f);
        } else {
            out.push_back(a);
        }
    }
    return out;
}

}  // namespace

int wheelDesignCount() { return static_cast<int>(kDesigns.size()); }

void buildWheelDesign(ModelBuilder& m, int design) {
    const Design& d = kDesigns[static_cast<size_t>(std::clamp(design, 0, wheelDesignCount() - 1))];
    // The same tyre and brake disc as the stock wheel, so every design sits on the car alike.
    m.lathe("Tyre", {{-0.11f, 0.215f}, {-0.112f, 0.29f}, {-0.095f, 0.325f}, {-0.06f, 0.332f}, {0.06f, 0.332f},
                     {0.095f, 0.325f}, {0.112f, 0.29f}, {0.11f, 0.215f}},
            kWheelSegments.tyre, kRubber);
    m.add("Tyre", *primitives::cylinder(0.21f, 0.18f, kWheelSegments.disc, {0.22f, 0.22f, 0.24f, 1}), {0, 0, 0}, turn(0, 0, 90));
    // Rim ring and hub.
    m.torus("Rim", 0.205f, 0.018f, kWheelSegments.rimRing, kWheelSegments.rimRingSides, kWhite, {0.095f, 0, 0}, turn(0, 90, 0));
    m.add("Rim", *primitives::cylinder(0.055f, 0.06f, kWheelSegments.hub, kWhite), {0.09f, 0, 0}, turn(0, 0, 90));
    if (d.dish) {
        // A closed face, with vents: dark plugs standing just proud of it read as holes.
        m.add("Rim", *primitives::cylinder(0.2f, 0.02f, 28, kWhite), {0.085f, 0, 0}, turn(0, 0, 90));
        for (float a : spokeAngles(d)) {
            glm::quat q = turn(a, 0, 0);
            m.add("Tyre", *primitives::cylinder(d.spokeWidth * 0.5f, 0.022f, 12, kRubber),
                  glm::vec3(0.087f, 0, 0) + q * glm::vec3(0, 0.125f, 0), turn(0, 0, 90));
        }
        return;
    }
    for (float a : spokeAngles(d)) {
        glm::quat q = turn(a, 0, 0);
        m.add("Rim", *primitives::box({0.035f, 0.16f, d.spokeWidth}, kWhite), glm::vec3(0.1f, 0, 0) + q * glm::vec3(0, 0.12f, 0), q);
    }
}

int writeWheelIcons(const std::string& dir) {
    constexpr int kSize = 128;
    int written = 0;
    for (int n = 0; n < wheelDesignCount(); ++n) {
        const Design& d = kDesigns[static_cast<size_t>(n)];
        const std::vector<float> angles = spokeAngles(d);
        std::vector<uint8_t> px(kSize * kSize * 4, 0);
        const float c = kSize * 0.5f, scale = 60.0f / 0.332f;  // metres to pixels
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Two samples per axis smooth the edges.
                float rgb[3] = {0, 0, 0}, alpha = 0;
                for (int s = 0; s < 4; ++s) {
                    const float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2) - c) / scale;
                    const float fy = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2) - c) / scale;
                    const float r = std::hypot(fx, fy);
                    const float ang = std::atan2(fx, -fy) * 180.0f / kPi;
                    bool rim = (r > 0.19f && r < 0.222f) || r < 0.058f;
                    bool hole = false;
                    for (float a : angles) {
                        float rel = std::remainder(ang - a, 360.0f) * kPi / 180.0f;
                        float across = std::abs(std::sin(rel)) * r, along = std::cos(rel) * r;
                        if (d.dish) hole = hole || std::hypot(across, along - 0.125f) < d.spokeWidth * 0.5f;
                        else rim = rim || (along > 0 && along < 0.205f && across < d.spokeWidth * 0.5f);
                    }
                    if (d.dish && r < 0.205f) rim = !hole;
                    float col[3] = {0, 0, 0};
                    float a = 1.0f;
                    if (r > 0.332f) a = 0.0f;
                    else if (rim) std::copy(d.iconColor.begin(), d.iconColor.end(), col);
                    else if (r > 0.215f) col[0] = col[1] = col[2] = 0.09f;  // tyre
                    else col[0] = col[1] = col[2] = 0.2f;                   // brake disc behind
                    if (a > 0)
                        for (int k = 0; k < 3; ++k) rgb[k] += col[k] * 0.25f;
                    alpha += a * 0.25f;
                }
                const size_t i = static_cast<size_t>((y * kSize + x) * 4);
                for (int k = 0; k < 3; ++k)
                    px[i + k] = static_cast<uint8_t>(std::lround(std::clamp(alpha > 0 ? rgb[k] / alpha : 0.0f, 0.0f, 1.0f) * 255));
                px[i + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
            }
        const std::string path = dir + "/wheel_icon_" + std::to_string(n) + ".png";
        if (!stbi_write_png(path.c_str(), kSize, kSize, 4, px.data(), kSize * 4)) return -1;
        ++written;
    }
    return written;
}

}  // namespace zv::models
