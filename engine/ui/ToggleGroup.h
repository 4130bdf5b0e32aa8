#pragma once
// Toggles that point at the same group act as one choice: turning one on turns the others off.
#include "engine/scene/Component.h"

namespace zv::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    /// When false, tapping the toggle that is on leaves it on.
    bool allowSwitchOff = false;

    /// Called by a toggle of this group that was turned on.
    void turnedOn(Toggle& t);
    /// The toggle of this group that is on, or nullptr.
    Toggle* activeToggle() const;
};

}  // namespace zv::ui
