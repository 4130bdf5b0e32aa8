/*
 * Passes a toggle's new state to the check mark, then the group, then the listeners. Taps and the
 * group's switching off both go through setIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace zv::ui {

void Toggle::setIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    if (Graphic* g = graphic.get()) g->setEnabled(on);
    if (on && group.get()) group->turnedOn(*this);
    if (changed && notify) onValueChanged.invoke(on);
}

void Toggle::tap() {
    if (!acceptsTap()) return;
    ToggleGroup* g = group.get();
    if (isOn && g && !g->allowSwitchOff) return;  // a group keeps one toggle on
    setIsOn(!isOn);
}

// Brings the check mark and group in line with the initial isOn, without running this toggle's own
// onValueChanged.
void Toggle::onStart() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
    if (isOn && group.get()) group->turnedOn(*this);
}

}  // namespace zv::ui
