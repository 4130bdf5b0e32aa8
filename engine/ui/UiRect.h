#pragma once
// A rectangle in canvas units with y pointing up (the bottom left is min). "The width of a
// rectangle is the x of its size."
#include <glm/glm.hpp>

namespace zv::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const glm::vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

}  // namespace zv::ui
