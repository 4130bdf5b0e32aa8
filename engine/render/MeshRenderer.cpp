#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"

namespace zv {

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() const {
    return ownMade_ ? own_ : shared_;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    shared_ = std::move(list);
    own_.clear();
    ownMade_ = false;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    auto& list = sharedMaterials();
    return list.empty() ? nullptr : list.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) { setSharedMaterials({std::move(m)}); }

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    if (!ownMade_) {
        own_.clear();
        for (auto& m : shared_) own_.push_back(m ? m->instance() : nullptr);
        ownMade_ = true;
    }
    return own_;
}

Material* MeshRenderer::material() {
    auto& list = materials();
    return list.empty() ? nullptr : list.front().get();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds{transform().position(), glm::vec3(0.0f)};
    uint64_t tv = transform().version();
    if (tv != boundsTransform_ || mesh.get() != boundsOf_ || mesh->version() != boundsMesh_) {
        bounds_ = mesh->bounds().transformed(transform().localToWorld());
        boundsTransform_ = tv;
        boundsOf_ = mesh.get();
        boundsMesh_ = mesh->version();
    }
    return bounds_;
}

// A world torn down runs no hooks: leave the list here too.
MeshRenderer::~MeshRenderer() { RenderRegistry::remove(RenderRegistry::global().renderers, this); }
void MeshRenderer::onEnabled() { RenderRegistry::add(RenderRegistry::global().renderers, this); }
void MeshRenderer::onDisabled() { RenderRegistry::remove(RenderRegistry::global().renderers, this); }

}  // namespace zv
