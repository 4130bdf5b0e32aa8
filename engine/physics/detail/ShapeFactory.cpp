/*
 * Turns a collider's geometry and its object's scale into a Bullet shape, with the scale baked
 * into the dimensions or vertices instead of set on the shape. The switch on kind fills one
 * result: the shape, a volume estimate and, for triangle meshes, the buffers Bullet reads from.
 * Undersized boxes, spheres and capsules are clamped, while unusable mesh input returns early with
 * the error text set and no shape, so callers must test the shape before using it.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

namespace zv::detail {

namespace {
constexpr float kMinSize = 1e-3f;
constexpr float kPi = 3.14159265358979f;

float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
}  // namespace

BuiltShape buildShape(const ColliderShape& d, const glm::vec3& scale, bool movable, std::string& error) {
    BuiltShape out;
    const glm::vec3 s = glm::abs(scale);
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            // Half extents, as Bullet expects: size 2 under scale 3 gives 3. The floor keeps a
            // flat or zero-sized box from becoming degenerate.
            glm::vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(kMinSize));
            out.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            out.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5
            // under scale (1, 2, 3) gives 1.5.
            float r = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinSize);
            out.shape = std::make_unique<btSphereShape>(r);
            out.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float axisScale = s[axis];
            float radiusScale = axis == 0 ? maxAbs(s.y, s.z) : axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
            float r = std::max(std::abs(d.radius) * radiusScale, kMinSize);
            // Total height never drops below the two end caps: radius 0.5 and height 2 along y
            // under scale (2, 1, 3) give r 1.5 and h 3, so the cylinder part is 0 and the capsule
            // is a ball.
            float h = std::max(std::abs(d.height) * axisScale, 2.0f * r);
            float cyl = h - 2.0f * r;  // Bullet's height is the cylinder part only
            if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, cyl);
            else out.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            out.volume = kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::ConvexHull:
        case ColliderShape::Kind::TriangleMesh: {
            const auto* verts = d.vertices;
            const auto* idx = d.indices;
            if (!verts || verts->size() < 3) {
                error = "a mesh collider needs at least 3 vertices";
                return out;
            }
            bool hull = d.kind == ColliderShape::Kind::ConvexHull || movable;
            if (hull) {
                auto shape = std::make_unique<btConvexHullShape>();
                glm::vec3 lo(1e30f), hi(-1e30f);
                for (const auto& v : *verts) {
                    // Signed scale, unlike the primitives, so a negative axis mirrors the mesh.
                    glm::vec3 p = v * scale;
                    shape->addPoint(btVector3(p.x, p.y, p.z), false);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                // Points were added with the bounds update off, so it must run once here.
                shape->recalcLocalAabb();
                glm::vec3 ext = glm::max(hi - lo, glm::vec3(kMinSize));
                // Bounding-box volume, an upper estimate for the hull.
                out.volume = ext.x * ext.y * ext.z;
                out.shape = std::move(shape);
                break;
            }
            if (!idx || idx->size() < 3 || idx->size() % 3 != 0) {
                error = "a mesh collider needs a triangle list (a multiple of 3 indices)";
                return out;
            }
            for (int i : *idx)
                if (i < 0 || static_cast<size_t>(i) >= verts->size()) {
                    error = "a mesh collider's index " + std::to_string(i) + " is outside its " +
                            std::to_string(verts->size()) + " vertices";
                    return out;
                }
            auto store = std::make_unique<MeshStore>();
            store->vertices.reserve(verts->size() * 3);
            for (const auto& v : *verts) {
                glm::vec3 p = v * scale;
                store->vertices.insert(store->vertices.end(), {p.x, p.y, p.z});
            }
            store->indices = *idx;
            // Bullet keeps raw pointers into these vectors, so the store must be filled first,
            // never resized afterwards, and outlive the shape.
            store->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(store->indices.size() / 3), store->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(verts->size()), store->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            out.shape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
            out.mesh = std::move(store);
            out.volume = 0.0f;
            break;
        }
    }
    return out;
}

}  // namespace zv::detail
