#pragma once
// Where a UI element sits inside its parent's rectangle (canvas units, y up): anchors as
// fractions of the parent (min and max; apart they stretch), a pivot as a fraction of the element,
// the pivot's offset from the anchors, and the size beyond the anchors' span.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace zv::ui {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The element's rectangle in its canvas's units.
    Rect rect() const;
    /// Width and height: the x and y of the size.
    glm::vec2 size() const { return rect().size(); }
    /// The canvas above this element, or nullptr when it is not under one.
    Canvas* canvas() const;

    /// The rectangle of any object in a UI tree: its RectTransform's, a canvas's own, or the
    /// parent's for objects without one.
    static Rect rectOf(const GameObject& o);
};

}  // namespace zv::ui
