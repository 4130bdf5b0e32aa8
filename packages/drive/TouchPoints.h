#pragma once
// The fingers (or the mouse's primary button) held on the screen this frame, and whether one of
// them lies on a UI element. The on-screen driving controls read several at once: one thumb on
// the accelerator while the other steers.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace zv {

class GameObject;
class Input;

struct TouchPoint {
    int64_t id = 0;          ///< the finger's id; -1 for the mouse
    glm::vec2 pixel{0.0f};   ///< pixels from the top left of the window
    bool began = false;      ///< went down this frame
};

class TouchPoints {
public:
    /// Every finger down this frame (ended ones left out); the mouse when no finger touches.
    static std::vector<TouchPoint> held(const Input& input);
    /// A screen pixel in the canvas units of `element`'s canvas (y up), false when it has none.
    static bool toCanvas(const GameObject& element, const glm::vec2& pixel, glm::vec2& out);
    /// True when some point in `points` lies inside `element`'s rectangle.
    static bool anyInside(const GameObject& element, const std::vector<TouchPoint>& points);
};

}  // namespace zv
