// Sending a changed mesh to the GPU: four new skid-mark quads (16 vertices) written into a mesh of
// N vertices each frame, then bound for drawing, either as a whole re-upload (the vertex lists
// replaced: every vertex interleaved and sent again) or as a partial update of the changed range
// (glBufferSubData of those 16 vertices). Needs a GL context (Xvfb and llvmpipe on CI).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "tests/engine/render/TestDisplay.h"
#include "engine/render/Window.h"

namespace zv {
namespace {

std::unique_ptr<Window>& sharedWindow() {
    static std::unique_ptr<Window> w = [] {
        log::setEchoToStderr(false);
        testing::prepareDisplay();
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = 320;
        o.height = 240;
        std::string error;
        auto win = Window::create(o, error);
        if (!win) std::fprintf(stderr, "no window: %s\n", error.c_str());
        return win;
    }();
    return w;
}

struct QuadRing {
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;
    std::vector<uint32_t> tris;
    size_t next = 0;

    explicit QuadRing(size_t vertices)
        : pos(vertices, glm::vec3(0.0f)), nrm(vertices, glm::vec3(0, 1, 0)), uv(vertices, glm::vec2(0.0f)),
          col(vertices, glm::vec4(1.0f)) {
        for (uint32_t q = 0; q < vertices / 4; ++q)
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) tris.push_back(q * 4 + k);
    }
    void fill(Mesh& m) const {
        m.setVertices(pos);
        m.setNormals(nrm);
        m.setUV(uv);
        m.setColors(col);
    }
    /// Writes the next four quads into the lists; returns their first vertex.
    size_t lay(float z) {
        const size_t first = next;
        for (size_t k = 0; k < 16; ++k) pos[first + k] = glm::vec3(static_cast<float>(k % 4) * 0.1f, 0.0f, z);
        next = (next + 16) % pos.size();
        return first;
    }
};

template <bool Partial>
void BM_MeshUpload(benchmark::State& state) {
    if (!sharedWindow()) return state.SkipWithError("no window");
    QuadRing ring(static_cast<size_t>(state.range(0)));
    Mesh mesh("marks");
    ring.fill(mesh);
    mesh.setTriangles(ring.tris);
    mesh.bindForDraw();
    ring.fill(mesh);  // a second upload: the mesh now counts as dynamic
    mesh.bindForDraw();
    float z = 0.0f;
    const size_t before = mesh.uploadedVertexCount();
    for (auto _ : state) {
        const size_t first = ring.lay(z += 0.01f);
        if constexpr (Partial) {
            mesh.updateVertices(first, &ring.pos[first], &ring.nrm[first], &ring.uv[first], &ring.col[first], 16);
        } else {
            ring.fill(mesh);
        }
        mesh.bindForDraw();
    }
    glFinish();  // the driver's copies count too
    state.counters["verticesSentPerFrame"] =
        static_cast<double>(mesh.uploadedVertexCount() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_MeshWholeReupload(benchmark::State& state) { BM_MeshUpload<false>(state); }
void BM_MeshPartialUpdate(benchmark::State& state) { BM_MeshUpload<true>(state); }
// One skid-mark chunk (100 quads) and a pool's worth in one mesh (1,200 quads).
BENCHMARK(BM_MeshWholeReupload)->Arg(400)->Arg(4800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshPartialUpdate)->Arg(400)->Arg(4800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
