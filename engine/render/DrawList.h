#pragma once
// What one camera draws this frame: mesh parts grouped so that every group of the same mesh and
// material is one instanced draw, and the per-instance matrices for all of them in one buffer.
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
    const glm::mat4* model = nullptr;
    float distance = 0.0f;  ///< metres from the camera (transparent parts are drawn far to near)
};

struct DrawBatch {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    int subMesh = 0;
    bool receiveShadows = true;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

class DrawList {
public:
    /// Floats per instance: the model matrix, then the normal matrix as three padded columns.
    static constexpr int kInstanceFloats = 28;

    void clear();
    void addOpaque(const DrawItem& item) { opaque_.push_back(item); }
    void addTransparent(const DrawItem& item) { transparent_.push_back(item); }
    void addCaster(const DrawItem& item) { casters_.push_back(item); }
    /// Sorts and groups everything added; fills the instance data.
    void build();

    const std::vector<DrawBatch>& opaqueBatches() const { return opaqueBatches_; }
    const std::vector<DrawBatch>& transparentBatches() const { return transparentBatches_; }
    const std::vector<DrawBatch>& casterBatches() const { return casterBatches_; }
    const std::vector<float>& instanceData() const { return instances_; }
    size_t itemCount() const { return opaque_.size() + transparent_.size(); }

private:
    void group(std::vector<DrawItem>& items, std::vector<DrawBatch>& out, bool byMaterial);
    void pushInstance(const glm::mat4& m);
    std::vector<DrawItem> opaque_, transparent_, casters_;
    std::vector<DrawBatch> opaqueBatches_, transparentBatches_, casterBatches_;
    std::vector<float> instances_;
};

}  // namespace zv
