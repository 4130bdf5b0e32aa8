#pragma once
// The primary pointer as the UI sees it for one frame.
#include <glm/glm.hpp>

namespace zv::ui {

struct PointerState {
    glm::vec2 position{-1.0f};  ///< pixels from the top left of the window
    bool down = false;          ///< the primary button or a finger is held
    bool pressed = false;       ///< went down this frame
    bool released = false;      ///< went up this frame
};

}  // namespace zv::ui
