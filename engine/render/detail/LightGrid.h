#pragma once
// Local lights (street lamps, headlights) sorted into a grid of cells laid over the ground round
// the camera. Each pixel is lit by the lights whose reach touches its cell, so every lamp in view
// lights the road and a pixel pays only for the few lamps near it, not for a fixed list shared by
// the whole frame. The grid is flat (x, z): the game's lights hang over nearly level ground, and
// a cell reaches from the ground to the sky.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/detail/Frustum.h"

namespace zv {

struct LocalLight {
    glm::vec3 position{0.0f};   ///< metres, world space
    float range = 0.0f;         ///< metres; no light beyond it
    glm::vec3 color{0.0f};      ///< colour times intensity
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< spot lights: where the cone points (unit length)
    float coneCos = -2.0f;      ///< cosine of the cone's half angle; below -1 for a point light
};

class LightGrid {
public:
    static constexpr int kSide = 32;           ///< cells a side
    static constexpr int kMaxPerCell = 12;     ///< a crowded cell keeps the first lights given
    static constexpr int kMaxLights = 512;     ///< lights in view taken, the first given
    static constexpr int kEntriesPerRow = 128; ///< list texture layout: entries per row
    static constexpr int kTexelsPerEntry = 3;  ///< position and 1/range^2, colour and type, cone

    /// `lights` best first (see chooseLocalLights). Lights the camera's frustum does not reach, or
    /// whose reach ends more than `reach` metres from `camera`, are left out.
    void build(const std::vector<LocalLight>& lights, const Frustum& view, const glm::vec3& camera, float reach);

    bool empty() const { return entryLight_.empty(); }
    /// Lights listed in at least one cell.
    int lightCount() const { return lightCount_; }
    /// x and z of the grid's low corner (metres), cells per metre along x and along z.
    const glm::vec4& area() const { return area_; }
    /// Per cell (rows along z, each row along x): first entry and entry count.
    const std::vector<glm::vec2>& cells() const { return cells_; }
    /// kTexelsPerEntry texels per entry, padded to whole rows of kEntriesPerRow entries.
    const std::vector<glm::vec4>& entries() const { return entries_; }
    int entryRows() const { return static_cast<int>(entries_.size()) / (kEntriesPerRow * kTexelsPerEntry); }
    /// Which of build's lights the cell holding world point `p` lists, in their order.
    std::vector<int> lightsAt(const glm::vec3& p) const;

private:
    int cellOf(const glm::vec3& p) const;
    glm::vec4 area_{0.0f};
    int lightCount_ = 0;
    std::vector<glm::vec2> cells_;
    std::vector<glm::vec4> entries_;
    std::vector<int> entryLight_;
    // Scratch kept between frames.
    std::vector<int> taken_;
    std::vector<int> cellCount_;
    std::vector<int> cellLights_;
};

}  // namespace zv
