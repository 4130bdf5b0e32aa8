#pragma once
// Which local lights (points and spots) light the frame when there are more than the surface
// shader takes: spot lights whose reach covers the camera first (the player's headlights), then
// other lights whose reach covers it, then the rest by how near the edge of their reach is.
#include <glm/glm.hpp>
#include <vector>

namespace zv {

class Light;

/// Called once per camera per frame with every enabled light; returns at most `max` local lights
/// (directional ones, and those with no intensity or range, are left out), best first.
/// `cameraPosition` is in metres, world space.
std::vector<Light*> chooseLocalLights(const std::vector<Light*>& lights, const glm::vec3& cameraPosition, int max);

}  // namespace zv
