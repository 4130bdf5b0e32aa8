#pragma once
// The camera of the chase's intro: every frame it turns to look at the chased car (world up kept
// up). The rig moves the camera; this only aims it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class CarChaseAnimCamera : public Component {
public:
    /// The chased car of the intro.
    Ref<GameObject> car;

    /// After the car and the rig have moved this frame.
    void onLateUpdate() override;
};

}  // namespace zv::game
