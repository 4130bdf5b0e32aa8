/*
 * Connects one bar to one row of SettingsOptionsPanel by its setting key, and holds no value
 * itself, only the state of the drag. Each frame the drag's phase decides whether the panel just
 * applies the new fraction or also keeps it, and the fill is then redrawn from the panel's value.
 */
#include "game/shell/SettingsSlider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/SettingsOptionsPanel.h"

namespace zv::game {

void SettingsSlider::onStart() {
    if (!SettingsOptionsPanel::isSlider(setting))
        log::warningf("SettingsSlider on \"{}\": \"{}\" is no settings row with numbers", gameObject().name(), setting);
}

void SettingsSlider::onUpdate() {
    SettingsOptionsPanel* p = panel.get();
    if (!p) return;
    float fraction = 0.0f;
    switch (drag_.update(gameObject(), fraction)) {
        case SliderDrag::Phase::Moved: p->slideTo(setting, fraction, false); break;
        case SliderDrag::Phase::Released: p->slideTo(setting, fraction, true); break;
        case SliderDrag::Phase::None: break;
    }
    // Runs without a drag too, so the bar follows changes made by the row's buttons.
    showFill();
}

void SettingsSlider::onDisabled() {
    if (!drag_.held()) return;
    drag_.cancel();
    // No pointer fraction is at hand here, so the value the drag already set is read back and
    // kept.
    if (SettingsOptionsPanel* p = panel.get()) p->slideTo(setting, p->sliderFraction(setting), true);
}

bool SettingsSlider::adjust(int direction) {
    SettingsOptionsPanel* p = panel.get();
    if (!p) return false;
    p->stepSlider(setting, direction);
    showFill();
    return true;
}

void SettingsSlider::showFill() {
    ui::RectTransform* f = fill.get();
    SettingsOptionsPanel* p = panel.get();
    if (!f || !p) return;
    const float x = std::clamp(p->sliderFraction(setting), 0.0f, 1.0f);
    if (f->anchorMax.x != x) f->anchorMax.x = x;
}

}  // namespace zv::game
