#pragma once
// Geometry built at run time or loaded: positions (metres), normals, texture coordinates, vertex
// colours and triangle lists (one per sub-mesh). Changes are uploaded to the GPU lazily, on the
// next draw; meshes changed every frame (skid marks) keep their buffers and re-fill them.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace zv {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    /// Replaces the positions. Other per-vertex lists of another length are dropped (normals,
    /// UVs, colours then read as defaults: up, 0, white).
    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUV(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::vec4> c);
    /// Triangle indices of one sub-mesh (three per triangle). Logs an error and keeps the old list
    /// when the count is not a multiple of 3 or an index is not below the vertex count.
    bool setTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    void setSubMeshCount(int n);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles(int subMesh = 0) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    size_t vertexCount() const { return vertices_.size(); }
    size_t indexCount() const;

    /// Smooth normals: each vertex gets the area-weighted average of the faces that use it.
    /// Vertices that are not shared (split per face) come out flat.
    void recalculateNormals();
    /// Box around every vertex; called by the setters of vertices, kept for explicit use.
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    /// Empties every list.
    void clear();

    /// Rewrites `count` vertices from `first` on (positions, normals, UVs and colours; each list
    /// must already have one entry per vertex) and sends only that range on the next draw, where
    /// the other setters re-send everything. The bounds grow to cover the new positions. Logs an
    /// error and changes nothing when the range or a list does not fit.
    bool updateVertices(size_t first, const glm::vec3* positions, const glm::vec3* normals, const glm::vec2* uv,
                        const glm::vec4* colors, size_t count);
    /// The vertex range waiting for a partial upload (empty when none or a full one is due).
    size_t pendingFirst() const { return dirtyFirst_; }
    size_t pendingCount() const { return dirtyEnd_ > dirtyFirst_ ? dirtyEnd_ - dirtyFirst_ : 0; }
    /// Vertices sent to the GPU so far (a full upload counts all of them).
    size_t uploadedVertexCount() const { return uploadedVertices_; }

    /// Bumped by every change (the GPU copy and batches compare it).
    uint64_t version() const { return version_; }

    // ---- GPU side (main thread, GL context current) ----
    /// Uploads when changed; returns the vertex array to draw, or 0 when there is nothing to draw.
    uint32_t bindForDraw();
    /// First index and index count of a sub-mesh inside the shared index buffer.
    void subMeshRange(int subMesh, uint32_t& first, uint32_t& count) const;
    /// Byte stride and attribute layout of the uploaded vertices (shared by every mesh).
    static constexpr int kStride = 12 * sizeof(float);

private:
    void touch() {
        ++version_;
        fullUpload_ = true;
    }
    void interleave(size_t first, size_t count, float* out) const;
    void releaseGpu();

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;

    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t glGeneration_ = 0;
    uint64_t uploadedVersion_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    int uploads_ = 0;
    bool fullUpload_ = true;
    size_t dirtyFirst_ = 0, dirtyEnd_ = 0;  // vertex range of pending partial updates
    size_t uploadedVertices_ = 0;
};

}  // namespace zv
