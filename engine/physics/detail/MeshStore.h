#pragma once
// Triangle data a Bullet mesh shape points into (Bullet does not copy it).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace zv::detail {

struct MeshStore {
    std::vector<btScalar> vertices;  // x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

}  // namespace zv::detail
