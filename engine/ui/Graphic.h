#pragma once
// Anything the UI draws (images, text): a colour, whether it catches the pointer, and the tint a
// button or toggle on it applies for hover, press and disabled states.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRect.h"

namespace zv::ui {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    /// Catches the pointer (and so blocks what lies below it).
    bool raycastTarget = true;

    /// Adds this element's triangles in screen pixels (y up): `rect` is in canvas units and `scale`
    /// pixels per canvas unit. Called by the UI renderer and by tests.
    virtual void populate(UiGeometry& out, const Rect& rect, float scale) = 0;

    /// Colour times the tint of a selectable driving it.
    glm::vec4 drawColor() const { return color * tint_; }
    void setTint(const glm::vec4& t) { tint_ = t; }

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace zv::ui
