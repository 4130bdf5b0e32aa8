#pragma once
// Distance detail levels. A mesh renderer may carry coarser models of its mesh, each drawn from a
// distance on, so that what is far and small on screen costs fewer triangles (a software driver
// spends its one main thread on every triangle sent, however few pixels it covers).
//
// The distances are metres as the reference view sees them: a camera of 60 degrees vertical at a
// preset whose detailScale is 1. A narrower camera magnifies, so it keeps detail further out (a
// 30 degree view switches at about twice the metres); a finer preset multiplies every distance by
// its detailScale. The switch so follows the size on screen, not metres alone. The distance is
// measured to the nearest point of the part's world box, so a long part (a kerb) is judged by its
// near end. Shadow casters draw the level their part is drawn at.
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Mesh;
struct Bounds;
template <class S>
class FieldListBuilder;

struct DetailLevel {
    /// A coarser model of the renderer's mesh: the same parts in the same order (material i draws
    /// part i of every level), fewer triangles than the level before it.
    std::shared_ptr<Mesh> mesh;
    /// Reference metres from which this level is drawn; above 0 and rising from level to level
    /// (none until set).
    float distance = std::numeric_limits<float>::quiet_NaN();

    static void reflect(FieldListBuilder<DetailLevel>& b);
};

/// The vertical field of view the distances are written for, degrees.
inline constexpr float kDetailReferenceFieldOfView = 60.0f;

/// What is wrong with a renderer's levels for its full mesh, as a load error's parts: the pointer
/// below the levels' field ("/1/distance", empty for the field as a whole), what was expected
/// and what was found; false when they can be drawn.
struct DetailProblem {
    std::string where, expected, found;
    explicit operator bool() const { return !expected.empty(); }
};
DetailProblem checkDetailLevels(const std::vector<DetailLevel>& levels, const Mesh* full);

/// One camera's measure of distance for choosing levels.
class DetailView {
public:
    /// `verticalFieldOfView` in degrees (as drawn), `presetScale` the preset's detailScale (> 0).
    DetailView(float verticalFieldOfView, float presetScale);
    /// Reference metres from `eye` to the nearest point of the world box `b` (0 inside it).
    float distanceTo(const Bounds& b, const glm::vec3& eye) const;
    /// Reference metres for a distance in metres as this camera sees it.
    float reference(float metres) const { return metres * factor_; }

private:
    float factor_ = 1.0f;
};

/// The mesh to draw at `referenceDistance`: `full` before the first level's distance, else the
/// last level whose distance has been reached.
Mesh* pickDetail(Mesh* full, const std::vector<DetailLevel>& levels, float referenceDistance);

}  // namespace zv
