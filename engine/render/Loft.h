#pragma once
// Bodies made of cross-sections: a closed outline in the x/y plane placed at several z positions
// (metres), joined by a skin and closed by caps. Rounded outlines make a soft car body.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zv {

struct LoftSection {
    float z = 0.0f;                     ///< where the section sits along the body
    std::vector<glm::vec2> outline;     ///< closed, counter-clockwise seen from +z; same count in every section
    glm::vec2 offset{0.0f};             ///< moves the outline (a cabin set back, a raised roof)
    glm::vec2 scale{1.0f};              ///< shrinks or widens the outline
};

namespace loft {

/// A rectangle of `width` x `height` centred on the origin with corners rounded by `radius`,
/// `cornerSegments` points per corner; counter-clockwise.
std::vector<glm::vec2> roundedRect(float width, float height, float radius, int cornerSegments = 4);

/// The sections without those that lie, every outline point within `tolerance` metres, on the
/// straight skin between the kept sections either side: a body sampled finely along its length for
/// its curves (wheel arches, rounded ends) keeps those and loses the rings of its straight runs.
/// The first and last sections are always kept; the sections go in z order.
std::vector<LoftSection> dropStraightSections(const std::vector<LoftSection>& sections, float tolerance);

/// Joins the sections in z order. `smooth` shares normals around each ring (soft shading); flat
/// gives each strip its own. nullptr with `error` when fewer than two sections are given or their
/// outlines differ in point count or have fewer than 3 points.
std::shared_ptr<Mesh> build(const std::vector<LoftSection>& sections, bool capEnds, bool smooth,
                            const glm::vec4& color, std::string& error);

/// One outline pushed `depth` along z (centred), capped.
std::shared_ptr<Mesh> extrude(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color,
                              std::string& error);

}  // namespace loft
}  // namespace zv
