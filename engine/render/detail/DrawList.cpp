/*
 * Turns the parts collected for a frame into instanced draw batches and the float data behind
 * them. After clear() and a new collection, build() compares the opaque parts and shadow casters
 * with last frame's: if they match, it rewrites just the instances that moved, otherwise regroup()
 * sorts and batches them anew. Opaque parts and casters share one instance buffer, opaque first,
 * while transparent parts have their own and are regrouped on each build. The slot tables link a
 * part's place in the collected list to its instance.
 */
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <numeric>

#include "engine/render/Material.h"

namespace zv {

// Drops the collected parts alone. The previous lists, batches and instance data stay, because the
// next build() compares with them and may reuse them.
void DrawList::clear() {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
}

// Writes 28 floats: the 16 of the model matrix by columns, then the three columns of the normal
// matrix, each padded to four, at 16, 20 and 24. The inverse transpose keeps normals perpendicular
// under uneven scale: stretching x by 2 scales a normal's x by 0.5.
void DrawList::writeInstance(float* out, const glm::mat4& m) {
    const float* f = &m[0][0];
    std::copy_n(f, 16, out);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int c = 0; c < 3; ++c) {
        out[16 + c * 4] = n[c][0];
        out[17 + c * 4] = n[c][1];
        out[18 + c * 4] = n[c][2];
        out[19 + c * 4] = 0.0f;
    }
}

// Compares place by place, so the same parts in another order count as different; the slot tables
// are indexed by place. Distance and version are left out on purpose, as a moving camera or part
// needs no new batches.
bool DrawList::sameParts(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawItem &x = a[i], &y = b[i];
        if (x.part != y.part || x.model != y.model || x.mesh != y.mesh || x.material != y.material || x.subMesh != y.subMesh ||
            x.receiveShadows != y.receiveShadows)
            return false;
    }
    return true;
}

// An item joins the last batch or starts a new one, so equal items must be adjacent: A, A, B gives
// two batches, A, B, A three. `data` is appended to, not cleared, so instance numbers continue
// from what it already holds.
void DrawList::group(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out, bool byMaterial,
                     std::vector<float>& data) {
    out.clear();
    for (const DrawItem& it : items) {
        uint32_t index = static_cast<uint32_t>(data.size() / kInstanceFloats);
        data.resize(data.size() + kInstanceFloats);
        writeInstance(&data[static_cast<size_t>(index) * kInstanceFloats], *it.model);
        if (!out.empty()) {
            DrawBatch& b = out.back();
            if (b.mesh == it.mesh && b.subMesh == it.subMesh &&
                (!byMaterial || (b.material == it.material && b.receiveShadows == it.receiveShadows))) {
                ++b.instanceCount;
                continue;
            }
        }
        // Without byMaterial the batch carries its first item's material and shadow flag, which
        // need not hold for the others in it.
        out.push_back(DrawBatch{it.mesh, it.material, it.subMesh, it.receiveShadows, index, 1, 0.0f});
    }
}

void DrawList::regroup() {
    auto byKey = [](const DrawItem& a, const DrawItem& b) {
        uint64_t ma = a.material->id(), mb = b.material->id();
        if (ma != mb) return ma < mb;
        // Pointer order has no meaning of its own; it just brings equal meshes together.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.receiveShadows < b.receiveShadows;
    };
    auto byMesh = [](const DrawItem& a, const DrawItem& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
    };
    // Sort collected indices, not the items, so that each collected part knows its instance.
    auto sortedOrder = [](const std::vector<DrawItem>& items, auto less) {
        std::vector<uint32_t> order(items.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return less(items[a], items[b]); });
        return order;
    };
    instances_.clear();
    instances_.reserve((opaque_.size() + casters_.size()) * kInstanceFloats);
    std::vector<uint32_t> order = sortedOrder(opaque_, byKey);
    std::vector<DrawItem> sorted;
    sorted.reserve(order.size());
    for (uint32_t i : order) sorted.push_back(opaque_[i]);
    group(sorted, opaqueBatches_, true, instances_);
    opaqueSlots_.assign(opaque_.size(), 0);
    opaqueBatchOf_.assign(opaque_.size(), 0);
    // Opaque instances start at 0 in sorted order, so the sorted place k is also the instance
    // number. With batches of 2 and 3 instances, k = 2 reaches the end of the first (0 + 2) and
    // moves on to the second.
    for (size_t k = 0, batch = 0; k < order.size(); ++k) {
        while (k >= opaqueBatches_[batch].firstInstance + opaqueBatches_[batch].instanceCount) ++batch;
        opaqueSlots_[order[k]] = static_cast<uint32_t>(k);
        opaqueBatchOf_[order[k]] = static_cast<uint32_t>(batch);
    }
    // Casters follow the opaque instances in the same buffer: after 5 opaque parts the first
    // caster is instance 5.
    uint32_t casterBase = static_cast<uint32_t>(order.size());
    order = sortedOrder(casters_, byMesh);
    sorted.clear();
    for (uint32_t i : order) sorted.push_back(casters_[i]);
    group(sorted, casterBatches_, false, instances_);
    casterSlots_.assign(casters_.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) casterSlots_[order[k]] = casterBase + static_cast<uint32_t>(k);
    // Instance numbers were dealt out anew, so the whole buffer counts as changed.
    changedFirst_ = 0;
    changedEnd_ = static_cast<uint32_t>(instances_.size() / kInstanceFloats);
    regrouped_ = true;
}

void DrawList::build() {
    bool same = sameParts(opaque_, lastOpaque_) && sameParts(casters_, lastCasters_);
    if (!same) {
        regroup();
    } else {
        // The same parts as last frame: rewrite only the instances whose transform moved.
        regrouped_ = false;
        // Collects one half-open range over all moved instances. If slots 4 and 9 moved, it is 4
        // to 10 and includes the unmoved ones between; if none moved, `end` stays 0 and the range
        // is empty.
        uint32_t first = UINT32_MAX, end = 0;
        auto refresh = [&](const std::vector<DrawItem>& now, const std::vector<DrawItem>& last,
                           const std::vector<uint32_t>& slots) {
            for (size_t i = 0; i < now.size(); ++i) {
                // Place i is the same part in both lists, as sameParts() has just shown. A
                // transform that changes without a new version would keep its old instance data.
                if (now[i].version == last[i].version) continue;
                uint32_t slot = slots[i];
                writeInstance(&instances_[static_cast<size_t>(slot) * kInstanceFloats], *now[i].model);
                first = std::min(first, slot);
                end = std::max(end, slot + 1);
            }
        };
        refresh(opaque_, lastOpaque_, opaqueSlots_);
        refresh(casters_, lastCasters_, casterSlots_);
        changedFirst_ = end ? first : 0;
        changedEnd_ = end;
    }
    // Saved after the comparison above. opaque_ and casters_ are never sorted themselves, so their
    // places can be compared again next frame.
    lastOpaque_ = opaque_;
    lastCasters_ = casters_;
    // Near to far between batches, so that nearer parts hide what lies behind them early.
    for (DrawBatch& b : opaqueBatches_) b.nearest = 1e30f;
    for (size_t i = 0; i < opaque_.size(); ++i) {
        DrawBatch& b = opaqueBatches_[opaqueBatchOf_[i]];
        b.nearest = std::min(b.nearest, opaque_[i].distance);
    }
    // Sorts indices and leaves the batches where they are, since opaqueBatchOf_ refers to them by
    // place and may be reused next frame.
    opaqueOrder_.resize(opaqueBatches_.size());
    std::iota(opaqueOrder_.begin(), opaqueOrder_.end(), 0u);
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                     [&](uint32_t a, uint32_t b) { return opaqueBatches_[a].nearest < opaqueBatches_[b].nearest; });
    // Far to near, so that nearer surfaces blend over those behind them; parts at equal distance
    // keep the order they were collected in.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // group() appends, so last frame's data must go first. Equal neighbours still merge, but the
    // distance order is not given up to make larger batches.
    transparentInstances_.clear();
    group(transparent_, transparentBatches_, true, transparentInstances_);
}

}  // namespace zv
