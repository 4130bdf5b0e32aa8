/*
 * Bins lights into a square ground grid fitted to the lights in view, then flattens the bins into
 * arrays ready for texture upload. build() filters the lights, sizes the cells, fills fixed-size
 * bins and writes one run of entries per cell. cellOf() and lightsAt() read the result back with
 * the same mapping, so they answer for the last build.
 */
#include "engine/render/detail/LightGrid.h"

#include <algorithm>
#include <cmath>

namespace zv {

void LightGrid::build(const std::vector<LocalLight>& lights, const Frustum& view, const glm::vec3& camera, float reach) {
    taken_.clear();
    entries_.clear();
    entryLight_.clear();
    // Set before the early return below, so a build without lights leaves zero counts in every
    // cell and empty() true.
    cells_.assign(static_cast<size_t>(kSide * kSide), glm::vec2(0.0f));
    lightCount_ = 0;
    area_ = glm::vec4(0.0f);

    // The lights in view, and the ground they reach (within `reach` of the camera).
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < lights.size() && static_cast<int>(taken_.size()) < kMaxLights; ++i) {
        const LocalLight& l = lights[i];
        // Written as a negated comparison so that a NaN range is rejected too.
        if (!(l.range > 0.0f) || l.color == glm::vec3(0.0f)) continue;
        if (glm::length(l.position - camera) - l.range > reach || !view.visible(l.position, l.range)) continue;
        taken_.push_back(static_cast<int>(i));
        lo = glm::min(lo, glm::vec2(l.position.x, l.position.z) - l.range);
        hi = glm::max(hi, glm::vec2(l.position.x, l.position.z) + l.range);
    }
    lo = glm::max(lo, glm::vec2(camera.x, camera.z) - reach);
    hi = glm::min(hi, glm::vec2(camera.x, camera.z) + reach);
    if (taken_.empty() || hi.x <= lo.x || hi.y <= lo.y) return;
    // Cells are at least 0.25 m: a 64 m span gives 2 m cells, a 4 m span would give 0.125 m and is
    // raised. The grid then extends past hi.
    glm::vec2 cell = glm::max((hi - lo) / static_cast<float>(kSide), glm::vec2(0.25f));
    area_ = glm::vec4(lo.x, lo.y, 1.0f / cell.x, 1.0f / cell.y);

    // Each light goes into every cell its circle of reach touches, until the cell is full.
    cellCount_.assign(static_cast<size_t>(kSide * kSide), 0);
    cellLights_.resize(static_cast<size_t>(kSide * kSide * kMaxPerCell));
    for (int index : taken_) {
        const LocalLight& l = lights[static_cast<size_t>(index)];
        glm::vec2 c(l.position.x, l.position.z);
        // First and last cell of the light's bounding square. With lo 0, 2 m cells, a centre at 10
        // and range 3, floor(3.5) to floor(6.5) gives cells 3 to 6. Clamping keeps lights that
        // overhang the grid inside the arrays.
        glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((c - l.range - lo) / cell)), glm::ivec2(0), glm::ivec2(kSide - 1));
        glm::ivec2 b = glm::clamp(glm::ivec2(glm::floor((c + l.range - lo) / cell)), glm::ivec2(0), glm::ivec2(kSide - 1));
        bool listed = false;
        for (int z = a.y; z <= b.y; ++z)
            for (int x = a.x; x <= b.x; ++x) {
                glm::vec2 cellLo = lo + glm::vec2(x, z) * cell;
                // The cell's closest point to the light decides, which drops corner cells that the
                // square covers but the circle misses.
                glm::vec2 nearest = glm::clamp(c, cellLo, cellLo + cell);
                if (glm::length(nearest - c) > l.range) continue;
                int k = z * kSide + x;
                int& n = cellCount_[static_cast<size_t>(k)];
                // Lights come in the caller's order, so a full cell turns away the later ones.
                if (n >= kMaxPerCell) continue;
                cellLights_[static_cast<size_t>(k * kMaxPerCell + n++)] = index;
                listed = true;
            }
        if (listed) ++lightCount_;
    }

    // Flattened: the cells' lists one after another, each entry a light's full record so that a
    // pixel reads its lights without a second look-up.
    for (int k = 0; k < kSide * kSide; ++k) {
        int n = cellCount_[static_cast<size_t>(k)];
        // Offsets stay exact as floats: at most 32 * 32 * 12 = 12288 entries.
        cells_[static_cast<size_t>(k)] = glm::vec2(static_cast<float>(entryLight_.size()), static_cast<float>(n));
        for (int j = 0; j < n; ++j) {
            int index = cellLights_[static_cast<size_t>(k * kMaxPerCell + j)];
            const LocalLight& l = lights[static_cast<size_t>(index)];
            entryLight_.push_back(index);
            entries_.push_back(glm::vec4(l.position, 1.0f / (l.range * l.range)));
            // The fourth component is the type: 1 for a point light, 2 for a spot.
            entries_.push_back(glm::vec4(l.color, l.coneCos < -1.0f ? 1.0f : 2.0f));
            entries_.push_back(glm::vec4(l.direction, l.coneCos));
        }
    }
    size_t row = static_cast<size_t>(kEntriesPerRow * kTexelsPerEntry);
    // Rounds up to whole rows of 384 texels: 129 entries are 387 texels, padded to 768.
    entries_.resize((entries_.size() + row - 1) / row * row, glm::vec4(0.0f));
}

int LightGrid::cellOf(const glm::vec3& p) const {
    if (empty()) return -1;
    glm::vec2 g = (glm::vec2(p.x, p.z) - glm::vec2(area_.x, area_.y)) * glm::vec2(area_.z, area_.w);
    // Floor, not a plain cast: -0.3 must become -1 and fall outside, where a cast would give cell
    // 0.
    glm::ivec2 c(static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y)));
    if (c.x < 0 || c.y < 0 || c.x >= kSide || c.y >= kSide) return -1;
    return c.y * kSide + c.x;
}

std::vector<int> LightGrid::lightsAt(const glm::vec3& p) const {
    std::vector<int> out;
    int k = cellOf(p);
    if (k < 0) return out;
    glm::vec2 span = cells_[static_cast<size_t>(k)];
    for (int j = 0; j < static_cast<int>(span.y); ++j) out.push_back(entryLight_[static_cast<size_t>(span.x) + static_cast<size_t>(j)]);
    return out;
}

}  // namespace zv
