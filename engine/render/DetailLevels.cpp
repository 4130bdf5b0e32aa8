/*
 * Validates a mesh's list of coarser models and picks which one to draw. DetailView folds field of
 * view and preset into one factor, scales the eye's distance to a box by it, and pickDetail
 * compares the result with the levels' distances. The pick relies on the rising distances and
 * present meshes that checkDetailLevels demands.
 */
#include "engine/render/DetailLevels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Reflection.h"

namespace zv {

void DetailLevel::reflect(FieldListBuilder<DetailLevel>& b) {
    b.field("mesh", &DetailLevel::mesh, Required);
    b.field("distance", &DetailLevel::distance, Required);
}

namespace {

size_t triangleCount(const Mesh& m) { return m.indexCount() / 3; }

std::string parts(int n) { return n == 1 ? "1 part" : fmt::format("{} parts", n); }

}  // namespace

// Stops at the first problem and returns its path within the list, what was wanted and what was
// found; a default result means the list is valid.
DetailProblem checkDetailLevels(const std::vector<DetailLevel>& levels, const Mesh* full) {
    if (levels.empty()) return {};
    if (!full) return {"", "a mesh or a primitive for the detail levels to stand in for", "neither"};
    const Mesh* finer = full;
    float from = 0.0f;
    for (size_t i = 0; i < levels.size(); ++i) {
        const DetailLevel& l = levels[i];
        const std::string at = fmt::format("/{}", i);
        if (!l.mesh) return {at + "/mesh", "a coarser model of the mesh", "nothing"};
        // Strictly rising, so a repeated distance fails, as does 0 for the first level. The finite
        // test also catches NaN, reported as "nothing".
        if (!(std::isfinite(l.distance) && l.distance > from)) {
            std::string want = i == 0 ? std::string("a distance above 0 m")
                                      : fmt::format("a distance beyond the level before it ({:g} m)", from);
            return {at + "/distance", want, std::isnan(l.distance) ? "nothing" : fmt::format("the number {:g}", l.distance)};
        }
        // Material i draws part i of whichever level is drawn: the parts must line up.
        if (l.mesh->subMeshCount() != full->subMeshCount())
            return {at + "/mesh", fmt::format("a model of {} as the mesh has (one a material)", parts(full->subMeshCount())),
                    fmt::format("a model of {}", parts(l.mesh->subMeshCount()))};
        // Measured against the previous level, not the full mesh: 1000, 400, 400 triangles fails
        // at the second level.
        if (triangleCount(*l.mesh) >= triangleCount(*finer))
            return {at + "/mesh", fmt::format("fewer triangles than the {} ({})", i == 0 ? "mesh" : "level before it",
                                              triangleCount(*finer)),
                    fmt::format("a model of {} triangles", triangleCount(*l.mesh))};
        finer = l.mesh.get();
        from = l.distance;
    }
    return {};
}

DetailView::DetailView(float verticalFieldOfView, float presetScale) {
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent is positive
    // and finite.
    const float half = glm::radians(std::clamp(verticalFieldOfView, 1.0f, 179.0f)) * 0.5f;
    const float reference = std::tan(glm::radians(kDetailReferenceFieldOfView) * 0.5f);
    // At the reference view with preset 1 the factor is 1. A narrower view shrinks it, so finer
    // meshes last further out; preset 2 halves it, making 100 m count as 50.
    factor_ = std::tan(half) / reference / std::max(presetScale, 1e-3f);
}

float DetailView::distanceTo(const Bounds& b, const glm::vec3& eye) const {
    // Per-axis gap to the box surface, zero within the box's span: an eye 5 m from the centre
    // along an axis with extent 2 is 3 m away, and an eye inside is at 0.
    const glm::vec3 outside = glm::max(glm::abs(eye - b.center) - b.extents, glm::vec3(0.0f));
    return glm::length(outside) * factor_;
}

Mesh* pickDetail(Mesh* full, const std::vector<DetailLevel>& levels, float referenceDistance) {
    Mesh* drawn = full;
    for (const DetailLevel& l : levels) {
        // Stopping early needs sorted levels. With distances 20 and 60, 45 draws the first level,
        // and exactly 20 already does.
        if (referenceDistance < l.distance) break;
        drawn = l.mesh.get();
    }
    return drawn;
}

}  // namespace zv
