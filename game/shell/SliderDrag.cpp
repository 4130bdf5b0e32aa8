/*
 * Turns the pointer into a slider value, one call of update per frame. A press whose topmost
 * graphic belongs to the bar starts the hold, and each later call reports the new fraction until
 * the release ends it.
 */
#include "game/shell/SliderDrag.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace zv::game {

namespace {

// Climbs from the object through its parents, so the bar itself counts as well as its children.
bool isWithin(const GameObject& o, const GameObject& bar) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &bar) return true;
    return false;
}

}  // namespace

float SliderDrag::fractionAt(const GameObject& bar, float pixelX) {
    const ui::Canvas* canvas = bar.getComponentInParent<ui::Canvas>();
    // The rectangle is in canvas units, so pixels are divided by the scale first: pixel 600 at
    // scale 2 is 300, halfway along a bar from 200 to 400.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const ui::Rect r = ui::RectTransform::rectOf(bar);
    if (r.width() <= 0.0f) return 0.0f;
    return std::clamp((pixelX / scale - r.min.x) / r.width(), 0.0f, 1.0f);
}

SliderDrag::Phase SliderDrag::update(const GameObject& bar, float& fraction) {
    ui::EventSystem* events = bar.world().service<ui::EventSystem>();
    if (!events) return Phase::None;
    const ui::PointerState& p = events->pointer();
    if (!held_) {
        if (!p.pressed) return Phase::None;
        // Only a press on the bar itself (or its fill and text), not one on a panel drawn over it.
        const ui::Graphic* hit = ui::EventSystem::raycast(bar.world(), p.position);
        if (!hit || !isWithin(hit->gameObject(), bar)) return Phase::None;
        held_ = true;
    }
    fraction = fractionAt(bar, p.position.x);
    // A press and release within one frame still yields its fraction, as Released.
    if (p.down && !p.released) return Phase::Moved;
    held_ = false;
    return Phase::Released;
}

}  // namespace zv::game
