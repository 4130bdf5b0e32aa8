#pragma once
// Accumulates a model out of parts, each part in a named group (one material each when loaded),
// and writes it as an OBJ file with vertex colours.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

namespace zv {
class Mesh;
}

namespace zv::models {

struct Vertex {
    glm::vec3 p;
    glm::vec2 uv;
    glm::vec4 color;
};

class ModelBuilder {
public:
    /// Adds a mesh to `group`, moved by `position`, turned by `rotation`, scaled by `scale`.
    void add(const std::string& group, const Mesh& mesh, const glm::vec3& position = glm::vec3(0.0f),
             const glm::quat& rotation = glm::quat(1, 0, 0, 0), const glm::vec3& scale = glm::vec3(1.0f));
    /// Adds raw triangles (counter-clockwise seen from outside).
    void addTriangles(const std::string& group, const std::vector<Vertex>& verts, const std::vector<uint32_t>& tris);
    /// A solid of revolution: profile points (along the axis, radius) turned about the x axis, or
    /// about the y axis when `upright` (cones, trees).
    void lathe(const std::string& group, const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color,
               const glm::vec3& position = glm::vec3(0.0f), bool upright = false);
    /// A ring (torus) in the x/y plane facing +z.
    void torus(const std::string& group, float radius, float tube, int segments, int sides, const glm::vec4& color,
               const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    /// Adds every group of `other` (into groups of the same names), moved and turned.
    void append(const ModelBuilder& other, const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    /// Writes the OBJ (x mirrored, as the loader mirrors it back). Returns false on an I/O error.
    bool writeObj(const std::string& path) const;
    size_t triangleCount() const;
    /// The groups' names in the order they are written (the loaded mesh's parts).
    const std::vector<std::string>& groupNames() const { return order_; }

private:
    struct Group {
        std::vector<Vertex> verts;
        std::vector<uint32_t> tris;
    };
    std::map<std::string, Group> groups_;
    std::vector<std::string> order_;
    Group& group(const std::string& name);
};

}  // namespace zv::models
