#pragma once
// An on-screen driving button (accelerate, brake, left, right, handbrake) on a UI element: held
// while any finger (or the mouse) is on its rectangle, so several can be held at once. Darkens its
// graphic while held.
#include "engine/scene/Component.h"

namespace zv {

class DrivePedalButton : public Component {
public:
    enum class Action { Accelerate = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };

    /// What the button does.
    Action action = Action::Accelerate;

    /// Held in the last frame.
    bool held() const { return held_; }

    /// Every frame: reads the fingers and writes OnScreenDriveInput.
    void onUpdate() override;
    /// Lets go when the button is hidden.
    void onDisabled() override;

private:
    void write(bool on);
    bool held_ = false;
};

}  // namespace zv
