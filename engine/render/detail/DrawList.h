#pragma once
// What one camera draws this frame: mesh parts grouped so that every group of the same mesh and
// material is one instanced draw, and the per-instance matrices for them. Opaque parts and shadow
// casters share one instance list that is kept from frame to frame: when the same parts are
// drawn again only the instances whose transforms changed are rewritten (and re-uploaded).
// Transparent parts are sorted far to near every frame into a list of their own.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace zv {

class Mesh;
class Material;

struct DrawItem {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    int subMesh = 0;
    bool receiveShadows = true;
    const glm::mat4* model = nullptr;  ///< the transform's matrix (its address names the part)
    float distance = 0.0f;             ///< metres from the camera (transparent parts are drawn far to near)
    uint64_t version = 0;              ///< the transform's version when collected
    uint64_t part = 0;                 ///< the renderer's serial number (addresses get reused)
};

struct DrawBatch {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    int subMesh = 0;
    bool receiveShadows = true;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    float nearest = 0.0f;  ///< metres to its nearest part this frame (opaque batches draw near to far)
};

class DrawList {
public:
    /// Floats per instance: the model matrix, then the normal matrix as three padded columns.
    static constexpr int kInstanceFloats = 28;

    /// Starts a frame: forgets the parts added, keeps the instances of the last frame.
    void clear();
    void addOpaque(const DrawItem& item) { opaque_.push_back(item); }
    void addTransparent(const DrawItem& item) { transparent_.push_back(item); }
    void addCaster(const DrawItem& item) { casters_.push_back(item); }
    /// Sorts and groups everything added; updates the instance data.
    void build();

    const std::vector<DrawBatch>& opaqueBatches() const { return opaqueBatches_; }
    /// Indices into opaqueBatches(), nearest batch first (the order to draw them in).
    const std::vector<uint32_t>& opaqueOrder() const { return opaqueOrder_; }
    const std::vector<DrawBatch>& transparentBatches() const { return transparentBatches_; }
    const std::vector<DrawBatch>& casterBatches() const { return casterBatches_; }
    /// Instances of the opaque and caster batches, and the range of them (in instances) that
    /// changed in the last build; an empty range when nothing did.
    const std::vector<float>& instanceData() const { return instances_; }
    uint32_t changedFirst() const { return changedFirst_; }
    uint32_t changedEnd() const { return changedEnd_; }
    /// True when the last build regrouped everything (the set of parts changed).
    bool regrouped() const { return regrouped_; }
    /// Instances of the transparent batches, rebuilt every frame.
    const std::vector<float>& transparentData() const { return transparentInstances_; }
    size_t itemCount() const { return opaque_.size() + transparent_.size(); }

private:
    void regroup();
    static void group(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out, bool byMaterial,
                      std::vector<float>& data);
    static void writeInstance(float* out, const glm::mat4& m);
    static bool sameParts(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b);

    std::vector<DrawItem> opaque_, transparent_, casters_;
    std::vector<DrawItem> lastOpaque_, lastCasters_;  // as collected last frame (not sorted)
    std::vector<uint32_t> opaqueSlots_, casterSlots_;  // collected index -> instance index
    std::vector<uint32_t> opaqueBatchOf_;              // collected index -> opaque batch
    std::vector<DrawBatch> opaqueBatches_, transparentBatches_, casterBatches_;
    std::vector<uint32_t> opaqueOrder_;
    std::vector<float> instances_, transparentInstances_;
    uint32_t changedFirst_ = 0, changedEnd_ = 0;
    bool regrouped_ = false;
};

}  // namespace zv
