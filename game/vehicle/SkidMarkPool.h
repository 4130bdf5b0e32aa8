#pragma once
// Every tyre mark of a scene in a fixed pool: a ring of quads spread over a few dynamic meshes
// ("chunks"). New quads go into the current chunk, sent to the GPU as a partial update of just
// their vertices; a chunk is closed when it is full or has been filling for `chunkSeconds`, and the
// next one is cleared and reused. A chunk fades as a whole with the age of its newest quad and is
// hidden after `lifetime`, so marks fade over their lifetime and the oldest go first when full.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace zv {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace zv

namespace zv::game {

class SkidMarkPool : public Component {
public:
    int chunkCount = 12;
    int quadsPerChunk = 100;      ///< with 12 chunks: 1200 quads, 5 s of four wheels at 60 steps a second
    float chunkSeconds = 0.45f;   ///< a chunk stops taking quads after this long (12 x 0.45 s outlasts the lifetime)
    float lifetime = 5.0f;        ///< seconds from full strength to gone
    std::shared_ptr<Material> material;  ///< when unset, a dark opaque default
    /// An opaque material fades its colour towards this one (the road's) before the marks go; a
    /// translucent one fades its alpha instead.
    glm::vec4 fadeTo{0.42f, 0.42f, 0.44f, 1.0f};

    /// One quad: corners in world space in strip order (previous edge +x, previous edge -x, new edge
    /// -x, new edge +x), wound so that its face looks along `up`.
    void addQuad(const glm::vec3 (&corners)[4], const glm::vec3& up);
    /// The pool of this world (the first in the scene, or one made on first use on a root object
    /// "SkidMarks"), kept as the world's service while it lives.
    static SkidMarkPool& of(World& world);

    ~SkidMarkPool() override;

    int capacity() const { return chunkCount * quadsPerChunk; }
    /// Quads laid and not yet gone.
    int liveQuads() const;
    /// Chunks currently drawn.
    int visibleChunks() const;
    const Mesh* chunkMesh(int index) const;
    float chunkAlpha(int index) const;
    glm::vec4 chunkColor(int index) const;

    void onUpdate() override;

private:
    struct Chunk {
        std::shared_ptr<Mesh> mesh;
        MeshRenderer* renderer = nullptr;
        int used = 0;       // quads written since the chunk was last cleared
        int toClear = 0;    // quads of an expired fill still in the buffer
        double firstTime = 0.0, lastTime = 0.0;
        bool live = false;
        float alpha = 0.0f;
    };
    void build();
    void open(Chunk& c);
    double now() const;

    std::vector<Chunk> chunks_;
    int current_ = 0;
    glm::vec4 baseColor_{0.08f, 0.08f, 0.09f, 1.0f};
    bool opaque_ = true;
};

}  // namespace zv::game
