/*
 * Finds a UI element's rectangle by recursing up the parents to the nearest canvas, then applying
 * anchors, size and pivot at each level on the way back down. Nothing is cached, so each call
 * repeats the walk and sees the current field values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zv::ui {

Rect RectTransform::rectOf(const GameObject& o) {
    if (auto* c = o.getComponent<Canvas>()) return c->rect();
    Transform* parent = o.transform().parent();
    Rect p = parent ? rectOf(parent->gameObject()) : Rect{{0.0f, 0.0f}, Canvas::screenSize(o.world())};
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) return p;
    glm::vec2 ps = p.size();
    glm::vec2 aMin = p.min + ps * rt->anchorMin;
    glm::vec2 aMax = p.min + ps * rt->anchorMax;
    glm::vec2 size = (aMax - aMin) + rt->sizeDelta;
    // In a parent 200 wide starting at x 0, the default fields put the pivot at 100 with a size of
    // 100, so the element spans x 50 to 150.
    glm::vec2 pivotAt = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    Rect r;
    r.min = pivotAt - size * rt->pivot;
    r.max = r.min + size;
    return r;
}

Rect RectTransform::rect() const { return rectOf(gameObject()); }

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace zv::ui
