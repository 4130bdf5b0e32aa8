#pragma once
// The roads under the minimap's dots: every object tagged "MapRoad" (the road strips and junction
// pads of the city) drawn as its ground rectangle, turned and scaled as the map of its parent
// Minimap, and cut to the map's round face. The rectangles are read once, at start: the roads do
// not move.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace zv::game {

class Minimap;

class MinimapRoads : public ui::Graphic {
public:
    std::string roadTag = "MapRoad";

    void onStart() override;
    void populate(ui::UiGeometry& out, const ui::Rect& rect, float scale) override;

    /// Ground rectangles found (x and z from min to max, metres).
    const std::vector<glm::vec4>& roads() const { return roads_; }
    /// Reads the tagged roads again (a scene that adds roads later).
    void collectRoads();

    /// A convex polygon cut to a circle of `radius` around the origin (as a 32-sided polygon).
    static std::vector<glm::vec2> clipToCircle(const std::vector<glm::vec2>& polygon, float radius);

private:
    std::vector<glm::vec4> roads_;
};

}  // namespace zv::game
