#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace zv::ui {

namespace {

void collect(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* c : o.transform().children()) collect(c->gameObject(), out);
}
}  // namespace

PointerState EventSystem::pointerOf(const Input& in, const Window* window) {
    PointerState p;
    p.position = in.mousePosition();
    // The input module reports window points; the UI works in drawable pixels.
    if (const Window* w = window) {
        glm::vec2 pts(w->size()), px(w->drawableSize());
        if (pts.x > 0 && pts.y > 0) p.position *= px / pts;
    }
    p.down = in.getMouseButton(0);
    p.pressed = in.getMouseButtonDown(0);
    p.released = in.getMouseButtonUp(0);
    return p;
}


std::vector<Graphic*> EventSystem::drawOrder(World& world) {
    std::vector<Canvas*> canvases = Canvas::all(world);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : canvases) {
        // A canvas nested inside another is drawn as part of its parent.
        Transform* p = c->transform().parent();
        if (p && p->gameObject().getComponentInParent<Canvas>()) continue;
        collect(c->gameObject(), out);
    }
    return out;
}

Canvas* EventSystem::drawingCanvas(const GameObject& o) {
    Canvas* c = o.getComponentInParent<Canvas>();
    while (c) {
        Transform* p = c->transform().parent();
        Canvas* outer = p ? p->gameObject().getComponentInParent<Canvas>() : nullptr;
        if (!outer) break;
        c = outer;
    }
    return c;
}

Graphic* EventSystem::raycast(World& world, const glm::vec2& pixel, const Canvas* within) {
    std::vector<Graphic*> order = drawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        Canvas* c = g->gameObject().getComponentInParent<Canvas>();
        if (!c) continue;
        if (within && drawingCanvas(g->gameObject()) != within) continue;
        if (RectTransform::rectOf(g->gameObject()).contains(c->screenToCanvas(pixel))) return g;
    }
    return nullptr;
}

void EventSystem::update(World& world, const Input* input, const Window* window) {
    if (source_) process(world, source_());
    else if (input) process(world, pointerOf(*input, window));
}

void EventSystem::process(World& world, const PointerState& p) {
    pointer_ = p;
    Graphic* hit = raycast(world, p.position);
    bool overGui = false;
    for (const Rect& r : lastGuiRects_) overGui = overGui || r.contains(p.position);
    over_ = hit != nullptr || overGui;
    // The element that handles the pointer is the nearest selectable at or above what was hit.
    Selectable* handler = hit ? hit->gameObject().getComponentInParent<Selectable>() : nullptr;

    if (Selectable* old = hovered_.get(); old && old != handler) old->setPointerState(false, false);
    hovered_ = handler;
    if (p.pressed) {
        pressed_ = handler;
        // A press on free screen drops the selection, as in any UI: a button pressed earlier must
        // not keep the scene behind it (a camera drag) from taking the pointer.
        selected_ = handler ? &handler->gameObject() : nullptr;
    }
    if (handler) handler->setPointerState(true, p.down && pressed_.get() == handler);
    if (p.released) {
        Selectable* down = pressed_.get();
        pressed_.reset();
        if (down && down == handler) {
            down->setPointerState(true, false);
            down->tap();  // does nothing when it is not interactable
        }
    }
}

GameObject* EventSystem::currentSelected() const { return selected_.get(); }
void EventSystem::setSelected(GameObject* o) { selected_ = o; }

}  // namespace zv::ui
