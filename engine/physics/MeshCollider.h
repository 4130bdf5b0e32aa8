#pragma once
// A collider from a triangle mesh given in code (or as vertex and index lists in a scene file).
// Convex: the convex hull of the vertices, usable on moving bodies. Not convex: the exact triangles,
// for static level geometry only (on a rigid body it falls back to the hull, with a warning).
#include <vector>

#include "engine/physics/Collider.h"

namespace zv {

class MeshCollider : public Collider {
public:
    bool convex = false;
    /// Vertex positions in metres, object space before scale.
    std::vector<glm::vec3> vertices;
    /// Triangle list: three vertex indices per triangle.
    std::vector<int> indices;

    /// Replaces the mesh; the physics world rebuilds the shape before its next step.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    ColliderShape shape() const override;

private:
    uint64_t revision_ = 1;
};

}  // namespace zv
