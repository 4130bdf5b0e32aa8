/*
 * Chooses a tint from the interactable, pressed and hovered flags and hands it to a graphic, and
 * keeps the element in its world's registry while it is enabled. setPointerState only stores the
 * flags; the colour changes at the next applyTint.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace zv::ui {

Selectable::Active& Selectable::active(World& world) { return Active::in(world.services()); }

Selectable::~Selectable() { Active::leave(*this, active_); }

void Selectable::onEnabled() { Active::join(*this, active_); }

void Selectable::onDisabled() {
    // Out of the registry, the element is no longer reached by the per-frame tint pass, so the
    // cleared state is applied here.
    Active::leave(*this, active_);
    setPointerState(false, false);
    applyTint();
}

bool Selectable::acceptsTap() const { return interactable && isActiveAndEnabled(); }

void Selectable::setPointerState(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
}

glm::vec4 Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Selectable::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) g = gameObject().getComponent<Graphic>();
    if (g) g->setTint(currentTint());
}

}  // namespace zv::ui
