#pragma once
// Ready-made meshes in metres, centred on the origin, with texture coordinates, normals and a
// vertex colour (white unless given): the building blocks of the low-poly scenery.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Mesh.h"

namespace zv::primitives {

/// A box of the given size; each face flat (its own vertices).
std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
/// A flat plane on y = 0 facing up, `size` on x and z, split into `cells` squares a side.
std::shared_ptr<Mesh> plane(const glm::vec2& size = glm::vec2(10.0f), int cells = 1,
                            const glm::vec4& color = glm::vec4(1.0f));
/// A cylinder along y, smooth sides and flat caps.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                               const glm::vec4& color = glm::vec4(1.0f));
/// A UV sphere.
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                             const glm::vec4& color = glm::vec4(1.0f));
/// A capsule along y: `height` is the full height including both half-spheres.
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                              const glm::vec4& color = glm::vec4(1.0f));

}  // namespace zv::primitives
