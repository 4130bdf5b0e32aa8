#pragma once
// What buttons and toggles share: whether the player may use it, and the tints of its graphic
// for normal, hovered, pressed and disabled states.
#include <glm/glm.hpp>

#include "engine/scene/ActiveRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Probe.h"

namespace zv::ui {

class Graphic;

class Selectable : public Component, public Tappable {
    size_t activeSlot_ = static_cast<size_t>(-1);  // place among the active selectables

public:
    ~Selectable() override;
    using Active = ActiveRegistry<Selectable, &Selectable::activeSlot_>;
    /// Every enabled and active selectable of `world`, for the UI module's tint pass each frame.
    static Active& active(World& world);

    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic tinted; empty means the graphic on the same object.
    Ref<Graphic> targetGraphic;

    /// Interactable and active and enabled.
    bool acceptsTap() const override;
    /// Called by the event system each frame with the pointer's relation to this element.
    void setPointerState(bool hovered, bool pressed);
    /// The tint for the current state.
    glm::vec4 currentTint() const;
    /// Applies currentTint() to the target graphic (called each frame by the UI module).
    void applyTint();

    void onEnabled() override;
    /// Leaves the graphic in its normal (or disabled) tint: no hover or press outlives the element.
    void onDisabled() override;

private:
    bool hovered_ = false;
    bool pressed_ = false;
    Active* active_ = nullptr;  // the registry of the world this selectable joined
};

}  // namespace zv::ui
