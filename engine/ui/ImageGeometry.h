#pragma once
// Triangles for images: a plain quad, a nine-slice frame, and horizontal, vertical and radial
// fills. Positions in pixels (y up); texture coordinates mapped from the rectangle.
#include <glm/glm.hpp>

#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRect.h"

namespace zv::ui {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct UvRect {
    glm::vec2 min{0.0f}, max{1.0f};
};

namespace imagegeo {

void simple(UiGeometry& out, const Rect& px, const UvRect& uv, const glm::vec4& color);
/// Nine-slice: `border` is left, bottom, right, top in pixels of the drawn rectangle; `uvBorder`
/// the same in texture coordinates. The centre is left out when `fillCenter` is false.
void sliced(UiGeometry& out, const Rect& px, const UvRect& uv, const glm::vec4& border, const glm::vec4& uvBorder,
            bool fillCenter, const glm::vec4& color);
/// Where sliced() puts the centre of a nine-slice frame (borders shrunk together to fit).
Rect slicedCenter(const Rect& px, const glm::vec4& border);
/// The part `amount` (0..1) of the rectangle. Origins: horizontal 0 left, 1 right; vertical 0
/// bottom, 1 top; radial 90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner; radial
/// 180: 0 bottom, 1 left, 2 top, 3 right edge; radial 360: starts at 0 bottom, 1 right, 2 top, 3 left.
void filled(UiGeometry& out, const Rect& px, const UvRect& uv, FillMethod method, int origin, float amount,
            bool clockwise, const glm::vec4& color);

}  // namespace imagegeo
}  // namespace zv::ui
