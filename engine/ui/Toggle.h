#pragma once
// An on/off switch. Tapping flips it (inside a group, tapping an off toggle turns it on and the
// others off). The check mark graphic is shown while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleEvent.h"

namespace zv::ui {

class ToggleGroup;
class Graphic;

class Toggle : public Selectable {
public:
    bool isOn = true;
    ToggleEvent onValueChanged;
    Ref<ToggleGroup> group;
    /// Shown while on (the check mark).
    Ref<Graphic> graphic;

    /// Sets the state; runs onValueChanged when it changed and `notify` is true.
    void setIsOn(bool on, bool notify = true);
    void tap() override;
    void onStart() override;
};

}  // namespace zv::ui
