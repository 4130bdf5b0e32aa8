#pragma once
// Graphics quality presets 0..5, from the lightest to the finest. Changing the preset takes
// effect on the next frame drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct QualityLevel {
    std::string name;
    bool shadows = false;
    int shadowResolution = 0;  ///< texels a side of the sun's shadow map
    float shadowDistance = 0;  ///< metres from the camera that get shadows
    int msaa = 0;              ///< samples per pixel, 0 = off
    float renderScale = 1.0f;  ///< scene resolution relative to the window
    float drawDistance = 0;    ///< metres; farther objects are not drawn
    bool trilinear = true;     ///< false: scene textures read one mip level (cheaper, a little blurrier at angles)
};

class Quality {
public:
    static constexpr int kCount = 6;
    /// Selects a preset; an index outside 0..5 is clamped (one log line). Returns the index used.
    static int set(int index);
    static int current();
    /// The preset in effect, its renderScale multiplied by the player's render scale.
    static const QualityLevel& level();
    static const QualityLevel& level(int index);
    static std::vector<std::string> names();
    /// The player's render scale over the presets' (1 = as each preset says); the scene is drawn at
    /// the window's size times both, within 0.25..2 in all.
    static void setPlayerRenderScale(float scale);
    static float playerRenderScale();
    /// Bumped on every change (render targets follow it).
    static uint64_t version();
};

}  // namespace zv
