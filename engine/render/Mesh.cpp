/*
 * Holds vertex and triangle lists on the CPU and mirrors them into one vertex buffer and one index
 * buffer when drawn. Setters change only the CPU lists and raise version_; bindForDraw compares it
 * with uploadedVersion_ and sends what is due. touch() asks for a full upload, while
 * updateVertices records a dirty range that can go alone. Positions come before triangles, because
 * setTriangles checks indices against the current vertex count. GL names belong to the context
 * generation that made them and are thrown away when it changes.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/detail/GlContext.h"

namespace zv {

Mesh::~Mesh() { releaseGpu(); }

// Lists whose length still matches are kept, so moving 4 vertices keeps their 4 normals, while
// going from 4 to 6 drops them. The triangle lists are left untouched.
void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    recalculateBounds();
    touch();
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    touch();
}
void Mesh::setUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    touch();
}
void Mesh::setColors(std::vector<glm::vec4> c) {
    colors_ = std::move(c);
    touch();
}

bool Mesh::setTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        log::errorf("mesh \"{}\": sub-mesh {} does not exist", name_, subMesh);
        return false;
    }
    if (indices.size() % 3 != 0) {
        log::errorf("mesh \"{}\": {} triangle indices is not a multiple of 3", name_, indices.size());
        return false;
    }
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            log::errorf("mesh \"{}\": triangle index {} is out of range ({} vertices)", name_, i, vertices_.size());
            return false;
        }
    // A number past the end grows the list: sub-mesh 2 on a new mesh makes three, with 0 and 1
    // empty.
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    touch();
    return true;
}

void Mesh::setSubMeshCount(int n) {
    subMeshes_.resize(static_cast<size_t>(std::max(1, n)));
    touch();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (auto& s : subMeshes_) n += s.size();
    return n;
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (auto& sub : subMeshes_)
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            // The cross product's length is twice the area: larger faces weigh more.
            glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    // A vertex used by no triangle, or whose faces cancel out or have no area, has a sum near
    // zero; it gets the up vector, since dividing by a zero length would yield NaN.
    for (auto& v : n) {
        float len = glm::length(v);
        v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(n);
    touch();
}

// Stores centre and half size: corners (0,0,0) and (4,2,0) give centre (2,1,0) and extents
// (2,1,0). The version is not raised, as bounds are not part of the upload.
void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    touch();
}

bool Mesh::updateVertices(size_t first, const glm::vec3* positions, const glm::vec3* normals, const glm::vec2* uv,
                          const glm::vec4* colors, size_t count) {
    const size_t n = vertices_.size();
    // Testing first > n before subtracting keeps n - first from wrapping, and the test avoids
    // first + count because that could overflow. With n = 100 and first = 90, a count of 20
    // exceeds the 10 left and is refused.
    if (first > n || count > n - first || normals_.size() != n || uv_.size() != n || colors_.size() != n) {
        log::errorf("mesh \"{}\": cannot update vertices {}..{} of {} (every list needs one entry per vertex)", name_,
                    first, first + count, n);
        return false;
    }
    if (count == 0) return true;
    std::copy(positions, positions + count, vertices_.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(normals, normals + count, normals_.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(uv, uv + count, uv_.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(colors, colors + count, colors_.begin() + static_cast<std::ptrdiff_t>(first));
    // The old box is only widened, so it may stay larger than needed after vertices move inwards;
    // recalculateBounds tightens it.
    glm::vec3 lo = bounds_.center - bounds_.extents, hi = bounds_.center + bounds_.extents;
    for (size_t k = 0; k < count; ++k) {
        lo = glm::min(lo, positions[k]);
        hi = glm::max(hi, positions[k]);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    // There is one pending range, so updates of 10..20 and 50..60 merge into 10..60 and the
    // vertices between go along.
    if (pendingCount() == 0) {
        dirtyFirst_ = first;
        dirtyEnd_ = first + count;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyEnd_ = std::max(dirtyEnd_, first + count);
    }
    // Raised directly instead of through touch(), which would set fullUpload_ and turn the partial
    // update into a full one.
    ++version_;
    return true;
}

// `out` needs room for 12 floats per vertex and is filled from its start whatever `first` is. The
// order must match the attribute offsets set in bindForDraw. A list whose length differs from the
// vertex count is replaced by defaults.
void Mesh::interleave(size_t first, size_t count, float* out) const {
    const bool hasN = normals_.size() == vertices_.size();
    const bool hasUv = uv_.size() == vertices_.size();
    const bool hasC = colors_.size() == vertices_.size();
    for (size_t i = first; i < first + count; ++i) {
        float* d = out + (i - first) * 12;
        glm::vec3 n = hasN ? normals_[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = hasUv ? uv_[i] : glm::vec2(0.0f);
        glm::vec4 c = hasC ? colors_[i] : glm::vec4(1.0f);
        d[0] = vertices_[i].x, d[1] = vertices_[i].y, d[2] = vertices_[i].z;
        d[3] = n.x, d[4] = n.y, d[5] = n.z;
        d[6] = uv.x, d[7] = uv.y;
        d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
    }
}

void Mesh::releaseGpu() {
    // Names from a context that is gone must not be deleted in the present one, where they could
    // belong to other objects; they are just forgotten.
    if (gl::usable(glGeneration_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    vboCapacity_ = iboCapacity_ = 0;
    glGeneration_ = 0;
    uploadedVersion_ = 0;
    fullUpload_ = true;  // new buffers need everything
}

uint32_t Mesh::bindForDraw() {
    if (vertices_.empty() || indexCount() == 0) return 0;
    if (glGeneration_ != gl::generation()) releaseGpu();  // made in a context that is gone
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glGeneration_ = gl::generation();
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array remembers the index buffer binding, so binding the array later restores
        // it. The GL_ARRAY_BUFFER binding is not remembered, hence the glBindBuffer before each
        // vertex upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Turns a float index into a byte offset: normals at 12, UVs at 24, colours at 32, in a
        // stride of 48.
        auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, at(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, at(3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, at(6));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, at(8));
    } else {
        glBindVertexArray(vao_);
    }
    // The range may go alone only once a full upload has filled the buffers and no touch() has
    // happened since; otherwise the full path covers it.
    if (uploadedVersion_ != version_ && !fullUpload_ && uploads_ > 0 && pendingCount() > 0) {
        // Only the changed range: the index list and the other vertices are already there.
        std::vector<float> data(pendingCount() * 12);
        interleave(dirtyFirst_, pendingCount(), data.data());
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dirtyFirst_ * kStride),
                        static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
        uploadedVertices_ += pendingCount();
        dirtyFirst_ = dirtyEnd_ = 0;
        uploadedVersion_ = version_;
    } else if (uploadedVersion_ != version_) {
        std::vector<float> data(vertices_.size() * 12);
        interleave(0, vertices_.size(), data.data());
        std::vector<uint32_t> idx;
        idx.reserve(indexCount());
        for (auto& s : subMeshes_) idx.insert(idx.end(), s.begin(), s.end());
        size_t vbytes = data.size() * sizeof(float), ibytes = idx.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // A mesh changed more than once is treated as dynamic: its buffers are re-filled in place.
        GLenum usage = uploads_ > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        if (vbytes > vboCapacity_ || usage == GL_STATIC_DRAW) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), data.data(), usage);
            vboCapacity_ = vbytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data.data());
        }
        if (ibytes > iboCapacity_ || usage == GL_STATIC_DRAW) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), idx.data(), usage);
            iboCapacity_ = ibytes;
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), idx.data());
        }
        uploadedVertices_ += vertices_.size();
        dirtyFirst_ = dirtyEnd_ = 0;
        fullUpload_ = false;
        uploadedVersion_ = version_;
        ++uploads_;
    }
    return vao_;
}

// Relies on bindForDraw joining the lists in sub-mesh order: sizes 6, 9 and 3 give sub-mesh 2 a
// first of 15 and a count of 3. A number out of range gives 0 and 0.
void Mesh::subMeshRange(int subMesh, uint32_t& first, uint32_t& count) const {
    first = 0;
    count = 0;
    if (subMesh < 0 || subMesh >= subMeshCount()) return;
    for (int i = 0; i < subMesh; ++i) first += static_cast<uint32_t>(subMeshes_[static_cast<size_t>(i)].size());
    count = static_cast<uint32_t>(subMeshes_[static_cast<size_t>(subMesh)].size());
}

}  // namespace zv
