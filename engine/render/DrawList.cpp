/*
 * Turns the parts collected for one camera into instanced draws. build() sorts the three lists,
 * then group() walks each in order, writes one block of matrices per item into the shared buffer
 * and merges neighbours that can share a draw. Items only point at their model matrices, so those
 * must stay valid until build() has run. build() appends, so clear() has to come before the next
 * frame's items.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace zv {

void DrawList::clear() {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    casterBatches_.clear();
    instances_.clear();
}

void DrawList::pushInstance(const glm::mat4& m) {
    const float* f = &m[0][0];
    instances_.insert(instances_.end(), f, f + 16);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. With
    // padding this makes 16 + 3 * 4 = 28 floats, the kInstanceFloats that group() divides by.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int c = 0; c < 3; ++c) instances_.insert(instances_.end(), {n[c][0], n[c][1], n[c][2], 0.0f});
}

void DrawList::group(std::vector<DrawItem>& items, std::vector<DrawBatch>& out, bool byMaterial) {
    for (const DrawItem& it : items) {
        uint32_t index = static_cast<uint32_t>(instances_.size() / kInstanceFloats);
        pushInstance(*it.model);
        // Only the newest batch is compared, so equal items merge only when the sort made them
        // neighbours; a batch's instances are therefore contiguous.
        if (!out.empty()) {
            DrawBatch& b = out.back();
            if (b.mesh == it.mesh && b.subMesh == it.subMesh && (!byMaterial || (b.material == it.material &&
                                                                                 b.receiveShadows == it.receiveShadows))) {
                ++b.instanceCount;
                continue;
            }
        }
        out.push_back(DrawBatch{it.mesh, it.material, it.subMesh, it.receiveShadows, index, 1});
    }
}

void DrawList::build() {
    auto key = [](const DrawItem& a, const DrawItem& b) {
        uint64_t ma = a.material->id(), mb = b.material->id();
        if (ma != mb) return ma < mb;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.receiveShadows < b.receiveShadows;
    };
    std::sort(opaque_.begin(), opaque_.end(), key);
    // Blending needs far to near, so material is not in this order; equal distances keep the order
    // they were added in.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
    });
    instances_.reserve((opaque_.size() + transparent_.size() + casters_.size()) * kInstanceFloats);
    group(opaque_, opaqueBatches_, true);
    group(transparent_, transparentBatches_, true);
    group(casters_, casterBatches_, false);
}

}  // namespace zv
