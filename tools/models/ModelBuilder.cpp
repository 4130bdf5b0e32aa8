/*
 * Gathers triangle geometry into named groups and writes them out as one OBJ file. Ready meshes go
 * in through add(), while lathe(), torus() and append() make plain vertex and index lists and hand
 * them to addTriangles(). Both ways shift the indices by the number of vertices the group already
 * holds, so callers can count from zero for each part. Groups are stored in a map sorted by name,
 * and a separate list remembers the order of first use, which the writer follows.
 */
#include "ModelBuilder.h"

#include <cmath>
#include <fstream>
#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace zv::models {

ModelBuilder::Group& ModelBuilder::group(const std::string& name) {
    // The name must be looked up before groups_[name] runs, because that inserts the missing
    // group; afterwards it would never look new and order_ would miss it.
    if (!groups_.count(name)) order_.push_back(name);
    return groups_[name];
}

void ModelBuilder::add(const std::string& name, const Mesh& mesh, const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) {
    Group& g = group(name);
    // Taken before the vertices are pushed: with 8 vertices already in the group, the mesh's index
    // 0 becomes 8.
    uint32_t base = static_cast<uint32_t>(g.verts.size());
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    // Scale comes first, then rotation, then the move, so scale acts along the mesh's own axes. A
    // mesh without uv or colours gets zero uv and white.
    for (size_t i = 0; i < v.size(); ++i)
        g.verts.push_back({position + rotation * (v[i] * scale), i < uv.size() ? uv[i] : glm::vec2(0.0f),
                           i < c.size() ? c[i] : glm::vec4(1.0f)});
    // Sub-meshes are merged into the one group. The winding fix below counts back by indexCount()
    // to touch the new triangles only; two negative scale axes cancel out and need no fix.
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        for (uint32_t idx : mesh.triangles(s)) g.tris.push_back(base + idx);
    // A mirroring scale turns the winding inside out: put it right.
    if (scale.x * scale.y * scale.z < 0)
        for (size_t i = g.tris.size() - mesh.indexCount(); i + 2 < g.tris.size(); i += 3) std::swap(g.tris[i + 1], g.tris[i + 2]);
}

void ModelBuilder::addTriangles(const std::string& name, const std::vector<Vertex>& verts, const std::vector<uint32_t>& tris) {
    Group& g = group(name);
    uint32_t base = static_cast<uint32_t>(g.verts.size());
    g.verts.insert(g.verts.end(), verts.begin(), verts.end());
    for (uint32_t t : tris) g.tris.push_back(base + t);
}

// The outer surface faces outward when the profile runs towards +x (or +y when upright); run
// backwards, it faces the axis. It needs at least two points, since v divides by rings - 1.
void ModelBuilder::lathe(const std::string& name, const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color,
                         const glm::vec3& position, bool upright) {
    std::vector<Vertex> verts;
    std::vector<uint32_t> tris;
    const int rings = static_cast<int>(profile.size());
    // Each ring repeats its first point at the end, so u reaches 1 at the seam. Three profile
    // points and 4 segments give 15 vertices and 16 triangles.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec2 pr = profile[static_cast<size_t>(r)];
            glm::vec3 p = upright ? glm::vec3(pr.y * std::sin(a), pr.x, pr.y * std::cos(a))
                                  : glm::vec3(pr.x, pr.y * std::cos(a), pr.y * std::sin(a));
            verts.push_back({position + p,
                             {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings - 1)},
                             color});
        }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
    addTriangles(name, verts, tris);
}

void ModelBuilder::torus(const std::string& name, float radius, float tube, int segments, int sides, const glm::vec4& color,
                         const glm::vec3& position, const glm::quat& rotation) {
    std::vector<Vertex> verts;
    std::vector<uint32_t> tris;
    for (int i = 0; i <= segments; ++i) {
        float u = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 centre(radius * std::cos(u), radius * std::sin(u), 0);
        // Points from the ring's middle through the tube's centre; radius must not be zero, or
        // there is no direction to normalise.
        glm::vec3 out = glm::normalize(centre);
        for (int j = 0; j <= sides; ++j) {
            float v = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
            glm::vec3 p = centre + tube * (std::cos(v) * out + std::sin(v) * glm::vec3(0, 0, 1));
            verts.push_back({position + rotation * p, {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)}, color});
        }
    }
    const uint32_t row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            // Here b is the next segment and c the next side, the other way round from lathe(),
            // which keeps the faces outward.
            uint32_t a = i * row + j, b = a + row, c = a + 1, d = b + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
    addTriangles(name, verts, tris);
}

void ModelBuilder::append(const ModelBuilder& other, const glm::vec3& position, const glm::quat& rotation) {
    for (const std::string& name : other.order_) {
        const Group& from = other.groups_.at(name);
        // A copy, so `other` keeps its own positions.
        std::vector<Vertex> verts = from.verts;
        for (Vertex& v : verts) v.p = position + rotation * v.p;
        addTriangles(name, verts, from.tris);
    }
}

size_t ModelBuilder::triangleCount() const {
    size_t n = 0;
    for (auto& [name, g] : groups_) n += g.tris.size() / 3;
    return n;
}

bool ModelBuilder::writeObj(const std::string& path) const {
    std::ofstream f(path);
    if (!f) return false;
    f << "# Zelvora model (generated)\n";
    // OBJ indices start at 1 and run through the whole file, so base grows by each group's vertex
    // count: after a first group of 8, the next starts at 9.
    uint32_t base = 1;
    for (const std::string& name : order_) {
        const Group& g = groups_.at(name);
        f << "g " << name << "\nusemtl " << name << "\n";
        for (const Vertex& v : g.verts)
            f << "v " << -v.p.x << ' ' << v.p.y << ' ' << v.p.z << ' ' << v.color.r << ' ' << v.color.g << ' ' << v.color.b << '\n';
        for (const Vertex& v : g.verts) f << "vt " << v.uv.x << ' ' << v.uv.y << '\n';
        // Mirrored x: the winding is written the other way round, and the loader turns it back.
        for (size_t i = 0; i + 2 < g.tris.size(); i += 3) {
            // With base 1, triangle 0 1 2 is written as 1 3 2.
            uint32_t a = base + g.tris[i], b = base + g.tris[i + 2], c = base + g.tris[i + 1];
            f << "f " << a << '/' << a << ' ' << b << '/' << b << ' ' << c << '/' << c << '\n';
        }
        base += static_cast<uint32_t>(g.verts.size());
    }
    return static_cast<bool>(f);
}

}  // namespace zv::models
