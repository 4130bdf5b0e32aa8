#pragma once
// Draws a mesh with materials (material i draws sub-mesh i). Scene files set "mesh" (a model or
// primitive path), "materials" (material file paths), "castShadows", "receiveShadows" and
// "detailLevels" (coarser models drawn from a distance on, see DetailLevels.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace zv {

class RenderRegistry;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    /// A built-in shape used when no mesh is set: "box", "sphere", "cylinder", "capsule" or "plane"
    /// (unit sizes; scale the object). An unknown name is logged once and nothing is drawn.
    std::string primitive;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The materials as shared with other renderers: a change shows on all of them.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own copies, made on first access; later changes show only here.
    std::vector<std::shared_ptr<Material>>& materials();
    /// The first own copy (made on first access), or nullptr when there is no material.
    Material* material();
    bool hasOwnMaterials() const { return ownMade_; }

    /// Coarser models of `mesh`, nearest first. They stand in for the mesh they were given with: a
    /// renderer given another mesh (a wheel design) draws that one whole until it gets levels of
    /// its own.
    const std::vector<DetailLevel>& detailLevels() const { return detailLevels_; }
    /// Gives levels for the mesh set now (or the primitive's). False, with one line in `error`, when
    /// they do not fit it; the renderer then keeps the levels it had.
    bool setDetailLevels(std::vector<DetailLevel> levels, std::string& error);
    /// The mesh to draw at `referenceDistance` (see DetailView): a level of it, or the mesh itself.
    Mesh* meshAt(float referenceDistance) const;

    /// World-space box of the mesh (metres); recomputed when the transform or mesh changed.
    Bounds worldBounds() const;
    /// A number no other renderer of this run has (the renderer tells parts apart by it).
    uint64_t serial() const { return serial_; }

    ~MeshRenderer() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    /// The mesh a primitive name gives (one shared mesh per shape), nullptr for an unknown name.
    static std::shared_ptr<Mesh> builtIn(const std::string& name);
    /// A loaded renderer's levels, checked once its mesh is loaded (a load error if they do not fit).
    static void adoptLoadedLevels(MeshRenderer& r, const std::string& pointer);

    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<DetailLevel> detailLevels_;
    const Mesh* detailFor_ = nullptr;  // the mesh the levels stand in for
    std::vector<std::shared_ptr<Material>> own_;
    bool ownMade_ = false;
    RenderRegistry* registry_ = nullptr;  // the lists of the world this renderer joined
    uint64_t serial_ = nextSerial();
    static uint64_t nextSerial();
    mutable uint64_t boundsTransform_ = ~0ull, boundsMesh_ = 0;
    mutable const Mesh* boundsOf_ = nullptr;
    mutable Bounds bounds_;
    friend void registerRenderTypes();
};

}  // namespace zv
