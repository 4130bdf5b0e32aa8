/*
 * Merges touches and the mouse into one list of held points, kept in window pixels until they are
 * converted for a particular element's canvas.
 */
#include "packages/drive/TouchPoints.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zv {

std::vector<TouchPoint> TouchPoints::held(const Input& input) {
    std::vector<TouchPoint> out;
    for (const Touch& t : input.touches()) {
        // A lifted finger drops out at once, so a control tracking its id lets go this frame.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        out.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began});
    }
    if (input.touchCount() == 0 && input.getMouseButton(0))
        out.push_back({-1, input.mousePosition(), input.getMouseButtonDown(0)});
    return out;
}

bool TouchPoints::toCanvas(const GameObject& element, const glm::vec2& pixel, glm::vec2& out) {
    const auto* rt = element.getComponent<ui::RectTransform>();
    // An element without a RectTransform falls back to a canvas found through its parents.
    ui::Canvas* canvas = rt ? rt->canvas() : element.getComponentInParent<ui::Canvas>();
    if (!canvas) return false;
    out = canvas->screenToCanvas(pixel);
    return true;
}

bool TouchPoints::anyInside(const GameObject& element, const std::vector<TouchPoint>& points) {
    const ui::Rect r = ui::RectTransform::rectOf(element);
    for (const TouchPoint& p : points) {
        glm::vec2 c;
        // A point that can't be converted counts as outside, so without a canvas the answer is
        // false.
        if (toCanvas(element, p.pixel, c) && r.contains(c)) return true;
    }
    return false;
}

}  // namespace zv
