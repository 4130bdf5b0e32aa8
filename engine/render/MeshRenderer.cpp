/*
 * Connects an object's transform to the mesh and materials it is drawn with. It uses the shared
 * material list until materials() is first called, which switches the renderer to its own copies
 * until a shared list is set again. Enabling resolves the named built-in shape if no mesh was
 * given and enters the renderer in its world's registry; disabling or destruction takes it out.
 * Detail levels count only for the mesh they were checked against.
 */
#include "engine/render/MeshRenderer.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LoadError.h"

namespace zv {

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() const {
    return ownMade_ ? own_ : shared_;
}

// Own copies are discarded, so a raw pointer from material() must not be kept across this call.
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
        // Empty slots stay empty, so indices match the shared list.
        for (auto& m : shared_) own_.push_back(m ? m->instance() : nullptr);
        ownMade_ = true;
    }
    return own_;
}

Material* MeshRenderer::material() {
    auto& list = materials();
    return list.empty() ? nullptr : list.front().get();
}

uint64_t MeshRenderer::nextSerial() {
    static uint64_t next = 0;
    return ++next;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds{transform().position(), glm::vec3(0.0f)};
    uint64_t tv = transform().version();
    // All three are compared: a mesh starts at version 1, so two different meshes can have equal
    // versions and the pointer tells them apart.
    if (tv != boundsTransform_ || mesh.get() != boundsOf_ || mesh->version() != boundsMesh_) {
        bounds_ = mesh->bounds().transformed(transform().localToWorld());
        boundsTransform_ = tv;
        boundsOf_ = mesh.get();
        boundsMesh_ = mesh->version();
    }
    return bounds_;
}

// A world torn down runs no hooks: leave the list here too.
MeshRenderer::~MeshRenderer() {
    if (registry_) RenderRegistry::remove(registry_->renderers, this);
}

/// One shared mesh per built-in shape name.
std::shared_ptr<Mesh> MeshRenderer::builtIn(const std::string& name) {
    // Lives for the whole run and hands the same mesh object to each caller, so editing it changes
    // every renderer using that shape. Unknown names are not stored.
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "box") m = primitives::box();
    else if (name == "sphere") m = primitives::sphere();
    else if (name == "cylinder") m = primitives::cylinder();
    else if (name == "capsule") m = primitives::capsule();
    else if (name == "plane") m = primitives::plane();
    if (m) cache[name] = m;
    return m;
}

bool MeshRenderer::setDetailLevels(std::vector<DetailLevel> levels, std::string& error) {
    // Before onEnabled `mesh` may still be empty, so the built-in shape is looked up here; the
    // cache returns the same object later, and detailFor_ then matches it.
    const Mesh* full = mesh ? mesh.get() : builtIn(primitive).get();
    if (DetailProblem p = checkDetailLevels(levels, full)) {
        error = fmt::format("detailLevels{}: expected {}, found {}", p.where, p.expected, p.found);
        return false;
    }
    detailLevels_ = std::move(levels);
    detailFor_ = full;
    return true;
}

// Applies the setDetailLevels check to levels already stored, throwing instead of returning false.
void MeshRenderer::adoptLoadedLevels(MeshRenderer& r, const std::string& pointer) {
    const Mesh* full = r.mesh ? r.mesh.get() : builtIn(r.primitive).get();
    if (DetailProblem p = checkDetailLevels(r.detailLevels_, full)) throw LoadError(pointer + p.where, p.expected, p.found);
    r.detailFor_ = full;
}

Mesh* MeshRenderer::meshAt(float referenceDistance) const {
    Mesh* full = mesh.get();
    // Compared by address only: once `mesh` is replaced, the levels are ignored and the new mesh
    // is returned whatever the distance.
    if (detailLevels_.empty() || full != detailFor_) return full;
    return pickDetail(full, detailLevels_, referenceDistance);
}

void MeshRenderer::onEnabled() {
    if (!mesh && !primitive.empty()) {
        mesh = builtIn(primitive);
        if (!mesh) log::errorf("object \"{}\": no built-in shape \"{}\" (box, sphere, cylinder, capsule, plane)",
                               gameObject().name(), primitive);
    }
    registry_ = &RenderRegistry::of(world());
    RenderRegistry::add(registry_->renderers, this);
}
void MeshRenderer::onDisabled() {
    if (registry_) RenderRegistry::remove(registry_->renderers, this);
}

}  // namespace zv
