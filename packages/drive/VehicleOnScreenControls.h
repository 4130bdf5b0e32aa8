#pragma once
// The driving HUD's control groups, shown as VehicleSettings asks: the steering buttons when
// neither flag is on, the steering wheel with the steering-wheel flag, the tilt group (a calibrate
// button, a hint) with the tilt flag. The pedal group (accelerate, brake, handbrake) is always
// shown. Put it on an object under a Canvas; with createDefaultLayout and no groups set it builds
// a standard layout of its own when it starts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {

class GameObject;

class VehicleOnScreenControls : public Component {
public:
    Ref<GameObject> pedalsGroup;
    Ref<GameObject> buttonsGroup;
    Ref<GameObject> steeringWheelGroup;
    Ref<GameObject> tiltGroup;
    /// Builds the pedals, buttons and wheel when the groups are not set.
    bool createDefaultLayout = false;

    /// Takes the device's current roll as level (a calibrate button's click).
    void CalibrateTilt();
    /// Builds the standard layout under this object (called by onStart when asked).
    void buildDefaultLayout();

    /// Builds the default layout when asked, then shows the chosen groups.
    void onStart() override;
    /// Every frame: shows the group the settings choose.
    void onUpdate() override;

private:
    void showGroups();
};

}  // namespace zv
