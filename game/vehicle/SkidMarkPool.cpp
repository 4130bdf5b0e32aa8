#include "game/vehicle/SkidMarkPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

double SkidMarkPool::now() const { return world().time().time(); }

SkidMarkPool& SkidMarkPool::of(World& world) {
    // Every sliding wheel lays a quad each physics step: the pool is looked up in the scene once
    // and then kept as the world's service, until it goes (its destructor drops it) or is being
    // destroyed, when the next call looks again.
    if (SkidMarkPool* kept = world.service<SkidMarkPool>(); kept && kept->alive() && kept->gameObject().alive())
        return *kept;
    SkidMarkPool* p = world.findObjectOfType<SkidMarkPool>(true);
    if (!p) p = &world.createObject("SkidMarks").addComponent<SkidMarkPool>();
    world.services().provide<SkidMarkPool>(p);
    return *p;
}

SkidMarkPool::~SkidMarkPool() {
    if (world().service<SkidMarkPool>() == this) world().services().provide<SkidMarkPool>(nullptr);
}

void SkidMarkPool::build() {
    chunkCount = std::max(1, chunkCount);
    quadsPerChunk = std::max(1, quadsPerChunk);
    std::shared_ptr<Material> shared = material;
    if (!shared) {
        shared = std::make_shared<Material>("SkidMarks");
        shared->setColor(baseColor_);
        shared->setFloat("_Glossiness", 0.05f);
    }
    baseColor_ = shared->color();
    opaque_ = shared->blend == Material::Blend::Opaque;
    // One index list for every chunk: quad q uses vertices 4q..4q+3. Unused quads are all zero,
    // so their triangles have no area and draw nothing.
    const size_t verts = static_cast<size_t>(quadsPerChunk) * 4;
    std::vector<uint32_t> tris;
    tris.reserve(static_cast<size_t>(quadsPerChunk) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(quadsPerChunk); ++q)
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) tris.push_back(q * 4 + k);
    for (int k = 0; k < chunkCount; ++k) {
        GameObject& o = world().createObject("SkidChunk" + std::to_string(k), &gameObject());
        Chunk c;
        c.mesh = std::make_shared<Mesh>("skid marks " + std::to_string(k));
        c.mesh->setVertices(std::vector<glm::vec3>(verts, glm::vec3(0.0f)));
        c.mesh->setNormals(std::vector<glm::vec3>(verts, glm::vec3(0, 1, 0)));
        c.mesh->setUV(std::vector<glm::vec2>(verts, glm::vec2(0.0f)));
        c.mesh->setColors(std::vector<glm::vec4>(verts, glm::vec4(1.0f)));
        c.mesh->setTriangles(tris);
        c.renderer = &o.addComponent<MeshRenderer>();
        c.renderer->mesh = c.mesh;
        c.renderer->castShadows = false;
        c.renderer->setSharedMaterial(shared);
        c.renderer->material();  // its own copy, faded on its own
        c.renderer->setEnabled(false);
        chunks_.push_back(std::move(c));
    }
    current_ = 0;
    log::infof("skid marks: a pool of {} quads in {} meshes", capacity(), chunkCount);
}

void SkidMarkPool::open(Chunk& c) {
    // Zero what an earlier fill left, in one partial update.
    const int stale = std::max(c.used, c.toClear);
    if (stale > 0) {
        const size_t n = static_cast<size_t>(stale) * 4;
        std::vector<glm::vec3> zero(n, glm::vec3(0.0f)), up(n, glm::vec3(0, 1, 0));
        std::vector<glm::vec2> uv(n, glm::vec2(0.0f));
        std::vector<glm::vec4> white(n, glm::vec4(1.0f));
        c.mesh->updateVertices(0, zero.data(), up.data(), uv.data(), white.data(), n);
    }
    c.used = c.toClear = 0;
    c.live = false;
    c.renderer->setEnabled(false);
}

void SkidMarkPool::addQuad(const glm::vec3 (&corners)[4], const glm::vec3& up) {
    if (chunks_.empty()) build();
    const double t = now();
    Chunk* c = &chunks_[static_cast<size_t>(current_)];
    if (c->used >= quadsPerChunk || (c->used > 0 && t - c->firstTime > chunkSeconds)) {
        current_ = (current_ + 1) % chunkCount;
        c = &chunks_[static_cast<size_t>(current_)];
        open(*c);
    }
    if (c->used == 0) {
        if (c->toClear > 0) open(*c);
        c->firstTime = t;
    }
    // Texture v runs along the strip: 0 on the previous edge, 1 on the new one.
    static const glm::vec2 kUv[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    glm::vec3 p[4] = {corners[0], corners[1], corners[2], corners[3]};
    glm::vec2 uv[4] = {kUv[0], kUv[1], kUv[2], kUv[3]};
    // Triangles (0, 1, 2) and (2, 3, 0) face along their cross product: driving backwards lays the
    // edges the other way round, so mirror the quad (swap 1 and 3) to keep it facing up.
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[3] - p[2], p[0] - p[2]), up) < 0.0f) {
        std::swap(p[1], p[3]);
        std::swap(uv[1], uv[3]);
    }
    const glm::vec3 n[4] = {up, up, up, up};
    const glm::vec4 col[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    c->mesh->updateVertices(static_cast<size_t>(c->used) * 4, p, n, uv, col, 4);
    ++c->used;
    c->lastTime = t;
    if (!c->live) {
        c->live = true;
        c->renderer->setEnabled(true);
    }
}

void SkidMarkPool::onUpdate() {
    const double t = now();
    for (Chunk& c : chunks_) {
        if (!c.live) continue;
        const float age = static_cast<float>(t - c.lastTime);
        const float a = lifetime > 0.0f ? std::clamp(1.0f - age / lifetime, 0.0f, 1.0f) : 0.0f;
        if (a <= 0.0f) {
            // Gone: hidden now, its vertices zeroed when the ring comes round to it.
            c.live = false;
            c.toClear = std::max(c.used, c.toClear);
            c.used = 0;
            c.renderer->setEnabled(false);
            c.alpha = 0.0f;
            continue;
        }
        if (a != c.alpha) {
            c.alpha = a;
            if (Material* m = c.renderer->material())
                m->setColor(opaque_ ? glm::mix(fadeTo, baseColor_, a) : glm::vec4(glm::vec3(baseColor_), baseColor_.a * a));
        }
    }
}

int SkidMarkPool::liveQuads() const {
    int n = 0;
    for (const Chunk& c : chunks_)
        if (c.live) n += c.used;
    return n;
}

int SkidMarkPool::visibleChunks() const {
    return static_cast<int>(std::count_if(chunks_.begin(), chunks_.end(), [](const Chunk& c) { return c.live; }));
}

const Mesh* SkidMarkPool::chunkMesh(int index) const {
    return index >= 0 && index < static_cast<int>(chunks_.size()) ? chunks_[static_cast<size_t>(index)].mesh.get() : nullptr;
}

float SkidMarkPool::chunkAlpha(int index) const {
    return index >= 0 && index < static_cast<int>(chunks_.size()) ? chunks_[static_cast<size_t>(index)].alpha : 0.0f;
}

glm::vec4 SkidMarkPool::chunkColor(int index) const {
    if (index < 0 || index >= static_cast<int>(chunks_.size())) return glm::vec4(0.0f);
    const Chunk& c = chunks_[static_cast<size_t>(index)];
    const auto& own = c.renderer->sharedMaterials();
    return own.empty() || !own[0] ? glm::vec4(0.0f) : own[0]->color();
}

}  // namespace zv::game
