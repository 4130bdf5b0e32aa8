#pragma once
// A collider's geometry in its object's local space, before the object's scale is applied. The
// physics world builds its own shapes from this and rebuilds them when it changes.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace zv {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};  ///< metres, local to the object
    glm::vec3 size{1.0f};    ///< box edge lengths, metres
    float radius = 0.5f;     ///< sphere and capsule radius, metres
    float height = 2.0f;     ///< capsule length including both caps, metres
    int direction = 1;       ///< capsule axis: 0 = x, 1 = y, 2 = z
    const std::vector<glm::vec3>* vertices = nullptr;  ///< meshes only
    const std::vector<int>* indices = nullptr;         ///< triangle list, meshes only
    uint64_t meshRevision = 0;                         ///< bumped when the mesh data change

    /// True when both describe the same geometry (the mesh by revision, not by content).
    bool sameAs(const ColliderShape& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius && height == o.height &&
               direction == o.direction && vertices == o.vertices && meshRevision == o.meshRevision;
    }
};

}  // namespace zv
