#include "engine/physics/MeshCollider.h"

namespace zv {

void MeshCollider::setMesh(std::vector<glm::vec3> v, std::vector<int> i) {
    vertices = std::move(v);
    indices = std::move(i);
    ++revision_;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = convex ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    s.center = center;
    s.vertices = &vertices;
    s.indices = &indices;
    // Scene files fill the lists directly: their sizes take part in the revision too.
    s.meshRevision = revision_ * 1000003u + vertices.size() * 7919u + indices.size();
    return s;
}

}  // namespace zv
