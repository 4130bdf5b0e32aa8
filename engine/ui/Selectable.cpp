#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace zv::ui {

ActiveRegistry<Selectable, &Selectable::activeSlot_>& Selectable::active() {
    // Never destroyed: a world freed during exit still unregisters its selectables here.
    static auto* registry = new ActiveRegistry<Selectable, &Selectable::activeSlot_>();
    return *registry;
}

Selectable::~Selectable() { active().remove(this); }

void Selectable::onEnabled() { active().add(this); }

void Selectable::onDisabled() {
    active().remove(this);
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
