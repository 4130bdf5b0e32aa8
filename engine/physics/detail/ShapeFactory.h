#pragma once
// Builds Bullet shapes from colliders' geometry (physics internals only).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/MeshStore.h"

namespace zv::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshStore> mesh;  // set for triangle meshes
    float volume = 0.0f;              // cubic metres, for the automatic centre of mass
};

/// The shape for `desc` under the object's `scale`, centred on its own origin (the centre offset
/// is applied by the caller). `movable` forbids exact triangle meshes (they become hulls).
/// Returns no shape, with `error` set, for unusable geometry.
BuiltShape buildShape(const ColliderShape& desc, const glm::vec3& scale, bool movable, std::string& error);

}  // namespace zv::detail
