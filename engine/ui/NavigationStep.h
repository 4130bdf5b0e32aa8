#pragma once
// Where a directional step of the menu selection lands: among the rectangles of the elements that
// can be selected, the nearest one in the direction pressed, preferring elements in line with the
// current one over elements that lie far to the side.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace zv::ui {

/// A direction step: up is +y (canvas units point up).
enum class NavDirection { Up, Down, Left, Right };

/// The index in `rects` that a step from `rects[from]` in `direction` selects, or `from` when
/// nothing lies that way. Rectangles are in one space with y up; `from` must be a valid index.
int navigationStep(const std::vector<Rect>& rects, int from, NavDirection direction);

/// The unit vector of a direction (y up).
glm::vec2 navigationVector(NavDirection direction);

}  // namespace zv::ui
