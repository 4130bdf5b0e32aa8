#pragma once
// Draws UI triangles onto the finished frame with one shader: one draw call per run of triangles
// that share a texture (text and plain rectangles share the atlas).
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/ui/UiGeometry.h"

namespace zv::ui {

class UiPainter {
public:
    /// Builds the shader; throws std::runtime_error with the driver's message when it fails.
    UiPainter();
    ~UiPainter();
    /// Draws `g` (pixels, y up) on the bound target of `screen` pixels; returns the draw calls made.
    int draw(const UiGeometry& g, const glm::ivec2& screen);

private:
    Shader shader_;
    uint32_t vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace zv::ui
