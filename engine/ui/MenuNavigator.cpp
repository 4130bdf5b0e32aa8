#include "engine/ui/MenuNavigator.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Adjustable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace zv::ui {

namespace {

constexpr size_t kHistory = 16;
constexpr int kSettleFrames = 40;  // about the time a panel takes to slide in

/// An element's rectangle in screen pixels with y up (one space for every canvas).
bool screenRect(const GameObject& o, Rect& out) {
    Canvas* c = o.getComponentInParent<Canvas>();
    if (!c) return false;
    const float s = c->scaleFactor();
    Rect r = RectTransform::rectOf(o);
    out = Rect{r.min * s, r.max * s};
    return true;
}

}  // namespace

GameObject* MenuNavigator::selected() const {
    Selectable* s = current_.get();
    return showing_ && s ? &s->gameObject() : nullptr;
}

Canvas* MenuNavigator::modalCanvas() const {
    const glm::vec2 screen = Canvas::screenSize(world());
    std::vector<Graphic*> order = EventSystem::drawOrder(world());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        Rect r;
        if (!g->raycastTarget || !screenRect(g->gameObject(), r)) continue;
        // A pixel of slack for rounding at the edges.
        if (r.min.x <= 1.0f && r.min.y <= 1.0f && r.max.x >= screen.x - 1.0f && r.max.y >= screen.y - 1.0f)
            return EventSystem::drawingCanvas(g->gameObject());
    }
    return nullptr;
}

void MenuNavigator::refreshScope() const {
    scope_ = modalCanvas();
    scopeFrame_ = world().time().frameCount();
    scopeKnown_ = true;
}

const Canvas* MenuNavigator::scope() const {
    if (!scopeKnown_ || scopeFrame_ != world().time().frameCount()) refreshScope();
    return scope_.get();
}

bool MenuNavigator::isReachable(const Selectable& s) const {
    if (!s.acceptsTap()) return false;
    if (!ownsElement(s.gameObject())) return false;
    const Canvas* scope = this->scope();
    if (scope && EventSystem::drawingCanvas(s.gameObject()) != scope) return false;
    Rect r;
    if (!screenRect(s.gameObject(), r)) return false;
    const glm::vec2 screen = Canvas::screenSize(world());
    const glm::vec2 c = r.center();
    if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) return false;  // off screen (sliding in)
    EventSystem* events = world().service<EventSystem>();
    if (!events) return true;
    // What a tap at its centre would reach: covered elements (behind a dialog) do not take part.
    Graphic* hit = EventSystem::raycast(world(), {c.x, screen.y - c.y}, scope);
    return hit && hit->gameObject().getComponentInParent<Selectable>() == &s;
}

std::vector<Selectable*> MenuNavigator::reachable() const {
    std::vector<Selectable*> out;
    for (Graphic* g : EventSystem::drawOrder(world())) {
        Selectable* s = g->gameObject().getComponentInParent<Selectable>();
        if (!s || std::find(out.begin(), out.end(), s) != out.end()) continue;
        if (isReachable(*s)) out.push_back(s);
    }
    return out;
}

bool MenuNavigator::ownsElement(const GameObject& element) const {
    // On a canvas: the whole canvas (and what is drawn over it). On a panel: that panel's own
    // elements only, so that a panel opened over it with a navigator of its own has its elements to
    // itself.
    if (gameObject().getComponent<Canvas>()) return true;
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (&t->gameObject() == &gameObject()) return true;
    return false;
}

MenuNavigator::Move MenuNavigator::readMove(NavDirection& direction) {
    const Input* input = world().service<Input>();
    if (!input) return Move::None;  // a world without the input module: nothing is pressed
    const Input& in = *input;
    // The stick steps once per push: it must come back towards the centre before the next step.
    const glm::vec2 stick = in.gamepadStick();
    const float deflection = std::max(std::fabs(stick.x), std::fabs(stick.y));
    bool stickStep = false;
    if (!stickEngaged_ && deflection >= stickThreshold) {
        stickEngaged_ = stickStep = true;
        if (std::fabs(stick.x) > std::fabs(stick.y)) direction = stick.x > 0.0f ? NavDirection::Right : NavDirection::Left;
        else direction = stick.y > 0.0f ? NavDirection::Up : NavDirection::Down;
    } else if (stickEngaged_ && deflection < stickThreshold * 0.5f) {
        stickEngaged_ = false;
    }
    if (in.getButtonDown("Submit")) return Move::Submit;
    if (in.getKeyDown(SDLK_TAB))
        return in.getKey(SDLK_LSHIFT) || in.getKey(SDLK_RSHIFT) ? Move::Previous : Move::Next;
    // The named buttons of the bindings (the arrows and the d-pad unless the player rebound them).
    const struct {
        const char* button;
        NavDirection direction;
    } arrows[] = {{"Up", NavDirection::Up},
                  {"Down", NavDirection::Down},
                  {"Left", NavDirection::Left},
                  {"Right", NavDirection::Right}};
    for (const auto& a : arrows)
        if (in.getButtonDown(a.button)) {
            direction = a.direction;
            return Move::Step;
        }
    return stickStep ? Move::Step : Move::None;
}

bool MenuNavigator::pointerUsed() const {
    const Input* input = world().service<Input>();
    if (!input) return false;
    const Input& in = *input;
    return in.getMouseButtonDown(0) || in.touchCount() > 0 || in.getAxisRaw("Mouse X") != 0.0f ||
           in.getAxisRaw("Mouse Y") != 0.0f;
}

void MenuNavigator::setCurrent(Selectable* s, bool remember) {
    Selectable* old = current_.get();
    if (old == s) return;
    if (old) {
        old->setPointerState(false, false);
        history_.erase(std::remove(history_.begin(), history_.end(), Ref<Selectable>(old)), history_.end());
        if (remember) history_.emplace_back(old);
        if (history_.size() > kHistory) history_.erase(history_.begin());
    }
    current_ = s;
    if (s) history_.erase(std::remove(history_.begin(), history_.end(), Ref<Selectable>(s)), history_.end());
    if (EventSystem* events = world().service<EventSystem>()) events->setSelected(s ? &s->gameObject() : nullptr);
}

Selectable* MenuNavigator::defaultPick(bool useHistory, bool& fromHistory) const {
    // The element chosen before, newest first (back to the menu button that opened a closed panel).
    fromHistory = useHistory;
    if (useHistory)
        for (auto it = history_.rbegin(); it != history_.rend(); ++it)
            if (Selectable* h = it->get(); h && isReachable(*h)) return h;
    fromHistory = false;
    // Nothing chosen yet in this scene: continue from what the pointer last pressed.
    if (!current_.get())
        if (EventSystem* events = world().service<EventSystem>())
            if (GameObject* o = events->currentSelected())
                if (Selectable* s = o->getComponent<Selectable>(); s && isReachable(*s)) return s;
    if (GameObject* first = firstSelected.get())
        if (Selectable* s = first->getComponent<Selectable>(); s && isReachable(*s)) return s;
    // In a panel of choices, the choice that is on; else the first element.
    std::vector<Selectable*> all = reachable();
    for (Selectable* s : all)
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->isOn) return s;
    return all.empty() ? nullptr : all.front();
}

bool MenuNavigator::ensureSelection() {
    Selectable* c = current_.get();
    if (c && isReachable(*c)) {
        if (settleFrames_ > 0) {
            // A panel that slides in brings its elements on screen one after another: until it has
            // settled, follow the best pick instead of the first element that came into view.
            --settleFrames_;
            bool fromHistory = false;
            if (Selectable* better = defaultPick(false, fromHistory); better && better != c) setCurrent(better, false);
        }
        return true;
    }
    // Nothing reachable (a panel still sliding in): keep the old one, it may come back.
    bool fromHistory = false;
    if (Selectable* pick = defaultPick(true, fromHistory)) {
        setCurrent(pick, true);
        settleFrames_ = fromHistory ? 0 : kSettleFrames;
    }
    return false;
}

void MenuNavigator::select(GameObject* element) {
    refreshScope();
    Selectable* s = element ? element->getComponent<Selectable>() : nullptr;
    if (!s || !isReachable(*s)) return;
    setCurrent(s, true);
    settleFrames_ = 0;
    showing_ = true;
    placeHighlight();
}

void MenuNavigator::onUpdate() {
    NavDirection direction = NavDirection::Down;
    const Move move = readMove(direction);
    if (move == Move::None) {
        if (showing_ && pointerUsed()) hide();
        if (showing_) ensureSelection();
        placeHighlight();
        return;
    }
    if (!showing_) {
        // The first press only shows where the selection is.
        showing_ = true;
        ensureSelection();
        placeHighlight();
        return;
    }
    // A key of the player's: from now on the selection is theirs, not the settling panel's.
    settleFrames_ = 0;
    if (!ensureSelection()) {
        // The selection had gone (its element slid away or closed) and was picked again: a step
        // goes on from the new pick, so the key is not lost; Enter first shows what it would press.
        settleFrames_ = 0;
        Selectable* picked = current_.get();
        if (move == Move::Submit || !picked || !isReachable(*picked)) {
            placeHighlight();
            return;
        }
    }
    Selectable* c = current_.get();
    switch (move) {
    case Move::Submit:
        c->tap();  // may load a scene or close the panel; the next frame finds the selection again
        break;
    case Move::Step: {
        // A slider takes Left and Right itself.
        if (direction == NavDirection::Left || direction == NavDirection::Right)
            if (Adjustable* a = c->gameObject().getComponent<Adjustable>())
                if (a->adjust(direction == NavDirection::Right ? 1 : -1)) break;
        std::vector<Selectable*> all = reachable();
        std::vector<Rect> rects;
        int from = -1;
        for (Selectable* s : all) {
            Rect r;
            screenRect(s->gameObject(), r);
            if (s == c) from = static_cast<int>(rects.size());
            rects.push_back(r);
        }
        if (from >= 0) setCurrent(all[static_cast<size_t>(navigationStep(rects, from, direction))], true);
        break;
    }
    case Move::Next:
    case Move::Previous: {
        std::vector<Selectable*> all = reachable();
        auto it = std::find(all.begin(), all.end(), c);
        if (it == all.end() || all.empty()) break;
        const int n = static_cast<int>(all.size());
        int i = static_cast<int>(it - all.begin()) + (move == Move::Next ? 1 : -1);
        setCurrent(all[static_cast<size_t>((i + n) % n)], true);
        break;
    }
    case Move::None:
        break;
    }
    placeHighlight();
}

void MenuNavigator::placeHighlight() {
    RectTransform* frame = highlight.get();
    Selectable* c = current_.get();
    Rect r;
    const bool show = showing_ && c && isReachable(*c) && screenRect(c->gameObject(), r);
    if (c && showing_) c->setPointerState(show, false);  // the selected element also shows its hover tint
    if (!frame) return;
    GameObject& o = frame->gameObject();
    if (!show) {
        if (o.activeSelf()) o.setActive(false);
        return;
    }
    Canvas* canvas = o.transform().parent() ? o.transform().parent()->gameObject().getComponent<Canvas>() : nullptr;
    if (!canvas) return;  // the frame must sit directly under a canvas
    const float s = canvas->scaleFactor();
    frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
    frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = r.center() / s;
    frame->sizeDelta = r.size() / s + glm::vec2(2.0f * padding);
    if (!o.activeSelf()) o.setActive(true);
}

void MenuNavigator::hide() {
    showing_ = false;
    if (Selectable* c = current_.get()) c->setPointerState(false, false);
    if (RectTransform* frame = highlight.get(); frame && frame->gameObject().activeSelf()) frame->gameObject().setActive(false);
}

// Again after every element has moved this frame (a panel sliding in), so that the frame is drawn
// round the selection where it is, not where it was.
void MenuNavigator::onLateUpdate() {
    if (showing_) placeHighlight();
}

void MenuNavigator::onDisabled() { hide(); }

}  // namespace zv::ui
