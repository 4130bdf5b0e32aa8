#include "game/shell/UISliding.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zv::game {

namespace {

/// The screen in the units the panel's position is measured in: its canvas's units when it sits
/// under a canvas (a scaled canvas is not measured in pixels), else pixels.
glm::vec2 screenExtent(const GameObject& o) {
    if (const ui::Canvas* c = o.getComponentInParent<ui::Canvas>()) return c->rect().size();
    return ui::Canvas::screenSize(o.world());
}

}  // namespace

float UISliding::smoothStep(float a, float b, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    float u = 3.0f * s * s - 2.0f * s * s * s;
    return a + (b - a) * u;
}

void UISliding::onCreated() {
    rectObject_ = gameObject().getComponent<ui::RectTransform>();
    if (ui::RectTransform* r = rectObject_.get()) restingPosition_ = r->anchoredPosition;
    anchoredPosition_ = startingPosition_ = restingPosition_;
}

void UISliding::onEnabled() { OpenWindow(); }

void UISliding::OpenWindow() {
    // The panel comes back to where it rests, also after it was sent away by closeWindow.
    anchoredPosition_ = restingPosition_;
    const glm::vec2 screen = screenExtent(gameObject());
    glm::vec2& p = startingPosition_;
    switch (slideType) {
        case SlideType::FromBottom: p.y = -screen.y - p.y; break;
        case SlideType::FromTop: p.y = p.y + screen.y; break;
        case SlideType::FromLeft: p.x = -screen.x - p.x; break;
        case SlideType::FromRight: p.x = p.x + screen.x; break;
    }
    apply();
}

void UISliding::closeWindow() { anchoredPosition_.y = 1.25f * screenExtent(gameObject()).y; }

void UISliding::onUpdate() {
    switch (slideType) {
        case SlideType::FromLeft:
        case SlideType::FromRight:
            startingPosition_.x = smoothStep(startingPosition_.x, anchoredPosition_.x, smooth);
            break;
        case SlideType::FromBottom:
        case SlideType::FromTop:
            startingPosition_.y = smoothStep(startingPosition_.y, anchoredPosition_.y, smooth);
            break;
    }
    apply();
}

void UISliding::apply() {
    if (ui::RectTransform* r = rectObject_.get()) r->anchoredPosition = startingPosition_;
}

}  // namespace zv::game
